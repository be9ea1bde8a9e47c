#pragma once

#include "engine/core/Math.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlContext.h"
#include "engine/render/SoftwareRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace engine {
class Runtime;
}

namespace testing_support {

// Draws a runtime's scenes headless, as the app draws a frame, and writes the
// frames as PNGs into the shots folder beside the test binary (the build
// folder) for a person to look at. The canvas is 1080 x 1920 reference units;
// a smaller picture scales them, and At() reads a pixel by reference units.
class ScreenShot {
public:
    static constexpr float ReferenceWidth = 1080, ReferenceHeight = 1920;

    explicit ScreenShot(int width = 1080, int height = 1920);

    // SDL (and with it the fonts) started; a test asserts this before drawing.
    ::testing::AssertionResult Ready() const;

    engine::PixelBuffer Draw(engine::Runtime& runtime);
    // Writes the last frame drawn to the shots folder; a failure when nothing (or next to nothing) was written.
    ::testing::AssertionResult Save(const std::string& name);
    // Draws, saves under `name` (a failure of the test when it cannot) and returns the frame.
    engine::PixelBuffer Shoot(engine::Runtime& runtime, const std::string& name);

    // The pixel at reference coordinates (y up from the bottom edge).
    engine::Rgba8 At(const engine::PixelBuffer& frame, engine::Vector2 reference) const;

    // TILVARO_SHOTS_DIR when set, otherwise shots/ beside the test binary (the temp folder when that is unknown).
    static std::filesystem::path Folder();

    // A light panel at `onPanel` over a dimmed scene, which shows at the bottom-left corner.
    ::testing::AssertionResult PanelOverDimmed(const engine::PixelBuffer& frame, engine::Vector2 onPanel) const;

    static int Luma(engine::Rgba8 pixel) { return (pixel.r * 299 + pixel.g * 587 + pixel.b * 114) / 1000; }
    static int Distance(engine::Rgba8 a, engine::Rgba8 b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }

    engine::SoftwareRenderer& Renderer() { return renderer; }
    int Width() const { return width; }
    int Height() const { return height; }

private:
    int width;
    int height;
    engine::SdlContext sdl;
    engine::SoftwareRenderer renderer;
    engine::SceneRenderer sceneRenderer;
};

} // namespace testing_support
