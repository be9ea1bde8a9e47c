#pragma once

namespace engine {

// Distances in from the four edges of a rect: a layout group's padding, the
// borders of a sliced sprite.
struct RectOffset {
    float Left = 0;
    float Right = 0;
    float Top = 0;
    float Bottom = 0;

    constexpr float Horizontal() const { return Left + Right; }
    constexpr float Vertical() const { return Top + Bottom; }
    constexpr bool IsZero() const { return Left == 0 && Right == 0 && Top == 0 && Bottom == 0; }
    constexpr bool operator==(const RectOffset&) const = default;
};

} // namespace engine
