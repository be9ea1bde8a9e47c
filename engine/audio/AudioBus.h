#pragma once

namespace engine {

// The two groups the player can switch off on their own: effects and music.
enum class AudioBus { Effects, Music };

} // namespace engine
