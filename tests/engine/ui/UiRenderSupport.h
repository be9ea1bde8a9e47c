/*
 * Renders the fixture's scene in software and compares the pixels with expected colours. A test
 * places images or texts, calls Draw for a frame, and passes that frame to the pixel helpers.
 * Their coordinates are canvas units with y up, which At turns into frame rows, so a test can use
 * the same numbers for placing and for checking.
 */
#pragma once

#include "UiTestSupport.h"

#include "engine/render/PixelBuffer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlContext.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace ui_test {

inline Rgba8 ToRgba8(Color c) {
    // Clamping comes first because a value outside 0 to 1 would not fit a byte. Halves round up,
    // so 0.5 becomes 127.5 and then 128. The colour's own alpha is dropped and the result is
    // opaque.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}

// `over` blended onto `under` at `alpha`.
inline Color Mix(Color over, Color under, float alpha) {
    return {over.r * alpha + under.r * (1 - alpha), over.g * alpha + under.g * (1 - alpha), over.b * alpha + under.b * (1 - alpha)};
}

// A pixel by canvas coordinates (y-up from the bottom row).
inline Rgba8 At(const PixelBuffer& frame, int x, int y) { return frame.At(x, frame.Height - 1 - y); }

// Compares channel by channel and leaves alpha out; a difference equal to the tolerance still
// counts as near.
inline bool Near(Rgba8 a, Rgba8 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline ::testing::AssertionResult PixelIs(const PixelBuffer& frame, int x, int y, Color expected, int tolerance = 3) {
    // At does no range check of its own, so this must come before the pixel is read.
    if (x < 0 || y < 0 || x >= frame.Width || y >= frame.Height)
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is outside the frame";
    Rgba8 got = At(frame, x, y), want = ToRgba8(expected);
    if (Near(got, want, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(got.r) << "," << int(got.g) << ","
                                         << int(got.b) << ", expected " << int(want.r) << "," << int(want.g) << ","
                                         << int(want.b);
}

// How many pixels of `area` (canvas coordinates) are within `tolerance` of `color`.
inline int CountNear(const PixelBuffer& frame, Rect area, Color color, int tolerance = 40) {
    int count = 0;
    Rgba8 want = ToRgba8(color);
    // The area is cut to the frame and its edges are truncated to whole pixels, with the far edge
    // left out: y 10.5 with height 4 covers rows 10 to 13.
    for (int y = std::max(0, static_cast<int>(area.y)); y < std::min(frame.Height, static_cast<int>(area.YMax())); ++y)
        for (int x = std::max(0, static_cast<int>(area.x)); x < std::min(frame.Width, static_cast<int>(area.XMax())); ++x)
            if (Near(At(frame, x, y), want, tolerance)) ++count;
    return count;
}

// Bounds of the pixels of `area` that differ from `background`; empty (width < 0) when none do.
inline Rect InkBounds(const PixelBuffer& frame, Rect area, Color background, int tolerance = 24) {
    Rgba8 bg = ToRgba8(background);
    // The minimums start above any real coordinate and the maximums below, so the first differing
    // pixel sets all four. If x1 is still -1 after the loops, nothing differed.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (int y = std::max(0, static_cast<int>(area.y)); y < std::min(frame.Height, static_cast<int>(area.YMax())); ++y)
        for (int x = std::max(0, static_cast<int>(area.x)); x < std::min(frame.Width, static_cast<int>(area.XMax())); ++x) {
            if (Near(At(frame, x, y), bg, tolerance)) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    if (x1 < 0) return {0, 0, -1, -1};
    // The maximums are themselves part of the ink, hence the + 1: columns 10 to 12 give a width of
    // 3, and a single pixel gives 1.
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1), static_cast<float>(y1 - y0 + 1)};
}

// A 1080 x 1920 software screen over the fixture's scene, so canvas units are pixels.
class UiRenderFixture : public UiFixture {
protected:
    void SetUp() override {
        // A failed ASSERT returns from SetUp at once, so the base fixture is not set up without
        // SDL, and GoogleTest skips the test body.
        ASSERT_TRUE(sdl.Ok()) << sdl.Error();
        UiFixture::SetUp();
    }
    // Renders the scene anew at each call, so a test that changes objects has to draw again; a
    // frame it already holds does not follow.
    PixelBuffer Draw(Color clear = Background) {
        sceneRenderer.Render(driver.Runtime, renderer, clear);
        return renderer.ReadPixels();
    }
    static Image& AddImage(GameObject& parent, const std::string& name, Rect rect, Color color) {
        Image& image = Place(parent, name, rect).AddComponent<Image>();
        image.SetColor(color);
        return image;
    }
    static Text& AddText(GameObject& parent, const std::string& name, Rect rect, const std::string& value, float size,
                         Color color = Color::White()) {
        Text& text = Place(parent, name, rect).AddComponent<Text>();
        text.SetText(value);
        text.SetFontSize(size);
        text.SetColor(color);
        return text;
    }

    static constexpr Color Background{0.1f, 0.12f, 0.2f};

    // Members are built in this order and destroyed in reverse, so the SDL context exists before
    // the renderers and outlives them.
    SdlContext sdl;
    SoftwareRenderer renderer{1080, 1920};
    SceneRenderer sceneRenderer;
    TempFolder temp;
};

} // namespace ui_test
