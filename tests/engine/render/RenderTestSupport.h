/*
 * Shared ground for the render tests: builds one-colour SVG sprites, compares pixels, and gives
 * each test a started SDL, a driven runtime and a temp folder. A test places UI under a canvas,
 * renders it to a PixelBuffer, then asks PixelIs about single points or DifferentFrom about the
 * extent of what was drawn. Both work in world pixels with y counted from the bottom, while the
 * buffer stores its top row first, so each flips the row.
 */
#pragma once

#include "support/UiPlacement.h"

#include "engine/core/Log.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/SdlContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/FrameDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace render_test {

using namespace engine;

using TempFolder = testing_support::TempFolder;

inline std::string SolidSvg(int width, int height, const std::string& fill) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) +
           "\"><rect width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" fill=\"" + fill +
           "\"/></svg>";
}

// A pixel by world coordinates (y-up from the bottom row).
inline Rgba8 AtWorld(const PixelBuffer& frame, int x, int y) { return frame.At(x, frame.Height - 1 - y); }

inline Rgba8 ToRgba8(Color c) {
    // Clamping comes before the cast, as a value above 1 would not fit in a byte. Halves round up:
    // 0.5 gives 127.5 and becomes 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}

// Alpha is left out, so two colours that differ only in opacity count as near.
inline bool Near(Rgba8 a, Rgba8 b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline ::testing::AssertionResult PixelIs(const PixelBuffer& frame, int x, int y, Color expected, int tolerance = 2) {
    // Checked before the read, so a mistyped coordinate fails the test with a message instead of
    // reading outside the buffer.
    if (x < 0 || y < 0 || x >= frame.Width || y >= frame.Height)
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is outside the frame";
    Rgba8 got = AtWorld(frame, x, y), want = ToRgba8(expected);
    if (Near(got, want, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(got.r) << "," << int(got.g)
                                         << "," << int(got.b) << ", expected " << int(want.r) << "," << int(want.g)
                                         << "," << int(want.b);
}

// Lit pixels' bounds in world pixels (y-up); empty when nothing differs from the background.
struct Bounds {
    // Starts inside out, so the first lit pixel sets all four sides through min and max. MaxX
    // staying at -1 is what marks the bounds as empty.
    int MinX = 1 << 30, MinY = 1 << 30, MaxX = -1, MaxY = -1;
    bool Empty() const { return MaxX < 0; }
};
inline Bounds DifferentFrom(const PixelBuffer& frame, Color background) {
    Bounds b;
    Rgba8 bg = ToRgba8(background);
    for (int row = 0; row < frame.Height; ++row)
        for (int x = 0; x < frame.Width; ++x) {
            // A wider tolerance than usual: on black, a faint edge pixel of 8, 8, 8 still counts
            // as background and 9, 9, 9 does not.
            if (Near(frame.At(x, row), bg, 8)) continue;
            int y = frame.Height - 1 - row;
            b.MinX = std::min(b.MinX, x), b.MaxX = std::max(b.MaxX, x);
            b.MinY = std::min(b.MinY, y), b.MaxY = std::max(b.MaxY, y);
        }
    return b;
}

// A runtime with SDL started, and helpers to build UI in reference units.
class RenderFixture : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test draws without SDL.
    void SetUp() override { ASSERT_TRUE(sdl.Ok()) << sdl.Error(); }

    Scene& Persistent() { return driver.Runtime.Scenes().PersistentScene(); }

    GameObject& MakeCanvas(Scene& scene, const std::string& name = "Canvas", int sortOrder = 0) {
        GameObject& root = scene.CreateObject(name);
        root.AddComponent<Canvas>().SetSortOrder(sortOrder);
        return root;
    }

    static engine::GameObject& Place(engine::GameObject& parent, const std::string& name, engine::Rect rect) {
        return testing_support::PlaceChild(parent, name, rect);
    }

    static Image& AddImage(GameObject& parent, const std::string& name, Rect rect, Color color) {
        Image& image = Place(parent, name, rect).AddComponent<Image>();
        image.SetColor(color);
        return image;
    }

    // Declared first so that it is destroyed last, after the driver and after the renderers that
    // derived fixtures hold.
    SdlContext sdl;
    testing_support::FrameDriver driver;
    TempFolder temp;
};

} // namespace render_test
