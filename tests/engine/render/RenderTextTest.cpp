/*
 * Checks text from measuring to pixels: how sizes grow, where an aligned line lands, how a Text
 * component follows the canvas scale, which line the cache drops and what happens without a font.
 * The drawing tests fill a frame, read it back and find the ink with DifferentFrom. Limits are
 * loose by a few pixels, because ink never fills its line box exactly.
 */
#include "RenderTestSupport.h"

#include "engine/render/SceneRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Text.h"

#include <SDL.h>

namespace render_test {
namespace {

constexpr Color Background{0, 0, 0};

class RenderText : public RenderFixture {
protected:
    SoftwareRenderer renderer{540, 960};
};

TEST_F(RenderText, MeasureGrowsWithLengthSizeAndWeight) {
    // Each text extends the one before it, so the width must grow at every step. The height must
    // stay that of a single line, even when accented letters join in.
    float previous = 0;
    float height = renderer.MeasureText("1", FontWeight::Regular, 32).y;
    EXPECT_GT(height, 0);
    for (const char* text : {"1", "12", "123", "1234", "1234 ünïcödé"}) {
        Vector2 size = renderer.MeasureText(text, FontWeight::Regular, 32);
        EXPECT_GT(size.x, previous) << text;
        EXPECT_EQ(size.y, height) << text;
        previous = size.x;
    }
    // Twice the size should be about twice as wide; 1.8 leaves room for rounding in the glyph
    // widths.
    EXPECT_GT(renderer.MeasureText("Score", FontWeight::Regular, 64).x,
              1.8f * renderer.MeasureText("Score", FontWeight::Regular, 32).x);
    EXPECT_GT(renderer.MeasureText("Score", FontWeight::Bold, 32).x,
              renderer.MeasureText("Score", FontWeight::Regular, 32).x);
    EXPECT_EQ(renderer.MeasureText("", FontWeight::Regular, 32).x, 0);
}

struct AlignCase {
    HorizontalAlignment Horizontal;
    VerticalAlignment Vertical;
};

void PrintTo(const AlignCase& c, std::ostream* os) {
    // Indexed by the enum values, so the names must stay in the order in which the enums are
    // declared.
    const char* horizontal[] = {"left", "centre", "right"};
    const char* vertical[] = {"top", "middle", "bottom"};
    *os << horizontal[static_cast<int>(c.Horizontal)] << " " << vertical[static_cast<int>(c.Vertical)];
}

class RenderTextAlign : public RenderText, public ::testing::WithParamInterface<AlignCase> {};

// Text in the rect 100..400 x 100..300, drawn red.
TEST_P(RenderTextAlign, PlacesTheLineInsideItsRect) {
    const Rect box{100, 100, 300, 200};
    TextStyle style;
    style.Size = 40;
    style.Color = {1, 0, 0};
    style.Horizontal = GetParam().Horizontal;
    style.Vertical = GetParam().Vertical;
    renderer.BeginFrame(Background);
    renderer.DrawText("Ag", style, Matrix2D::Identity(), box);
    renderer.EndFrame();

    PixelBuffer frame = renderer.ReadPixels();
    Bounds lit = DifferentFrom(frame, Background);
    ASSERT_FALSE(lit.Empty());
    // The far edges are origin plus size: 100 + 300 = 400 across and 100 + 200 = 300 up.
    EXPECT_GE(lit.MinX, 100);
    EXPECT_LE(lit.MaxX, 400);
    EXPECT_GE(lit.MinY, 100);
    EXPECT_LE(lit.MaxY, 300);
    // The middle of the ink is compared with the middle of the box, 100 + 300 / 2 = 250 across and
    // 100 + 200 / 2 = 200 up.
    double centreX = (lit.MinX + lit.MaxX) / 2.0, centreY = (lit.MinY + lit.MaxY) / 2.0;
    switch (GetParam().Horizontal) {
    case HorizontalAlignment::Left: EXPECT_LE(lit.MinX, 106); break;
    case HorizontalAlignment::Center: EXPECT_NEAR(centreX, 250, 4); break;
    case HorizontalAlignment::Right: EXPECT_GE(lit.MaxX, 394); break;
    }
    // The line box has some room above the capitals and below the descender.
    switch (GetParam().Vertical) {
    // World y points up, so top-aligned text is close to the box's high edge at 300 and
    // bottom-aligned text close to 100.
    case VerticalAlignment::Top: EXPECT_GE(lit.MaxY, 288); break;
    case VerticalAlignment::Middle: EXPECT_NEAR(centreY, 200, 6); break;
    case VerticalAlignment::Bottom: EXPECT_LE(lit.MinY, 112); break;
    }
    // Rendered white, tinted when drawn: the strongest pixel is the style's red.
    Rgba8 strongest;
    // Edge pixels are blended with the black background and come out darker, so only the reddest
    // pixel shows the colour unmixed.
    for (int row = 0; row < frame.Height; ++row)
        for (int x = 0; x < frame.Width; ++x)
            if (frame.At(x, row).r > strongest.r) strongest = frame.At(x, row);
    EXPECT_TRUE(Near(strongest, {255, 0, 0, 255}));
}

INSTANTIATE_TEST_SUITE_P(RenderAlignments, RenderTextAlign,
                         ::testing::Values(AlignCase{HorizontalAlignment::Left, VerticalAlignment::Top},
                                           AlignCase{HorizontalAlignment::Center, VerticalAlignment::Middle},
                                           AlignCase{HorizontalAlignment::Right, VerticalAlignment::Bottom},
                                           AlignCase{HorizontalAlignment::Left, VerticalAlignment::Bottom},
                                           AlignCase{HorizontalAlignment::Right, VerticalAlignment::Top}));

TEST_F(RenderText, TextComponentIsRasterisedAtTheCanvasScale) {
    GameObject& canvas = MakeCanvas(Persistent());
    Text& text = Place(canvas, "Label", {0, 0, 1080, 400}).AddComponent<Text>();
    text.SetText("Level 12");
    text.SetFontSize(100);

    // Renders the same scene into a fresh target of the given size. Both bounds are inclusive,
    // hence the + 1: ink from column 10 to 19 is 10 pixels wide.
    auto litWidth = [&](int width, int height) {
        SoftwareRenderer target(width, height);
        SceneRenderer().Render(driver.Runtime, target, Background);
        Bounds lit = DifferentFrom(target.ReadPixels(), Background);
        return lit.Empty() ? 0 : lit.MaxX - lit.MinX + 1;
    };
    // At 1080 x 1920 one canvas unit is one pixel, so this width can be compared with a
    // measurement at font size 100. The second target halves the scale.
    int full = litWidth(1080, 1920);
    int half = litWidth(540, 960);
    ASSERT_GT(full, 0);
    EXPECT_NEAR(half, full / 2.0, 3);
    // Ink is a little narrower than the advance the line is measured by.
    float measured = renderer.MeasureText("Level 12", FontWeight::Regular, 100).x;
    EXPECT_LE(full, measured);
    EXPECT_GE(full, 0.9f * measured);
}

TEST_F(RenderText, CacheDropsTheLeastRecentlyUsedLine) {
    TextCache cache(renderer.Native(), renderer.Fonts(), 2);
    TextureRef first = cache.Get("first", FontWeight::Regular, 20);
    TextureRef second = cache.Get("second", FontWeight::Regular, 20);
    ASSERT_TRUE(first && second);
    // More than a check: this use makes "second" the oldest line, so "third" pushes out that one
    // and not "first".
    EXPECT_TRUE(first == cache.Get("first", FontWeight::Regular, 20));
    TextureRef third = cache.Get("third", FontWeight::Regular, 20);

    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_TRUE(first);
    // A reference does not keep its texture alive: it turns false once the cache drops the line.
    EXPECT_FALSE(second);
    EXPECT_TRUE(third);
    // Weight and size are part of the key.
    EXPECT_FALSE(cache.Get("first", FontWeight::Bold, 20) == cache.Get("first", FontWeight::Regular, 20));
    // Room for two lines is enough here, as the two being compared are the latest ones used and
    // neither pushes out the other.
    EXPECT_FALSE(cache.Get("first", FontWeight::Regular, 21) == cache.Get("first", FontWeight::Regular, 20));
}

TEST_F(RenderText, MissingFontLogsItsNameAndDrawsNothing) {
    // This test writes no font into the temp folder, so the lookup has nothing to find.
    renderer.SetFontFolders({temp.Path()});
    LogCapture log;
    renderer.BeginFrame(Background);
    renderer.DrawText("Play", TextStyle{}, Matrix2D::Identity(), {0, 0, 540, 960});
    renderer.EndFrame();

    EXPECT_TRUE(log.Contains("DejaVuSans.ttf"));
    EXPECT_TRUE(DifferentFrom(renderer.ReadPixels(), Background).Empty());
    EXPECT_EQ(renderer.MeasureText("Play", FontWeight::Regular, 36).x, 0);
    // Drawing and measuring both needed the font, at different moments, yet the failure may be
    // logged only once.
    EXPECT_EQ(log.Count("DejaVuSans.ttf"), 1u);
}

} // namespace
} // namespace render_test
