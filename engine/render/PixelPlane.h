#pragma once

#include <cstdint>

namespace engine {

// Pixels as the rasteriser sees them: 32 bits each, in rows `Stride` pixels
// apart, channels in ARGB order from the top byte. The frame ignores its top
// byte (XRGB); sprites and text lines keep their alpha there.
struct PixelTarget {
    uint32_t* Pixels = nullptr;
    int Width = 0;
    int Height = 0;
    int Stride = 0;

    uint32_t* Row(int y) const { return Pixels + static_cast<intptr_t>(y) * Stride; }
};

struct PixelSource {
    const uint32_t* Pixels = nullptr;
    int Width = 0;
    int Height = 0;
    int Stride = 0;
    // No pixel has any transparency.
    bool Opaque = false;

    const uint32_t* Row(int y) const { return Pixels + static_cast<intptr_t>(y) * Stride; }
};

} // namespace engine
