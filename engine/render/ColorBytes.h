#pragma once

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// 8-bit channels of a colour, rounded, as the SDL back ends need them.
struct ColorBytes {
    uint8_t r, g, b, a;

    static uint8_t Channel(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255.f)); }
    static ColorBytes From(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

    uint32_t Rgba() const { return uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | a; }
    uint32_t Rgb() const { return uint32_t(r) << 16 | uint32_t(g) << 8 | b; }
    bool IsWhite() const { return (r & g & b) == 255; }
};

} // namespace engine
