/*
 * Checks the way from a picture file to pixels: loading, raster size, caching, tinting and
 * reloading after a resize, with broken and missing files along the way. Images drawn by
 * SceneRenderer and direct LoadTexture calls share the renderer's cache, so a test can load a path
 * at the expected size and see by the count whether the render had already made that texture. A
 * TextureRef tests false when loading failed or its texture has been dropped.
 */
#include "RenderTestSupport.h"

#include "engine/render/SceneRenderer.h"
#include "engine/render/SoftwareRenderer.h"

namespace render_test {
namespace {

constexpr Color Background{0, 0, 0};

class RenderTexture : public RenderFixture {
protected:
    SoftwareRenderer renderer{540, 960};
};

TEST_F(RenderTexture, MissingSpriteLogsItsNameOnceAndDrawsNothing) {
    GameObject& canvas = MakeCanvas(Persistent());
    // Covers the whole canvas in red, so a plain rectangle drawn in place of the sprite would show
    // up in the bounds below.
    AddImage(canvas, "Broken", {0, 0, 1080, 1920}, {1, 0, 0}).SetSprite(temp.File("no-such-sprite.svg"));

    LogCapture log;
    SceneRenderer scene;
    scene.Render(driver.Runtime, renderer, Background);
    // The second frame asks for the same missing file again and must not log it again.
    scene.Render(driver.Runtime, renderer, Background);

    EXPECT_EQ(log.Count("no-such-sprite.svg"), 1u);
    EXPECT_TRUE(DifferentFrom(renderer.ReadPixels(), Background).Empty());
}

struct BrokenFile {
    const char* Name;
    const char* Content;
};

void PrintTo(const BrokenFile& file, std::ostream* os) { *os << file.Name; }

class RenderTextureBroken : public RenderTexture, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(RenderTextureBroken, UnreadableFileGivesAnEmptyReferenceAndAnError) {
    // The case's name is also the file name, which is why the log can be searched for it.
    std::string path = temp.Write(GetParam().Name, GetParam().Content);
    LogCapture log;
    TextureRef texture = renderer.LoadTexture(path, 32, 32);
    EXPECT_FALSE(texture);
    EXPECT_TRUE(log.Contains(GetParam().Name));
    // Drawing the empty reference is harmless.
    renderer.BeginFrame(Background);
    renderer.DrawTexture(texture, {}, Matrix2D::Identity(), {0, 0, 100, 100}, Color::White());
    renderer.EndFrame();
    EXPECT_TRUE(DifferentFrom(renderer.ReadPixels(), Background).Empty());
}

// Both the bitmap and the SVG path get an empty file and one with wrong content. The SVG path also
// gets markup that breaks off in the middle of a tag.
INSTANTIATE_TEST_SUITE_P(RenderBrokenFiles, RenderTextureBroken,
                         ::testing::Values(BrokenFile{"garbage.png", "this is not a picture"},
                                           BrokenFile{"empty.png", ""},
                                           BrokenFile{"garbage.svg", "<svg><rect"},
                                           BrokenFile{"picture.svg", "\x89PNG not a drawing"},
                                           BrokenFile{"empty.svg", ""}));

TEST_F(RenderTexture, SvgIsRasterisedAtTheRequestedSize) {
    std::string path = temp.Write("bar.svg", SolidSvg(20, 10, "#00ff00"));
    struct Case {
        int AskWidth, AskHeight, Width, Height;
    };
    // Asking for 0 x 0 gives the drawing's own size, here 20 x 10.
    for (Case c : {Case{200, 100, 200, 100}, Case{64, 32, 64, 32}, Case{0, 0, 20, 10}}) {
        TextureRef texture = renderer.LoadTexture(path, c.AskWidth, c.AskHeight);
        ASSERT_TRUE(texture) << c.AskWidth << "x" << c.AskHeight;
        EXPECT_EQ(texture.Width(), c.Width);
        EXPECT_EQ(texture.Height(), c.Height);
    }
    // Sized by its view box alone; a request of another shape keeps the aspect.
    std::string boxed = temp.Write("boxed.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"\n  viewBox=\"0 0 30 10\">"
                                                "<rect width=\"30\" height=\"10\"/></svg>");
    // The view box is 30 x 10, so 90 x 90 allows a scale of 3 across and 9 up. The smaller one
    // wins, giving 90 x 30.
    TextureRef texture = renderer.LoadTexture(boxed, 90, 90);
    EXPECT_EQ(texture.Width(), 90);
    EXPECT_EQ(texture.Height(), 30);
}

TEST_F(RenderTexture, CacheKeepsOneTexturePerPathAndSize) {
    std::string svg = temp.Write("dot.svg", SolidSvg(10, 10, "#ffffff"));
    EXPECT_TRUE(renderer.LoadTexture(svg, 16, 16) == renderer.LoadTexture(svg, 16, 16));
    EXPECT_FALSE(renderer.LoadTexture(svg, 16, 16) == renderer.LoadTexture(svg, 32, 32));
    // Four loads but two sizes, so two entries.
    EXPECT_EQ(renderer.Textures()->Count(), 2u);

    // A bitmap has one size whatever is asked.
    SoftwareRenderer painter(8, 4);
    // An empty blue frame saved as PNG serves as the bitmap, so the test needs no picture file of
    // its own.
    painter.BeginFrame({0, 0, 1});
    painter.EndFrame();
    std::string png = temp.File("blue.png");
    ASSERT_TRUE(painter.SavePng(png));
    TextureRef bitmap = renderer.LoadTexture(png, 100, 100);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap.Width(), 8);
    EXPECT_EQ(bitmap.Height(), 4);
    // Loading without a size must find the same texture, so a bitmap is not cached once per
    // requested size.
    EXPECT_TRUE(bitmap == renderer.LoadTexture(png));
}

TEST_F(RenderTexture, ImageDrawsItsSpriteTintedAtItsSizeOnScreen) {
    std::string path = temp.Write("white.svg", SolidSvg(20, 10, "#ffffff"));
    GameObject& canvas = MakeCanvas(Persistent());
    AddImage(canvas, "Sprite", {100, 200, 200, 100}, {1, 0.5f, 0}).SetSprite(path);

    SceneRenderer().Render(driver.Runtime, renderer, Background);

    PixelBuffer frame = renderer.ReadPixels();
    EXPECT_TRUE(PixelIs(frame, 100, 125, {1, 0.5f, 0}));
    Bounds drawn = DifferentFrom(frame, Background);
    // The rect starts at (100, 200) and is 200 x 100 units. Halved, that is (50, 100) and 100 x 50
    // pixels, so the last lit column is 50 + 100 - 1 = 149 and the last row 100 + 50 - 1 = 149.
    EXPECT_EQ(drawn.MinX, 50);
    EXPECT_EQ(drawn.MaxX, 149);
    EXPECT_EQ(drawn.MinY, 100);
    EXPECT_EQ(drawn.MaxY, 149);
    // 200 x 100 units at scale 0.5: rasterised at the 100 x 50 pixels it covers.
    TextureRef texture = renderer.LoadTexture(path, 100, 50);
    EXPECT_EQ(texture.Width(), 100);
    // Still one: the load above found what the render had made. Any other raster size would have
    // added a second entry.
    EXPECT_EQ(renderer.Textures()->Count(), 1u);
}

TEST_F(RenderTexture, ResizeDropsTexturesAndImagesLoadThemAgain) {
    std::string path = temp.Write("white.svg", SolidSvg(10, 10, "#ffffff"));
    GameObject& canvas = MakeCanvas(Persistent());
    AddImage(canvas, "Sprite", {0, 0, 540, 960}, Color::White()).SetSprite(path);
    SceneRenderer scene;
    scene.Render(driver.Runtime, renderer, Background);
    // 540 x 960 units at scale 0.5 cover 270 x 480 pixels, the size at which the render loaded the
    // sprite.
    TextureRef before = renderer.LoadTexture(path, 270, 480);
    ASSERT_TRUE(before);

    renderer.Resize(1080, 1920);
    // The old reference must turn false instead of pointing at a texture that is gone.
    EXPECT_FALSE(before);
    scene.Render(driver.Runtime, renderer, Background);
    // The scale is now 1 and the sprite covers 540 x 960 pixels. This point lies inside that area
    // but outside the 270 x 480 of before.
    EXPECT_TRUE(PixelIs(renderer.ReadPixels(), 500, 900, Color::White()));
    EXPECT_TRUE(renderer.LoadTexture(path, 540, 960));
}

} // namespace
} // namespace render_test
