/*
 * Checks the pixel arithmetic of fills and copies directly on arrays in memory, with no scene or
 * renderer. Frame is the destination and Picture the source; both hand the rasterizer plain
 * pointers into their own vectors, so they must outlive the call. One test replays a table of
 * draws under many clips and demands identical pixels, and the others work out blended, tinted and
 * scaled colours by hand.
 */
#include "engine/render/BlendRows.h"
#include "engine/render/Rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace render_test {
namespace {

using namespace engine;

// A frame of XRGB pixels in memory, as the renderer's own.
struct Frame {
    Frame(int width, int height, uint32_t fill) : Width(width), Height(height), Pixels(size_t(width) * height, fill) {}
    // The last value is the row length in pixels, not bytes. The target points into Pixels, so it
    // holds only while this frame lives and its vector is not resized.
    PixelTarget Target() { return {Pixels.data(), Width, Height, Width}; }
    uint32_t At(int x, int y) const { return Pixels[size_t(y) * Width + x]; }
    int Width, Height;
    std::vector<uint32_t> Pixels;
};

// ARGB pictures, rows from the top.
struct Picture {
    int Width, Height;
    std::vector<uint32_t> Pixels;
    PixelSource Source() const {
        // The opaque flag is worked out from the pixels, so it cannot disagree with them: a single
        // alpha below 255 clears it.
        bool opaque = true;
        for (uint32_t p : Pixels) opaque = opaque && (p >> 24) == 0xFF;
        return {Pixels.data(), Width, Height, Width, opaque};
    }
};

Picture Gradient(int width, int height, bool translucent) {
    Picture p{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Alpha climbs from 40 in the left column to 240 in the right one; for a width of 24,
            // the last column gives 40 + 23 * 200 / 23. The max keeps a picture one pixel wide
            // from dividing by zero.
            uint32_t a = translucent ? uint32_t(40 + (x * 200) / std::max(1, width - 1)) : 255;
            // The factors make neighbouring pixels differ clearly, so a sample taken one pixel off
            // changes the result. Red goes 0, 37, 74 and wraps at x = 7, where 259 becomes 3.
            p.Pixels.push_back(a << 24 | uint32_t(x * 37 % 256) << 16 | uint32_t(y * 53 % 256) << 8 | uint32_t((x + y) * 11 % 256));
        }
    return p;
}

int Channel(uint32_t p, int shift) { return int((p >> shift) & 0xFF); }

::testing::AssertionResult Close(uint32_t got, int r, int g, int b, int tolerance = 1) {
    // The top byte is not compared, since the frame's pixels carry no alpha.
    if (std::abs(Channel(got, 16) - r) <= tolerance && std::abs(Channel(got, 8) - g) <= tolerance &&
        std::abs(Channel(got, 0) - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << Channel(got, 16) << "," << Channel(got, 8) << "," << Channel(got, 0)
                                         << ", expected " << r << "," << g << "," << b;
}

// These have static storage, so the draw lambdas use them without capturing and their pixel
// pointers stay valid through every test.
const Picture Translucent = Gradient(24, 16, true);
const Picture Opaque = Gradient(24, 16, false);

// Parallelograms by their top-left corner and edges, on a 96 x 80 frame.
Parallelogram Turned(float degrees, float width, float height, Vector2 centre) {
    // With rows counted downwards, positive degrees turn clockwise on screen. At 90 degrees the
    // width edge points straight down and the height edge points left.
    float r = degrees * 3.14159265f / 180.f;
    Vector2 u{std::cos(r) * width, std::sin(r) * width}, v{-std::sin(r) * height, std::cos(r) * height};
    // Half of each edge is taken off the centre to find the starting corner, so the shape turns
    // about its middle.
    return {centre - u / 2 - v / 2, u, v};
}

// A drawing that can be repeated with the same arguments under any clip, with a name for the
// failure output.
struct Draw {
    std::string Name;
    std::function<void(PixelTarget, const PixelRect&)> Run;
};

std::vector<Draw> Draws() {
    // The lambdas copy the tint, because they are run after this function has returned.
    const ColorBytes tint{200, 120, 255, 180};
    return {
        {"fill, blended", [](PixelTarget t, const PixelRect& c) { Rasterizer::Fill(t, c, {7, 5, 70, 60}, {250, 10, 60, 128}); }},
        {"fill, turned", [](PixelTarget t, const PixelRect& c) { Rasterizer::Fill(t, c, Turned(33, 60, 30, {48, 40}), {20, 200, 60, 200}); }},
        {"copy at its size", [](PixelTarget t, const PixelRect& c) { Rasterizer::Copy(t, c, Translucent.Source(), {0, 0, 24, 16}, {30, 31, 24, 16}, {255, 255, 255, 255}); }},
        {"opaque copy, tinted", [=](PixelTarget t, const PixelRect& c) { Rasterizer::Copy(t, c, Opaque.Source(), {0, 0, 24, 16}, {3, 50, 24, 16}, tint); }},
        {"scaled up, tinted", [=](PixelTarget t, const PixelRect& c) { Rasterizer::Copy(t, c, Translucent.Source(), {2, 1, 20, 14}, {5, 6, 83, 61}, tint); }},
        {"scaled down", [](PixelTarget t, const PixelRect& c) { Rasterizer::Copy(t, c, Opaque.Source(), {0, 0, 24, 16}, {40, 10, 9, 7}, {255, 255, 255, 255}); }},
        {"scaled, mostly off the frame", [](PixelTarget t, const PixelRect& c) { Rasterizer::Copy(t, c, Translucent.Source(), {0, 0, 24, 16}, {-900, -700, 2000, 1500}, {255, 255, 255, 255}); }},
        {"turned", [](PixelTarget t, const PixelRect& c) { Rasterizer::Copy(t, c, Translucent.Source(), {0, 0, 24, 16}, Turned(30, 72, 48, {50, 38}), {255, 255, 255, 255}); }},
        {"mirrored", [](PixelTarget t, const PixelRect& c) { Rasterizer::Copy(t, c, Opaque.Source(), {0, 0, 24, 16}, Parallelogram{{70, 10}, {-48, 0}, {0, 32}}, {255, 255, 255, 255}); }},
        {"skewed", [=](PixelTarget t, const PixelRect& c) { Rasterizer::Copy(t, c, Translucent.Source(), {4, 2, 16, 12}, Parallelogram{{10, 10}, {60, 12}, {15, 50}}, tint); }},
    };
}

// Drawn whole, or in tiles of every size the clip may cut it into: the same pixels.
TEST(RenderRasterizer, APixelDoesNotDependOnTheClip) {
    for (const Draw& draw : Draws()) {
        SCOPED_TRACE(draw.Name);
        Frame whole(96, 80, 0xFF203040);
        draw.Run(whole.Target(), {0, 0, 96, 80});
        // Without this check a draw that does nothing would pass all the comparisons below.
        EXPECT_NE(whole.Pixels, Frame(96, 80, 0xFF203040).Pixels) << "nothing drawn";
        // Tiles of 1 make each pixel its own clip. Neither 7 nor 13 divides 96 or 80, so the last
        // tiles reach past the frame (13 * 7 = 91, up to 104) and must be cut to it. As
        // translucent draws blend, a pixel drawn by two tiles would show as well.
        for (int tile : {1, 7, 13, 32}) {
            Frame tiled(96, 80, 0xFF203040);
            for (int y = 0; y < 80; y += tile)
                for (int x = 0; x < 96; x += tile) draw.Run(tiled.Target(), {x, y, tile, tile});
            EXPECT_EQ(tiled.Pixels, whole.Pixels) << "tiles of " << tile;
        }
        // Outside the clip nothing changes.
        Frame clipped(96, 80, 0xFF203040);
        draw.Run(clipped.Target(), {20, 20, 30, 25});
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 96; ++x) {
                bool inside = x >= 20 && x < 50 && y >= 20 && y < 45;
                ASSERT_EQ(clipped.At(x, y), inside ? whole.At(x, y) : 0xFF203040u) << x << "," << y;
            }
    }
}

TEST(RenderRasterizer, ChannelsBlendAndTintAsTheyRound) {
    Frame frame(4, 1, 0xFF0000FF); // blue
    // Red at alpha 128 over blue: red is 255 * 128 / 255 = 128, and blue keeps 255 * 127 / 255 =
    // 127.
    Rasterizer::Fill(frame.Target(), {0, 0, 4, 1}, {0, 0, 1, 1}, {255, 0, 0, 128});
    EXPECT_TRUE(Close(frame.At(0, 0), 128, 0, 127));
    EXPECT_TRUE(Close(frame.At(1, 0), 0, 0, 255)) << "next to the fill";

    const Picture white{2, 1, {0xFFFFFFFF, 0x80FFFFFF}};
    Rasterizer::Copy(frame.Target(), {0, 0, 4, 1}, white.Source(), {0, 0, 2, 1}, {2, 0, 2, 1}, {255, 128, 0, 255});
    EXPECT_TRUE(Close(frame.At(2, 0), 255, 128, 0)) << "an opaque pixel takes the tint";
    // The tint makes the white pixel 255, 128, 0; at alpha 128 its green adds 128 * 128 / 255,
    // about 64, while the blue beneath keeps 127.
    EXPECT_TRUE(Close(frame.At(3, 0), 128, 64, 127)) << "half transparent over blue";

    Frame fade(1, 1, 0xFF000000);
    const Picture red{1, 1, {0xFFFF0000}};
    // The picture is flagged opaque but the tint's alpha is 64, so the copy must not simply
    // overwrite: red over black comes to 64, not 255.
    Rasterizer::Copy(fade.Target(), {0, 0, 1, 1}, red.Source(), {0, 0, 1, 1}, {0, 0, 1, 1}, {255, 255, 255, 64});
    EXPECT_TRUE(Close(fade.At(0, 0), 64, 0, 0)) << "a fading opaque picture blends";
    // Exact products of 255 must come back without loss, or full alpha would darken a colour
    // slightly.
    EXPECT_EQ(BlendRows::Div255(255 * 255), 255u);
    EXPECT_EQ(BlendRows::Div255(128 * 255), 128u);
}

TEST(RenderRasterizer, ScalingStaysInsideItsRegionAndKeepsTransparentEdgesBright) {
    // A 4 x 4 sheet: the middle 2 x 2 white, red around it.
    Picture sheet{4, 4, std::vector<uint32_t>(16, 0xFFFF0000)};
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 3; ++x) sheet.Pixels[size_t(y) * 4 + x] = 0xFFFFFFFF;
    Frame frame(40, 40, 0xFF000000);
    // Each source pixel grows to 20 x 20. Samples near the region's border fall between white and
    // the red outside it, so they must be held to the region's own pixels.
    Rasterizer::Copy(frame.Target(), {0, 0, 40, 40}, sheet.Source(), {1, 1, 2, 2}, {0, 0, 40, 40}, {255, 255, 255, 255});
    for (uint32_t p : frame.Pixels) ASSERT_TRUE(Close(p, 255, 255, 255)) << "a neighbouring frame bled in";

    // A white dot in a transparent border, scaled over white: nothing darker shows.
    Picture dot{3, 3, std::vector<uint32_t>(9, 0x00000000)};
    dot.Pixels[4] = 0xFFFFFFFF;
    Frame over(30, 30, 0xFFFFFFFF);
    Rasterizer::Copy(over.Target(), {0, 0, 30, 30}, dot.Source(), {0, 0, 3, 3}, {0, 0, 30, 30}, {255, 255, 255, 255});
    for (uint32_t p : over.Pixels) ASSERT_TRUE(Close(p, 255, 255, 255, 2)) << "a dark fringe";
}

} // namespace
} // namespace render_test
