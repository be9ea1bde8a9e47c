#pragma once

namespace Corvend::UITween {

// PingPong swaps the ends after every pass; Loop starts each pass from the same start.
enum class LoopType { PingPong = 0, Loop = 1 };

} // namespace Corvend::UITween
