#pragma once

namespace engine {

// How a looping tween starts its next pass: from the start again, back the way
// it came, or onwards from where the last pass ended.
enum class LoopType { Restart, Yoyo, Incremental };

} // namespace engine
