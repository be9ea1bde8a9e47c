/*
 * Draws a small canvas with the software renderer and samples single pixels, to check that an
 * InvertedMaskImage paints where the mask above it does not and acts as a plain image when there
 * is no mask. Each scene change needs a new Draw, because a frame is a copy of the pixels at that
 * moment.
 */
#include "engine/render/PixelBuffer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlContext.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "shell/widgets/InvertedMaskImage.h"
#include "support/UiSceneFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr engine::Color Background{0.1f, 0.1f, 0.1f};
constexpr engine::Color Dim{0.9f, 0.2f, 0.2f};
constexpr engine::Color After{0.2f, 0.2f, 0.9f};

// A software screen the size of the canvas, so canvas units are pixels.
class InvertedMaskImageTest : public testing_support::UiSceneFixture {
protected:
    engine::PixelBuffer Draw() {
        sceneRenderer.Render(driver.Runtime, renderer, Background);
        return renderer.ReadPixels();
    }
    // By canvas coordinates, y-up.
    static bool Is(const engine::PixelBuffer& frame, int x, int y, engine::Color c) {
        // Rows in the buffer count from the top, so canvas y 0 reads row 1919 of 1920.
        engine::Rgba8 p = frame.At(x, frame.Height - 1 - y);
        // Allows 3 levels of rounding per channel: 0.2 becomes 51, so 48 to 54 pass.
        auto near = [](uint8_t got, float want) { return std::abs(int(got) - int(want * 255 + 0.5f)) <= 3; };
        return near(p.r, c.r) && near(p.g, c.g) && near(p.b, c.b);
    }

    engine::SdlContext sdl;
    engine::SoftwareRenderer renderer{1080, 1920};
    engine::SceneRenderer sceneRenderer;
};

TEST_F(InvertedMaskImageTest, DrawsOnlyOutsideTheMaskAboveItAndLeavesTheClipAsItWas) {
    ASSERT_TRUE(sdl.Ok()) << sdl.Error();
    engine::GameObject& spotlight = Place(*canvasObject, "Spotlight", {400, 800, 200, 200});
    spotlight.AddComponent<engine::Mask>();
    // Child positions are relative to the parent, so -400, -800 undoes the spotlight's offset and
    // the cover spans the whole canvas.
    engine::GameObject& cover = Place(spotlight, "Cover", {-400, -800, 1080, 1920});
    cover.AddComponent<InvertedMaskImage>().SetColor(Dim);
    // Drawn after the cover inside the mask: still clipped to the mask.
    Place(spotlight, "Inside", {-100, 50, 400, 100}).AddComponent<engine::Image>().SetColor(After);

    // The mask covers x 400 to 600 and y 800 to 1000, and "Inside" spans x 300 to 700 and y 850 to
    // 950. So (450, 830) is in the mask below "Inside", while (350, 900) is on "Inside" but left
    // of the mask.
    engine::PixelBuffer frame = Draw();
    EXPECT_TRUE(Is(frame, 100, 100, Dim));
    EXPECT_TRUE(Is(frame, 390, 900, Dim));
    EXPECT_TRUE(Is(frame, 450, 830, Background)) << "the masked shape stays clear";
    EXPECT_TRUE(Is(frame, 450, 900, After));
    EXPECT_TRUE(Is(frame, 350, 900, Dim)) << "the later picture is cut at the mask";

    // Without a mask above it, it is an ordinary picture.
    engine::GameObject& plain = Place(*canvasObject, "Plain", {0, 1700, 100, 100});
    plain.AddComponent<InvertedMaskImage>().SetColor(After);
    frame = Draw();
    EXPECT_TRUE(Is(frame, 50, 1750, After));
}

} // namespace
