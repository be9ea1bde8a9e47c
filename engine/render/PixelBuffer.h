#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct PixelSize {
    int Width = 0;
    int Height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

// A frame read back from a renderer: RGBA bytes, rows from the top as in an
// image file (unlike world space, which is y-up).
struct PixelBuffer {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgba;

    bool Empty() const { return Width <= 0 || Height <= 0; }
    Rgba8 At(int x, int row) const {
        const uint8_t* p = &Rgba[(static_cast<size_t>(row) * Width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

} // namespace engine
