/*
 * Draws one scene through a real window and through the software renderer and expects identical
 * pixels from both. Each test builds the scene, passes it through SceneRenderer to a renderer and
 * reads the pixels back. The window's SDL surface is also compared with the renderer's own copy,
 * which covers frames where only a part, or nothing, was drawn again.
 */
#include "RenderTestSupport.h"

#include "engine/render/SceneRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/WindowRenderer.h"
#include "engine/ui/Text.h"

#include <SDL.h>

namespace render_test {
namespace {

constexpr Color Background{0.2f, 0.1f, 0.3f};

// Opens a new window for each test. Where none can be opened, the skip in SetUp keeps the test
// body from running, so the tests use the window pointer without checking it.
class RenderBackend : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        std::string error;
        window = WindowRenderer::Open("Render test", 540, 960, error);
        if (!window) GTEST_SKIP() << "no window: " << error;
    }

    // Fills, sprites, text, rotation and translucency in one frame.
    void BuildFrame() {
        GameObject& canvas = MakeCanvas(Persistent());
        // Rects are x, y, width and height in canvas units, and the 540 by 960 window halves them:
        // this one covers pixels 20 to 270 across. Glass overlaps its corner, so the
        // half-transparent colour blends with both Fill and the background.
        AddImage(canvas, "Fill", {40, 60, 500, 300}, {0.9f, 0.3f, 0.1f});
        AddImage(canvas, "Glass", {300, 200, 500, 500}, {0.2f, 0.8f, 1, 0.5f});
        std::string sprite = temp.Write("badge.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                                                     "<circle cx=\"5\" cy=\"5\" r=\"5\" fill=\"#ffcc00\"/></svg>");
        AddImage(canvas, "Badge", {600, 900, 300, 300}, Color::White()).SetSprite(sprite);
        GameObject& turned = canvas.CreateChild("Turned");
        turned.GetTransform().SetSizeDelta({400, 120});
        turned.GetTransform().SetLocalEulerAngles({0, 0, 33});
        turned.AddComponent<Image>().SetColor({0.4f, 1, 0.4f});
        Text& text = Place(canvas, "Title", {0, 1500, 1080, 300}).AddComponent<Text>();
        text.SetText("Block Puzzle");
        text.SetFontSize(90);
        text.SetBold(true);
    }

    std::unique_ptr<WindowRenderer> window;
};

TEST_F(RenderBackend, WindowAndSoftwareDrawTheSamePixels) {
    BuildFrame();
    SoftwareRenderer software(540, 960);
    SceneRenderer scene;
    scene.Render(driver.Runtime, software, Background);
    scene.Render(driver.Runtime, *window, Background);

    PixelBuffer expected = software.ReadPixels(), got = window->ReadPixels();
    ASSERT_EQ(got.Width, expected.Width);
    ASSERT_EQ(got.Height, expected.Height);
    // Only the first difference is reported with its place and the rest are counted; a wholly
    // wrong frame would otherwise add 518400 failures.
    size_t differing = 0;
    for (int row = 0; row < got.Height; ++row)
        for (int x = 0; x < got.Width; ++x)
            if (!(got.At(x, row) == expected.At(x, row)) && differing++ == 0)
                ADD_FAILURE() << "first difference at (" << x << ", row " << row << ")";
    EXPECT_EQ(differing, 0u);
    // Two blank frames would match as well, so this makes sure something was drawn.
    EXPECT_FALSE(DifferentFrom(got, Background).Empty());
}

// What the window shows: its surface, read back as any other program would see it.
PixelBuffer Shown(SDL_Window* window) {
    PixelBuffer shown;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return shown;
    shown.Width = surface->w;
    shown.Height = surface->h;
    shown.Rgba.resize(static_cast<size_t>(shown.Width) * shown.Height * 4);
    // Surface rows may be padded, so the source is stepped by its pitch, while the result is
    // packed at four bytes a pixel. A failure gives an empty buffer, which cannot equal a drawn
    // frame.
    if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGBA32, shown.Rgba.data(), shown.Width * 4) != 0)
        return {};
    return shown;
}

TEST_F(RenderBackend, TheWindowShowsEachFrameAlsoWhenOnlyPartsOfItChange) {
    BuildFrame();
    SceneRenderer scene;
    scene.Render(driver.Runtime, *window, Background);
    EXPECT_TRUE(Shown(window->Window()).Rgba == window->ReadPixels().Rgba);
    Image* fill = Persistent().Roots()[0]->GetComponentsInChildren<Image>().front();
    // Glass lies over part of Fill, so drawing this area again has to start from the background;
    // blending Glass onto the old pixels would give a different colour.
    fill->SetColor({0.1f, 0.9f, 0.2f});
    scene.Render(driver.Runtime, *window, Background);
    EXPECT_EQ(window->Drawn().size(), 1u) << "a part was drawn again";
    EXPECT_TRUE(Shown(window->Window()).Rgba == window->ReadPixels().Rgba);
    scene.Render(driver.Runtime, *window, Background);
    EXPECT_TRUE(window->Drawn().empty()) << "an unchanged frame is not drawn again";
    EXPECT_TRUE(Shown(window->Window()).Rgba == window->ReadPixels().Rgba);
}

TEST_F(RenderBackend, ResizedWindowIsDrawnAtItsNewSize) {
    BuildFrame();
    SceneRenderer scene;
    scene.Render(driver.Runtime, *window, Background);
    // The canvas scale falls from 0.5 to 540 / 1920 = 0.28125, so any layout or buffer kept from
    // the first frame would show up as a difference.
    SDL_SetWindowSize(window->Window(), 960, 540);
    scene.Render(driver.Runtime, *window, Background);

    EXPECT_EQ(window->OutputSize(), (PixelSize{960, 540}));
    SoftwareRenderer software(960, 540);
    scene.Render(driver.Runtime, software, Background);
    EXPECT_TRUE(window->ReadPixels().Rgba == software.ReadPixels().Rgba);
}

} // namespace
} // namespace render_test
