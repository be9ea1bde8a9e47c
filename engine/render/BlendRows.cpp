/*
 * Fills, copies, tints and blends rows of 32-bit pixels, with alpha in the top byte and red, green
 * and blue at shifts 16, 8 and 0. Blend and BlendTinted take straight alpha. PremultiplyRow and
 * TintPremultiplied prepare rows whose colour already contains the alpha, which BlendPremultiplied
 * and BlendMixedPremultiplied lay over an opaque row. A row must go to the blend that matches its
 * form, or alpha is applied twice or not at all.
 */
#include "engine/render/BlendRows.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr uint32_t Opaque = 0xFF000000u;

// x86-64 machines with AVX2 get twice as many pixels a step; the choice is made once, at load.
#if defined(__x86_64__) && defined(__GNUC__) && defined(__linux__)
#define ROW_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define ROW_LOOP
#endif

inline uint32_t Channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFFu; }

// One channel of `s` over `d` by alpha `a`, all 8 bits.
inline uint32_t Over(uint32_t s, uint32_t d, uint32_t a) { return BlendRows::Div255(s * a + d * (255 - a)); }

// A premultiplied pixel over an opaque one.
inline uint32_t OverPremultiplied(uint32_t s, uint32_t d) {
    // The source colour already contains its alpha, so only the destination is scaled. The clamp
    // matters when a channel exceeds its alpha: red 200 at alpha 100 over 255 gives 200 + 155 =
    // 355, whose ninth bit would spill into the neighbouring channel.
    const uint32_t keep = 255 - (s >> 24);
    return Opaque | std::min(255u, Channel(s, 16) + BlendRows::Div255(Channel(d, 16) * keep)) << 16 |
           std::min(255u, Channel(s, 8) + BlendRows::Div255(Channel(d, 8) * keep)) << 8 |
           std::min(255u, Channel(s, 0) + BlendRows::Div255(Channel(d, 0) * keep));
}

} // namespace

// Each loop body only shifts, masks, multiplies and adds 32-bit lanes, with no
// branch on the pixel, so the compiler turns it into vector code.

ROW_LOOP void BlendRows::Fill(uint32_t* to, int count, ColorBytes color) {
    // The result is opaque whatever color.a is.
    std::fill_n(to, count, Opaque | color.Rgb());
}

ROW_LOOP void BlendRows::FillBlended(uint32_t* to, int count, ColorBytes color) {
    const uint32_t a = color.a, keep = 255 - a;
    // The source share and the rounding 128 are the same for the whole row, so they are computed
    // once. With r 200, a 128 and a destination of 100: 25728 + 100 * 127 = 38428, and (38428 +
    // 150) >> 8 gives 150.
    const uint32_t r = color.r * a + 128, g = color.g * a + 128, b = color.b * a + 128;
    for (int i = 0; i < count; ++i) {
        const uint32_t d = to[i];
        const uint32_t dr = r + Channel(d, 16) * keep, dg = g + Channel(d, 8) * keep, db = b + Channel(d, 0) * keep;
        to[i] = Opaque | ((dr + (dr >> 8)) >> 8) << 16 | ((dg + (dg >> 8)) >> 8) << 8 | ((db + (db >> 8)) >> 8);
    }
}

ROW_LOOP void BlendRows::Copy(uint32_t* to, const uint32_t* from, int count) {
    // The rows must not overlap, and alpha is copied as it stands.
    std::memcpy(to, from, static_cast<size_t>(count) * sizeof(uint32_t));
}

// Neither the source alpha nor tint.a takes part; the result is opaque.
ROW_LOOP void BlendRows::CopyTinted(uint32_t* to, const uint32_t* from, int count, ColorBytes tint) {
    const uint32_t mr = tint.r, mg = tint.g, mb = tint.b;
    for (int i = 0; i < count; ++i) {
        const uint32_t s = from[i];
        to[i] = Opaque | Div255(Channel(s, 16) * mr) << 16 | Div255(Channel(s, 8) * mg) << 8 | Div255(Channel(s, 0) * mb);
    }
}

ROW_LOOP void BlendRows::Blend(uint32_t* to, const uint32_t* from, int count) {
    for (int i = 0; i < count; ++i) {
        const uint32_t s = from[i], d = to[i];
        const uint32_t a = s >> 24;
        to[i] = Opaque | Over(Channel(s, 16), Channel(d, 16), a) << 16 | Over(Channel(s, 8), Channel(d, 8), a) << 8 |
                Over(Channel(s, 0), Channel(d, 0), a);
    }
}

ROW_LOOP void BlendRows::BlendTinted(uint32_t* to, const uint32_t* from, int count, ColorBytes tint) {
    const uint32_t mr = tint.r, mg = tint.g, mb = tint.b, ma = tint.a;
    for (int i = 0; i < count; ++i) {
        const uint32_t s = from[i], d = to[i];
        // The two alphas multiply, so 128 and 128 give 64. The colours are tinted without alpha,
        // because Over applies it afterwards.
        const uint32_t a = Div255((s >> 24) * ma);
        const uint32_t r = Div255(Channel(s, 16) * mr), g = Div255(Channel(s, 8) * mg), b = Div255(Channel(s, 0) * mb);
        to[i] = Opaque | Over(r, Channel(d, 16), a) << 16 | Over(g, Channel(d, 8), a) << 8 | Over(b, Channel(d, 0), a);
    }
}

ROW_LOOP void BlendRows::BlendPremultiplied(uint32_t* to, const uint32_t* from, int count) {
    for (int i = 0; i < count; ++i) to[i] = OverPremultiplied(from[i], to[i]);
}

// Alpha is kept for the later blend. Running it twice on a row would darken the translucent
// pixels.
ROW_LOOP void BlendRows::PremultiplyRow(uint32_t* to, const uint32_t* from, int count) {
    for (int i = 0; i < count; ++i) to[i] = Premultiply(from[i]);
}

ROW_LOOP void BlendRows::BlendMixedPremultiplied(uint32_t* to, const uint32_t* a, const uint32_t* b, int count,
                                                  uint32_t weight) {
    // Mixed first, then laid over once. Two separate blends at alpha 128 would keep only about a
    // quarter of the destination instead of half.
    for (int i = 0; i < count; ++i) to[i] = OverPremultiplied(Mix(a[i], b[i], weight), to[i]);
}

ROW_LOOP void BlendRows::TintPremultiplied(uint32_t* pixels, int count, ColorBytes tint) {
    const uint32_t ma = tint.a;
    // Colour is scaled by the tint's alpha too, so the row stays premultiplied: an opaque white
    // pixel under a white tint of alpha 128 becomes 128 in all four channels.
    const uint32_t mr = Div255(tint.r * ma), mg = Div255(tint.g * ma), mb = Div255(tint.b * ma);
    for (int i = 0; i < count; ++i) {
        const uint32_t p = pixels[i];
        pixels[i] = Div255((p >> 24) * ma) << 24 | Div255(Channel(p, 16) * mr) << 16 | Div255(Channel(p, 8) * mg) << 8 |
                    Div255(Channel(p, 0) * mb);
    }
}

} // namespace engine
