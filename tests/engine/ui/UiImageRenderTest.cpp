/*
 * Draws images on a canvas and checks single pixels of the resulting frame, along with sizes, log
 * messages and the number of live pixel textures. A test places components, sets their sprite or
 * texture, calls Draw and samples points that tell the right picture from a wrong one. Y grows
 * upwards in the sampled coordinates. Changes made to a component between two draws must show in
 * the next frame, so several tests draw repeatedly.
 */
#include "UiRenderSupport.h"

#include "engine/core/Log.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteSheet.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>

namespace ui_test {
namespace {

constexpr Color Tint{0.9f, 0.5f, 0.2f};

class UiImageRender : public UiRenderFixture {};

TEST_F(UiImageRender, SlicedCornersKeepTheirSizeWhereStretchedOnesGrow) {
    // The panel's corners are rounded 28 units; stretched over 800 x 300 a simple image rounds far more.
    Image& sliced = AddImage(*canvasObject, "Sliced", {100, 1200, 800, 300}, Tint);
    sliced.SetSprite(Sprite::Named("panel"));
    sliced.Type = ImageType::Sliced;
    Image& simple = AddImage(*canvasObject, "Simple", {100, 700, 800, 300}, Tint);
    simple.SetSprite(Sprite::Named("panel"));

    PixelBuffer frame = Draw();

    // With a corner radius of 28, the point (16, 16) lies about 17 units from the corner's centre
    // and is covered. The point (2, 2), checked below, lies about 37 away and must show the
    // background.
    for (auto [x, y] : {std::pair{16, 16}, std::pair{60, 150}, std::pair{784, 284}, std::pair{400, 12}}) {
        EXPECT_TRUE(PixelIs(frame, 100 + x, 1200 + y, Tint, 4)) << x << ", " << y;
    }
    EXPECT_TRUE(PixelIs(frame, 100 + 16, 700 + 16, Background)) << "the stretched corner is far larger";
    EXPECT_TRUE(PixelIs(frame, 100 + 400, 700 + 150, Tint, 4));
    EXPECT_TRUE(PixelIs(frame, 100 + 2, 1200 + 2, Background));
    EXPECT_TRUE(PixelIs(frame, 100 + 797, 1200 + 297, Background));

    // Without its centre only the frame is drawn.
    sliced.FillCenter = false;
    frame = Draw();
    // This is the middle of the sliced image, 400 units across and 150 up, while the next point
    // lies in its left border and must still be drawn.
    EXPECT_TRUE(PixelIs(frame, 500, 1350, Background));
    EXPECT_TRUE(PixelIs(frame, 100 + 16, 1200 + 150, Tint, 4));
}

TEST_F(UiImageRender, NativeSizeAndPreferredSizeComeFromTheSprite) {
    Image& star = AddImage(*canvasObject, "Star", {0, 0, 10, 10}, Color::White());
    star.SetSprite(Sprite::Named("star"));
    // The rect starts at 10 x 10, so reading 64 x 64 afterwards shows that the size came from the
    // sprite.
    star.SetNativeSize();
    EXPECT_EQ(star.GetTransform().Size(), (Vector2{64, 64}));
    EXPECT_EQ(star.PreferredSize(0), 64);

    Image& frame = AddImage(*canvasObject, "Frame", {0, 0, 10, 10}, Color::White());
    // A sheet frame must report the size of its own cell and not that of the whole sheet.
    frame.SetSprite(*SpriteSheet::Default()->Get("heart"));
    frame.SetNativeSize();
    EXPECT_EQ(frame.GetTransform().Size(), (Vector2{64, 64}));

    Image& panel = AddImage(*canvasObject, "Panel", {0, 0, 10, 10}, Color::White());
    panel.SetSprite(Sprite::Named("panel"));
    panel.Type = ImageType::Sliced;
    EXPECT_EQ(panel.PreferredSize(0), 64); // a sliced sprite needs room for its borders
    // Swapping the sprite can change the preferred size, so the layout version has to move for
    // layouts to notice. Only the difference is checked, not the amount.
    uint64_t before = panel.LayoutVersion();
    panel.SetSprite(Sprite::Named("button"));
    EXPECT_NE(panel.LayoutVersion(), before);
}

TEST_F(UiImageRender, SheetFramesAndPixelSpritesDrawTheirOwnPart) {
    // A frame of the inline sheet: only that frame's picture.
    Image& gem = AddImage(*canvasObject, "Gem", {100, 100, 256, 256}, Color::White());
    gem.SetSprite(*SpriteSheet::Default()->Get("gem"));
    // Two by two pixels: red, green over blue, white.
    PixelBuffer pixels{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}};
    Image& picture = AddImage(*canvasObject, "Picture", {500, 100, 200, 200}, Color::White());
    picture.SetSprite(Sprite::FromPixels(std::move(pixels)));
    picture.Type = ImageType::Filled;
    picture.Fill = FillMethod::Vertical;
    picture.FillOrigin = static_cast<int>(OriginVertical::Top);
    // Filling half from the top shows only y 200 to 300 of this picture, which is the red and
    // green row. The sample points lie near the outer sides, away from the seam where neighbouring
    // colours may blend.
    picture.SetFillAmount(0.5f);

    PixelBuffer frame = Draw();

    // The point is at the gem's middle in x (100 + 128) and three quarters of the way up (100 +
    // 192).
    EXPECT_TRUE(PixelIs(frame, 228, 292, Color::FromRgba8(0x64, 0xc8, 0xff), 8)); // the gem's upper facet
    EXPECT_TRUE(PixelIs(frame, 104, 104, Background));                           // no neighbouring frame bleeds in
    EXPECT_TRUE(PixelIs(frame, 520, 280, {1, 0, 0}, 8));
    EXPECT_TRUE(PixelIs(frame, 680, 280, {0, 1, 0}, 8));
    EXPECT_TRUE(PixelIs(frame, 520, 120, Background)); // the lower half is not filled from the top
}

TEST_F(UiImageRender, BrokenPicturesLogTheirNameOnceAndDrawNothing) {
    // A real picture cut short: its header still gives a size.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    std::string whole = (temp.Path() / "whole.png").string();
    ASSERT_EQ(IMG_SavePNG(surface, whole.c_str()), 0);
    SDL_FreeSurface(surface);
    // Binary mode keeps the bytes as they are on disk; text mode could translate line endings on
    // some platforms and damage the PNG in a different way from the one under test.
    std::ifstream in(whole, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string png = temp.Write("broken.png", bytes.substr(0, bytes.size() / 2));
    // The three pictures fail differently: the PNG lacks part of its data, this markup stops
    // inside a tag, and the next is complete but states no size.
    std::string svg = temp.Write("broken.svg", "<svg width='10' height='10'><rect");
    std::string notSvg = temp.Write("sizeless.svg", "<svg><rect width='5' height='5'/></svg>");
    // The capture opens before the sprites are set, so a message counts whether it comes from
    // setting the sprite or from drawing it.
    LogCapture log;
    AddImage(*canvasObject, "Png", {0, 0, 300, 300}, Color::White()).SetSprite(png);
    Image& vector = AddImage(*canvasObject, "Svg", {400, 0, 300, 300}, Color::White());
    vector.SetSprite(Sprite::FromFile(svg));
    AddImage(*canvasObject, "Sizeless", {800, 0, 200, 200}, Color::White()).SetSprite(notSvg);

    // Several frames are drawn because one could not show that a failure is remembered: a picture
    // tried again on each draw would log its name three times.
    for (int i = 0; i < 3; ++i) {
        PixelBuffer frame = Draw();
        EXPECT_TRUE(PixelIs(frame, 150, 150, Background));
        EXPECT_TRUE(PixelIs(frame, 550, 150, Background));
        EXPECT_TRUE(PixelIs(frame, 900, 100, Background));
    }
    EXPECT_EQ(log.Count("broken.png"), 1u);
    EXPECT_EQ(log.Count("broken.svg"), 1u);
    EXPECT_EQ(log.Count("sizeless.svg"), 1u);
    // The size can still be read from the damaged file, because a PNG stores it in the header at
    // the very front.
    EXPECT_EQ(Sprite::FromFile(png).NativeSize(), (Vector2{16, 16}));
}

TEST_F(UiImageRender, RawImageShowsItsPixelsAndLetsTheTextureGo) {
    RawImage& raw = Place(*canvasObject, "Raw", {100, 100, 400, 200}).AddComponent<RawImage>();
    // Left red, right blue; the top row first.
    raw.SetTexture({2, 1, {255, 0, 0, 255, 0, 0, 255, 255}});
    PixelBuffer frame = Draw();
    EXPECT_TRUE(PixelIs(frame, 120, 200, {1, 0, 0}, 8));
    EXPECT_TRUE(PixelIs(frame, 480, 200, {0, 0, 1}, 8));
    EXPECT_EQ(renderer.Textures()->PixelTextureCount(), 1u);

    // The right half of the texture now covers the whole rect, so the point at x 120 that was red
    // turns blue. An alpha of 0.5 then mixes it evenly with the background.
    raw.UvRect = {0.5f, 0, 0.5f, 1}; // only the right half
    raw.SetColor({1, 1, 1, 0.5f});
    frame = Draw();
    EXPECT_TRUE(PixelIs(frame, 120, 200, Mix(Color{0, 0, 1}, Background, 0.5f), 8));

    // The new texture replaces the old one on the same component. The count is read after two more
    // draws and must be 1, not 2.
    raw.SetTexture({1, 1, {0, 255, 0, 255}});
    raw.SetNativeSize();
    EXPECT_EQ(raw.GetTransform().Size(), (Vector2{1, 1}));
    Draw();
    Draw();
    EXPECT_EQ(renderer.Textures()->PixelTextureCount(), 1u); // the first picture's texture is gone
    // The object is destroyed, then a step and a draw run before the count is read. The raw
    // reference belongs to the destroyed object and must not be used from here on.
    driver.Runtime.Destroy(raw.GetGameObject());
    driver.Step();
    Draw();
    EXPECT_EQ(renderer.Textures()->PixelTextureCount(), 0u);
}

} // namespace
} // namespace ui_test
