/*
 * Checks text layout with exact numbers by measuring through FixedMeasurer instead of real fonts.
 * Lay parses the markup and builds a layout from a copy of the fixture's settings with the given
 * bounds put in. Tests change those settings before calling Lay, and a change stays in force for
 * the rest of that test. Coordinates grow upwards from the lower-left corner, so the first line
 * has the highest y.
 */
#include "UiTestSupport.h"

#include "engine/ui/RichText.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/TextLayout.h"

namespace ui_test {
namespace {

// With FixedMeasurer at size 20: a character is 10 wide (bold 12), a line is
// 25 high with its baseline 16 below its top, glyph boxes are 20 high.
class UiTextLayout : public ::testing::Test {
protected:
    TextLayout Lay(const std::string& text, Rect bounds = {0, 0, 200, 100}) {
        return TextLayout::Build(RichText::ParseOrPlain(text), With(bounds), measurer);
    }
    TextLayoutSettings With(Rect bounds) const {
        TextLayoutSettings s = settings;
        s.Bounds = bounds;
        return s;
    }
    static std::vector<std::string> Texts(const TextLayout& layout) {
        std::vector<std::string> out;
        for (const auto& run : layout.Runs) out.push_back(run.Text);
        return out;
    }

    void SetUp() override {
        settings.FontSize = 20;
        settings.Horizontal = HorizontalAlignment::Left;
        settings.Vertical = VerticalAlignment::Top;
    }

    FixedMeasurer measurer;
    TextLayoutSettings settings;
};

TEST_F(UiTextLayout, PlacesALineByItsAlignment) {
    struct Case {
        HorizontalAlignment H;
        VerticalAlignment V;
        // BoxY is the line's top minus the ascent of 16 and the descent of 4. For Middle the
        // 25-high line is centred in 100, which puts its top at 62.5 and its box at 42.5.
        float X, BoxY;
    };
    // "Hello" is 50 wide in a 200 x 100 rect; one line is 25 high.
    for (Case c : {Case{HorizontalAlignment::Left, VerticalAlignment::Top, 0, 100 - 16 - 4},
                   Case{HorizontalAlignment::Center, VerticalAlignment::Middle, 75, 62.5f - 16 - 4},
                   Case{HorizontalAlignment::Right, VerticalAlignment::Bottom, 150, 25 - 16 - 4}}) {
        settings.Horizontal = c.H;
        settings.Vertical = c.V;
        TextLayout layout = Lay("Hello", {0, 0, 200, 100});
        ASSERT_EQ(layout.Runs.size(), 1u);
        EXPECT_FLOAT_EQ(layout.Runs[0].Box.x, c.X);
        EXPECT_FLOAT_EQ(layout.Runs[0].Box.y, c.BoxY);
        EXPECT_FLOAT_EQ(layout.Runs[0].Box.width, 50);
        EXPECT_FLOAT_EQ(layout.Runs[0].Box.height, 20);
        EXPECT_EQ(layout.Size, (Vector2{50, 25}));
    }
}

TEST_F(UiTextLayout, WrapsBetweenWordsInsideTheWidth) {
    struct Case {
        const char* Text;
        float Width;
        std::vector<std::string> Lines;
    };
    settings.Wrap = true;
    // "aaa bbb" is 70 wide, so it fits 75 and exactly 70 but not 69. A word too long for a line is
    // cut after four characters in 45, and it starts on a new line even though its first letter
    // would fit after "ab".
    for (const Case& c : {Case{"aaa bbb ccc", 75, {"aaa bbb", "ccc"}}, Case{"aaa bbb ccc", 70, {"aaa bbb", "ccc"}},
                          Case{"aaa bbb ccc", 69, {"aaa", "bbb", "ccc"}}, Case{"aaa   bbb", 45, {"aaa", "bbb"}},
                          Case{"abcdefghij", 45, {"abcd", "efgh", "ij"}}, Case{"ab abcdefgh", 45, {"ab", "abcd", "efgh"}},
                          Case{"aaa bbb ccc", 500, {"aaa bbb ccc"}}}) {
        TextLayout layout = Lay(c.Text, {0, 0, c.Width, 500});
        EXPECT_EQ(Texts(layout), c.Lines) << c.Text << " in " << c.Width;
        EXPECT_EQ(layout.LineCount, static_cast<int>(c.Lines.size()));
        for (size_t i = 0; i < layout.Runs.size(); ++i) {
            // Each starts at the left edge, on its own line, with no spaces carried over.
            EXPECT_FLOAT_EQ(layout.Runs[i].Box.x, 0) << c.Text;
            // The first box sits at 480, and each further line is 25 lower.
            EXPECT_FLOAT_EQ(layout.Runs[i].Box.y, 500 - 16 - 4 - 25.f * i) << c.Text;
            EXPECT_LE(layout.Runs[i].Box.width, c.Width) << c.Text;
        }
    }
    settings.Wrap = false;
    // Without wrapping the text stays one run, 110 wide in a rect of 40.
    EXPECT_EQ(Texts(Lay("aaa bbb ccc", {0, 0, 40, 500})), (std::vector<std::string>{"aaa bbb ccc"}));
}

TEST_F(UiTextLayout, BreaksAndSpacingStackLines) {
    EXPECT_EQ(Lay("a<br>b").Size.y, 50);
    // An empty line between two breaks counts, and so does the one a trailing break opens, but
    // empty text has no lines at all.
    EXPECT_EQ(Lay("a\n\nb").LineCount, 3);
    EXPECT_EQ(Lay("ab<br>").LineCount, 2);
    EXPECT_EQ(Lay("").LineCount, 0);
    settings.LineSpacing = 2;
    TextLayout spaced = Lay("a<br>b");
    EXPECT_EQ(spaced.Size.y, 75); // the step to the next line doubles, not the last line
    ASSERT_EQ(spaced.Runs.size(), 2u);
    EXPECT_FLOAT_EQ(spaced.Runs[0].Box.y - spaced.Runs[1].Box.y, 50);
}

TEST_F(UiTextLayout, RunsOfOneLineShareABaseline) {
    TextLayout layout = Lay("a<size=200%>B</size><b>cd</b>");
    ASSERT_EQ(Texts(layout), (std::vector<std::string>{"a", "B", "cd"}));
    const auto& a = layout.Runs[0];
    const auto& big = layout.Runs[1];
    const auto& bold = layout.Runs[2];
    EXPECT_EQ(a.PixelSize, 20);
    EXPECT_EQ(big.PixelSize, 40);
    EXPECT_EQ(bold.Weight, FontWeight::Bold);
    // The tallest run sets the line: its ascent (32) below the top is the baseline.
    float baseline = 100 - 32;
    // A box reaches below the shared baseline by its own run's descent, 4 at size 20 and 8 at size
    // 40.
    EXPECT_FLOAT_EQ(a.Box.y, baseline - 4);
    EXPECT_FLOAT_EQ(big.Box.y, baseline - 8);
    EXPECT_FLOAT_EQ(bold.Box.y, baseline - 4);
    EXPECT_FLOAT_EQ(big.Box.x, 10);
    // "B" is 20 wide from x 10, so the bold run starts at 30, and its two characters of 12 end the
    // line at 54. The line height comes from the size 40 run: 1.25 x 40 = 50.
    EXPECT_FLOAT_EQ(bold.Box.x, 30);
    EXPECT_FLOAT_EQ(bold.Box.width, 24);
    EXPECT_EQ(layout.Size, (Vector2{54, 50}));
}

TEST_F(UiTextLayout, StrikeCrossesItsRunAndTintsFollowTags) {
    TextLayout layout = Lay("<color=#FF0000><s>(3)</s></color> 4");
    ASSERT_EQ(layout.Strikes.size(), 1u);
    ASSERT_EQ(layout.Runs.size(), 2u);
    const Rect& strike = layout.Strikes[0].Box;
    EXPECT_FLOAT_EQ(strike.x, 0);
    EXPECT_FLOAT_EQ(strike.width, 30);
    // The strike has to lie between the baseline at 84 and 93.6, which is 0.6 of the ascent above
    // it.
    float baseline = 100 - 16;
    EXPECT_GT(strike.y, baseline);
    EXPECT_LT(strike.YMax(), baseline + 16 * 0.6f);
    ASSERT_TRUE(layout.Strikes[0].Tint.has_value());
    EXPECT_EQ(*layout.Strikes[0].Tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(*layout.Runs[0].Tint, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(layout.Runs[1].Tint.has_value());
    EXPECT_EQ(layout.Runs[1].Text, " 4");
}

TEST_F(UiTextLayout, SpritesAreAFontSizeTallAndKeepTheirAspect) {
    TempFolder temp;
    temp.Write("sheet.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" height=\"32\"/>");
    auto sheet = SpriteSheet::FromJson(R"({"image": "sheet.svg", "frames": [{"name": "wide", "rect": [0, 0, 64, 32]},
                                                                             {"name": "square", "rect": [64, 0, 32, 32]}]})",
                                       temp.Path(), "test sheet");
    ASSERT_EQ(sheet->Count(), 2u);
    // The settings hold a plain pointer, so the local that owns the sheet has to outlive each Lay
    // that uses it.
    settings.Sprites = sheet.get();
    TextLayout layout = Lay("x<sprite=0>y<sprite name=\"square\"><sprite=7>");
    ASSERT_EQ(layout.Sprites.size(), 2u); // no frame 7: left out
    EXPECT_FLOAT_EQ(layout.Sprites[0].Box.x, 10);
    // The 64 x 32 frame scaled to 20 high is 40 wide, so "y" starts at 50 and the square frame at
    // 60. The absent frame takes no width, hence the total of 80.
    EXPECT_FLOAT_EQ(layout.Sprites[0].Box.width, 40);
    EXPECT_FLOAT_EQ(layout.Sprites[0].Box.height, 20);
    EXPECT_FLOAT_EQ(layout.Sprites[1].Box.x, 60);
    EXPECT_FLOAT_EQ(layout.Sprites[1].Box.width, 20);
    ASSERT_EQ(layout.Runs.size(), 2u);
    EXPECT_FLOAT_EQ(layout.Runs[1].Box.x, 50);
    EXPECT_FLOAT_EQ(layout.Size.x, 80);
    EXPECT_EQ(layout.Sprites[1].Frame.Region(), (Rect{64, 0, 32, 32}));

    settings.Sprites = nullptr;
    EXPECT_TRUE(Lay("x<sprite=0>").Sprites.empty());
}

TEST_F(UiTextLayout, PixelsPerUnitMeasuresAtTheDrawnSize) {
    settings.PixelsPerUnit = 0.5f;
    TextLayout layout = Lay("ab");
    ASSERT_EQ(layout.Runs.size(), 1u);
    // A size of 20 units at half a pixel per unit is measured as a 10-pixel font.
    EXPECT_EQ(layout.Runs[0].PixelSize, 10);
    EXPECT_FLOAT_EQ(layout.Runs[0].Box.width, 20); // 10 pixels wide at half a pixel per unit
}

TEST_F(UiTextLayout, BestFitTakesTheLargestSizeThatFits) {
    auto spans = RichText::ParseOrPlain("aaaa bbbb");
    // One line: 4.5 sizes wide and 1.25 high; 100 x 30 allows 22.
    TextLayout fitted = TextLayout::BestFit(spans, With({0, 0, 100, 30}), 10, 40, measurer);
    // At 22 the text is 99 wide and 27.5 high; 23 would need a width of 103.5.
    EXPECT_EQ(fitted.FontSize, 22);
    EXPECT_TRUE(fitted.FitsIn({0, 0, 100, 30}));
    // Wrapping may use two lines: 2.5 sizes high in 60 allows 24.
    settings.Wrap = true;
    fitted = TextLayout::BestFit(spans, With({0, 0, 100, 60}), 10, 40, measurer);
    // Two lines at 24 are exactly 60 high; 25 would need 62.5.
    EXPECT_EQ(fitted.FontSize, 24);
    EXPECT_EQ(fitted.LineCount, 2);
    // Nothing fits: the smallest size.
    fitted = TextLayout::BestFit(spans, With({0, 0, 10, 5}), 10, 40, measurer);
    EXPECT_EQ(fitted.FontSize, 10);
    // Everything fits: the largest.
    EXPECT_EQ(TextLayout::BestFit(spans, With({0, 0, 5000, 5000}), 10, 40, measurer).FontSize, 40);
}

} // namespace
} // namespace ui_test
