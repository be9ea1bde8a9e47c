#pragma once

#include "engine/render/ColorBytes.h"

#include <cstdint>

namespace engine {

// The inner loops of the rasteriser: one row of pixels at a time, written as
// plain loops over 32-bit lanes so the compiler vectorises them. Colours are
// not premultiplied; a tint multiplies each channel of the source (alpha
// included) before it is blended, and every product is rounded to 8 bits.
class BlendRows {
public:
    // Rounded x / 255 for x up to 65535.
    static constexpr uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

    static void Fill(uint32_t* to, int count, ColorBytes color);
    // `color` over what is there, by its alpha.
    static void FillBlended(uint32_t* to, int count, ColorBytes color);
    // The source as it is (no tint, no blending).
    static void Copy(uint32_t* to, const uint32_t* from, int count);
    // The tinted source, ignoring alpha: for opaque sources drawn at full opacity.
    static void CopyTinted(uint32_t* to, const uint32_t* from, int count, ColorBytes tint);
    // The source over what is there, by its alpha.
    static void Blend(uint32_t* to, const uint32_t* from, int count);
    static void BlendTinted(uint32_t* to, const uint32_t* from, int count, ColorBytes tint);
    // A premultiplied source (what filtering produces) over what is there.
    static void BlendPremultiplied(uint32_t* to, const uint32_t* from, int count);

    // The pixel with its colour multiplied by its alpha.
    static uint32_t Premultiply(uint32_t pixel) {
        const uint32_t a = pixel >> 24;
        return a << 24 | Div255(((pixel >> 16) & 0xFF) * a) << 16 | Div255(((pixel >> 8) & 0xFF) * a) << 8 |
               Div255((pixel & 0xFF) * a);
    }
    // Each channel of `a` moved `weight` 256ths of the way to `b`; two channels per multiply.
    static uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
        constexpr uint32_t Pairs = 0x00FF00FF, Half = 0x00800080;
        const uint32_t keep = 256 - weight;
        const uint32_t redBlue = (((a & Pairs) * keep + (b & Pairs) * weight + Half) >> 8) & Pairs;
        const uint32_t alphaGreen = (((a >> 8) & Pairs) * keep + ((b >> 8) & Pairs) * weight + Half) & ~Pairs;
        return alphaGreen | redBlue;
    }
    static void PremultiplyRow(uint32_t* to, const uint32_t* from, int count);
    // Premultiplied rows `a` and `b` mixed by `weight` 256ths of b, over what is there.
    static void BlendMixedPremultiplied(uint32_t* to, const uint32_t* a, const uint32_t* b, int count, uint32_t weight);
    // Multiplies premultiplied pixels by a tint, as the tint would multiply them before premultiplying.
    static void TintPremultiplied(uint32_t* pixels, int count, ColorBytes tint);
};

} // namespace engine
