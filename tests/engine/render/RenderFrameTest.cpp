/*
 * Draws a small canvas in memory with the software renderer, saves the frame as a PNG, loads that
 * file back through SDL_image and compares single pixels with the colours drawn, so a fault in
 * drawing, saving or channel order shows. Positions are given in reference units and checked in
 * pixels at half that size, a pixel or more away from edges. A second test has the save fail and
 * looks for the reason in the log.
 */
#include "RenderTestSupport.h"

#include "engine/render/SceneRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace render_test {
namespace {

constexpr Color Background{0.1f, 0.2f, 0.3f};
constexpr Color Red{1, 0, 0};
constexpr Color Green{0, 1, 0};

// Reads a PNG back the way any other program would.
PixelBuffer LoadPng(const std::string& path) {
    // A file that does not load or convert gives an empty buffer, which the caller's size check
    // then catches.
    PixelBuffer frame;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return frame;
    // RGBA32 means the bytes R, G, B, A in memory on any machine, whatever format the file loaded
    // as.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return frame;
    frame.Width = rgba->w;
    frame.Height = rgba->h;
    frame.Rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    // Rows are copied one at a time because an SDL surface may pad them: its pitch can be larger
    // than width * 4.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(&frame.Rgba[static_cast<size_t>(row) * rgba->w * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch, rgba->w * 4);
    SDL_FreeSurface(rgba);
    return frame;
}

class RenderFrame : public RenderFixture {};

// At 540 x 960 the canvas scale is 0.5: reference units are halved.
TEST_F(RenderFrame, HeadlessFrameWrittenToPngHasTheDrawnColours) {
    SoftwareRenderer renderer(540, 960);
    ASSERT_TRUE(renderer.IsReady());
    GameObject& canvas = MakeCanvas(Persistent());
    AddImage(canvas, "Filled", {100, 200, 200, 100}, Red);

    // 200 x 40 at the screen centre, turned upright and doubled: 80 x 400 units, 40 x 200 pixels.
    GameObject& turned = canvas.CreateChild("Turned");
    turned.GetTransform().SetSizeDelta({200, 40});
    turned.GetTransform().SetLocalEulerAngles({0, 0, 90});
    turned.GetTransform().SetLocalScale({2, 2, 1});
    turned.AddComponent<Image>().SetColor(Green);

    GameObject& label = Place(canvas, "Label", {0, 1600, 1080, 200});
    Text& text = label.AddComponent<Text>();
    text.SetText("Hello");
    text.SetFontSize(80);

    SceneRenderer scene;
    scene.Render(driver.Runtime, renderer, Background);
    std::string path = temp.File("frame.png");
    ASSERT_TRUE(renderer.SavePng(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    PixelBuffer frame = LoadPng(path);
    ASSERT_EQ(frame.Width, 540);
    ASSERT_EQ(frame.Height, 960);
    EXPECT_TRUE(PixelIs(frame, 5, 5, Background));
    EXPECT_TRUE(PixelIs(frame, 535, 955, Background));
    // The filled image covers pixels 50..150 x 100..150.
    EXPECT_TRUE(PixelIs(frame, 51, 101, Red));
    EXPECT_TRUE(PixelIs(frame, 148, 148, Red));
    EXPECT_TRUE(PixelIs(frame, 48, 120, Background));
    EXPECT_TRUE(PixelIs(frame, 100, 152, Background));
    // The turned rect: 40 wide and 200 tall around (270, 480).
    EXPECT_TRUE(PixelIs(frame, 270, 480, Green));
    EXPECT_TRUE(PixelIs(frame, 270, 570, Green));
    EXPECT_TRUE(PixelIs(frame, 270, 390, Green));
    // Unturned, the image would cover pixels 170..370 across, so 320 would be green.
    EXPECT_TRUE(PixelIs(frame, 320, 480, Background)); // would be inside had it not turned
    EXPECT_TRUE(PixelIs(frame, 270, 600, Background));

    // The label's glyphs are white and stay inside its band (pixels 800..900).
    Bounds lit;
    // The scan starts 100 pixels above the band, so glyphs that spill out upwards are found too.
    // Blended glyph edges are too far from white to count.
    for (int y = 700; y < 960; ++y)
        for (int x = 0; x < 540; ++x)
            if (Near(AtWorld(frame, x, y), {255, 255, 255, 255}, 8)) {
                lit.MinX = std::min(lit.MinX, x), lit.MaxX = std::max(lit.MaxX, x);
                lit.MinY = std::min(lit.MinY, y), lit.MaxY = std::max(lit.MaxY, y);
            }
    ASSERT_FALSE(lit.Empty()) << "no text drawn";
    EXPECT_GE(lit.MinY, 800);
    EXPECT_LE(lit.MaxY, 900);
    // The label spans the full 540 pixels, so centred text has its middle near 270.
    EXPECT_NEAR((lit.MinX + lit.MaxX) / 2.0, 270, 6);
    EXPECT_GT(lit.MaxX - lit.MinX, 60);
}

TEST_F(RenderFrame, SavePngToAMissingFolderFailsWithALoggedReason) {
    SoftwareRenderer renderer(16, 16);
    // A finished frame exists before the save, which leaves the missing folder as the cause of the
    // failure.
    renderer.BeginFrame(Background);
    renderer.EndFrame();
    LogCapture log;
    EXPECT_FALSE(renderer.SavePng(temp.File("no/such/folder/frame.png")));
    EXPECT_TRUE(log.Contains("frame.png"));
}

} // namespace
} // namespace render_test
