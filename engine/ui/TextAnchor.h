#pragma once

namespace engine {

// Where content sits inside a rect, row by row from the top.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 at the left, 0.5 in the middle, 1 at the right.
constexpr float HorizontalShare(TextAnchor anchor) { return static_cast<int>(anchor) % 3 * 0.5f; }
// 0 at the top, 0.5 in the middle, 1 at the bottom.
constexpr float VerticalShareFromTop(TextAnchor anchor) { return static_cast<int>(anchor) / 3 * 0.5f; }

} // namespace engine
