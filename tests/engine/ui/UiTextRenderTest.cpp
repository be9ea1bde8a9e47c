/*
 * Checks text measured and drawn with real fonts, by comparing layouts with the renderer's own
 * widths and metrics and by looking for ink in the pixels read back. Most tests add labels to the
 * canvas, call Draw, and then read the label's layout or size. The font tests swap the renderer's
 * font folders for temporary ones holding copied or broken files, so what they draw before and
 * after a swap can come from different faces.
 */
#include "UiRenderSupport.h"

#include "engine/core/Log.h"
#include "engine/render/FontCache.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RichText.h"
#include "engine/ui/SpriteSheet.h"

#include <filesystem>

namespace ui_test {
namespace {

// FontFolder copies faces from here, so the tests that use those copies need the DejaVu fonts to
// be installed.
constexpr const char* SystemFonts = "/usr/share/fonts/truetype/dejavu";

class UiTextRender : public UiRenderFixture {
protected:
    TextLayout Lay(const std::string& text, float size = 40) {
        TextLayoutSettings settings;
        settings.FontSize = size;
        settings.Horizontal = HorizontalAlignment::Left;
        settings.Bounds = {0, 0, 2000, 200};
        settings.Sprites = SpriteSheet::Default().get();
        // The renderer itself is the measurer, so widths come from the loaded faces and not from
        // fixed ratios.
        return TextLayout::Build(RichText::ParseOrPlain(text), settings, renderer);
    }
    // A folder holding copies of some of the DejaVu faces, or garbage in their place.
    std::string FontFolder(const std::string& name, std::initializer_list<const char*> copies,
                           std::initializer_list<const char*> broken = {}) {
        std::filesystem::path folder = temp.Path() / name;
        std::filesystem::create_directories(folder);
        // copy_file throws if the source is absent or the target already exists, so a test needs a
        // new folder name for each call.
        for (const char* file : copies) std::filesystem::copy_file(std::filesystem::path(SystemFonts) / file, folder / file);
        // The file keeps a real font's name but holds plain text, so it can be found and then
        // fails to load.
        for (const char* file : broken) temp.Write(name + "/" + file, "this is not a TrueType font");
        return folder.string();
    }
    // Lit width of one word drawn big in the renderer's fonts.
    float InkWidth(const std::string& word, FontWeight weight, FontSlant slant) {
        // A frame of its own holds nothing but the word, so labels in the scene can't add to the
        // measured ink.
        renderer.BeginFrame(Background);
        TextStyle style;
        style.Size = 200;
        style.Weight = weight;
        style.Slant = slant;
        renderer.DrawText(word, style, Matrix2D::Identity(), {0, 0, 1080, 600});
        renderer.EndFrame();
        return InkBounds(renderer.ReadPixels(), {0, 0, 1080, 600}, Background).width;
    }
};

TEST_F(UiTextRender, RichRunsAreMeasuredWithTheirOwnFaceAndSize) {
    TextLayout layout = Lay("Score<b>Score</b><size=200%>Score</size><i>Score</i><sprite=10>");
    ASSERT_EQ(layout.Runs.size(), 4u);
    const TextRun &plain = layout.Runs[0], &bold = layout.Runs[1], &big = layout.Runs[2], &slanted = layout.Runs[3];
    EXPECT_EQ(plain.Text, "Score");
    EXPECT_FLOAT_EQ(plain.Box.width, renderer.Width("Score", FontWeight::Regular, FontSlant::Upright, 40));
    EXPECT_FLOAT_EQ(bold.Box.width, renderer.Width("Score", FontWeight::Bold, FontSlant::Upright, 40));
    EXPECT_GT(bold.Box.width, plain.Box.width * 1.05f);
    EXPECT_EQ(big.PixelSize, 80);
    // Glyph widths at 80 pixels needn't be exactly double those at 40, so 6% of the plain width is
    // allowed.
    EXPECT_NEAR(big.Box.width, 2 * plain.Box.width, 0.06f * plain.Box.width);
    EXPECT_EQ(slanted.Slant, FontSlant::Italic);
    // Each run starts where the one before it ends.
    EXPECT_NEAR(bold.Box.x, plain.Box.XMax(), 0.01f);
    EXPECT_NEAR(big.Box.x, bold.Box.XMax(), 0.01f);
    EXPECT_NEAR(slanted.Box.x, big.Box.XMax(), 0.01f);
    // One baseline: the big run's box reaches further below by its larger descent.
    FontMetrics small = renderer.Metrics(FontWeight::Regular, FontSlant::Upright, 40);
    FontMetrics large = renderer.Metrics(FontWeight::Regular, FontSlant::Upright, 80);
    EXPECT_NEAR(plain.Box.y + small.Descent, big.Box.y + large.Descent, 0.01f);
    // The coin is a square frame: one font size on each side.
    ASSERT_EQ(layout.Sprites.size(), 1u);
    EXPECT_FLOAT_EQ(layout.Sprites[0].Box.width, 40);
    EXPECT_FLOAT_EQ(layout.Sprites[0].Box.height, 40);
    EXPECT_NEAR(layout.Sprites[0].Box.x, slanted.Box.XMax(), 0.01f);
    EXPECT_NEAR(layout.Size.x, layout.Sprites[0].Box.XMax(), 0.01f);
}

TEST_F(UiTextRender, TagColoursAreDrawnAndMalformedMarkupShowsAsWritten) {
    Text& text = AddText(*canvasObject, "Label", {100, 1000, 900, 120}, "<color=#FF2020>red</color> <color=#20FF20>green</color>", 80);
    Text& broken = AddText(*canvasObject, "Broken", {100, 700, 900, 120}, "<b>never closed", 60);
    PixelBuffer frame = Draw();

    const TextLayout& layout = text.Layout(renderer, 1);
    ASSERT_EQ(layout.Runs.size(), 2u);
    Rect at = InCanvas(text.GetGameObject());
    // Run boxes count from the label's lower-left corner: a run at x 30 in the label placed at 100
    // is looked for at 130.
    auto inCanvas = [&](const TextRun& run) { return Rect{at.x + run.Box.x, at.y + run.Box.y, run.Box.width, run.Box.height}; };
    EXPECT_GT(CountNear(frame, inCanvas(layout.Runs[0]), {1, 0.125f, 0.125f}, 20), 300);
    EXPECT_EQ(CountNear(frame, inCanvas(layout.Runs[0]), {0.125f, 1, 0.125f}, 60), 0);
    EXPECT_GT(CountNear(frame, inCanvas(layout.Runs[1]), {0.125f, 1, 0.125f}, 20), 300);

    const TextLayout& shown = broken.Layout(renderer, 1);
    ASSERT_EQ(shown.Runs.size(), 1u);
    EXPECT_EQ(shown.Runs[0].Text, "<b>never closed");
    EXPECT_EQ(shown.Runs[0].Weight, FontWeight::Regular);
}

TEST_F(UiTextRender, WrappedTextStaysInItsWidthAndBestFitInItsRect) {
    Text& wrapped = AddText(*canvasObject, "Wrapped", {100, 1200, 400, 600}, "One two three four five six seven eight nine ten", 48);
    wrapped.SetWordWrap(true);
    wrapped.SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Top);
    Text& fitted = AddText(*canvasObject, "Fitted", {100, 800, 300, 100}, "Level complete!", 40);
    // The limits 8 and 200 lie far from the sizes that suit these two rects, so the rect decides
    // the result and not a limit.
    fitted.SetBestFit(true, 8, 200);
    Text& squeezed = AddText(*canvasObject, "Squeezed", {100, 500, 800, 60}, "Level complete!", 40);
    squeezed.SetBestFit(true, 8, 200);
    PixelBuffer frame = Draw();

    // This window holds only the wrapped label, whose rect spans y 1200 to 1800; the other two
    // labels end at 900 and 560.
    Rect ink = InkBounds(frame, {0, 1100, 1080, 800}, Background);
    EXPECT_GE(ink.x, 100);
    EXPECT_LE(ink.XMax(), 500);
    EXPECT_GE(wrapped.Layout(renderer, 1).LineCount, 4);
    EXPECT_GT(ink.height, 3.5f * 48);

    // Width-bound in one rect, height-bound in the other.
    const TextLayout& first = fitted.Layout(renderer, 1);
    EXPECT_LE(first.Size.x, 300.01f);
    // The lower bound catches a fit that stops too early: more than 255 of the 300 units have to
    // be used.
    EXPECT_GT(first.Size.x, 0.85f * 300);
    const TextLayout& second = squeezed.Layout(renderer, 1);
    EXPECT_LE(second.Size.y, 60.01f);
    // Taking a line as 1.2 sizes high, 60 units allow size 50; the result has to pass three
    // quarters of that, 37.5.
    EXPECT_GT(second.FontSize, 0.75f * 60 / 1.2f);
    Rect fittedInk = InkBounds(frame, {0, 750, 1080, 200}, Background);
    EXPECT_GE(fittedInk.x, 100);
    EXPECT_LE(fittedInk.XMax(), 400);
}

TEST_F(UiTextRender, LayoutIsKeptUntilTextSizeStyleOrRectChange) {
    Text& text = AddText(*canvasObject, "Label", {100, 100, 600, 100}, "12,345", 48);
    Draw();
    // The count after the first drawing is the baseline. Another Draw, a new colour and setting
    // the same text again must all leave it unchanged.
    size_t made = text.LayoutCount();
    Draw();
    text.SetColor({1, 0, 0, 0.5f}); // a fade reuses the layout
    text.SetText("12,345");
    Draw();
    EXPECT_EQ(text.LayoutCount(), made);

    struct Change {
        const char* Name;
        std::function<void()> Apply;
    };
    // The changes pile up on one label, so each has to differ from the state left by those before
    // it. Upper case counts even though "12,346" has no letters, and the resized screen counts
    // without a change to the label itself.
    for (const Change& change : {Change{"text", [&] { text.SetText("12,346"); }}, Change{"size", [&] { text.SetFontSize(50); }},
                                 Change{"bold", [&] { text.SetBold(true); }}, Change{"italic", [&] { text.SetItalic(true); }},
                                 Change{"rect", [&] { text.GetTransform().SetSizeDelta({500, 100}); }},
                                 Change{"alignment", [&] { text.SetAlignment(HorizontalAlignment::Right, VerticalAlignment::Top); }},
                                 Change{"upper case", [&] { text.SetUpperCase(true); }},
                                 Change{"screen", [&] { renderer.Resize(540, 960); }}}) {
        change.Apply();
        Draw();
        EXPECT_EQ(text.LayoutCount(), made + 1) << change.Name;
        // Drawing again shows that a change costs one new layout and not one for every frame.
        made = text.LayoutCount();
        Draw();
        EXPECT_EQ(text.LayoutCount(), made) << change.Name;
    }
}

TEST_F(UiTextRender, ContentSizeFitterTakesTheTextsSize) {
    // The rect starts at 10 x 10, far too small for the text, so the size read after Draw has to
    // come from the fitter.
    Text& text = AddText(*canvasObject, "Label", {100, 100, 10, 10}, "Daily <b>reward</b>", 48);
    auto& fitter = text.GetGameObject().AddComponent<ContentSizeFitter>();
    fitter.HorizontalFit = fitter.VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Draw();
    Vector2 size = text.GetTransform().Size();
    float expected = renderer.Width("Daily ", FontWeight::Regular, FontSlant::Upright, 48) +
                     renderer.Width("reward", FontWeight::Bold, FontSlant::Upright, 48);
    EXPECT_NEAR(size.x, expected, 0.01f);
    EXPECT_NEAR(size.y, renderer.Metrics(FontWeight::Bold, FontSlant::Upright, 48).LineSkip, 0.01f);

    // Wrapped, the fitter keeps the width and takes the height of the lines.
    text.SetWordWrap(true);
    fitter.HorizontalFit = ContentSizeFitter::FitMode::Unconstrained;
    // At 0.7 of the one-line width the two words no longer fit side by side, so two lines are
    // expected and the height of 10 is replaced.
    text.GetTransform().SetSizeDelta({expected * 0.7f, 10});
    Draw();
    EXPECT_NEAR(text.GetTransform().Size().y, 2 * renderer.Metrics(FontWeight::Bold, FontSlant::Upright, 48).LineSkip, 0.01f);
}

TEST_F(UiTextRender, ItalicWithoutObliqueFilesIsSlantedFromTheUprightFace) {
    // A lone upright stroke is narrow, so a slant widens its ink clearly. Both widths are taken
    // before the font folders change below.
    float upright = InkWidth("l", FontWeight::Regular, FontSlant::Upright);
    float oblique = InkWidth("l", FontWeight::Regular, FontSlant::Italic);
    // This folder has no oblique faces, so the renderer has to slant the upright ones itself.
    renderer.SetFontFolders({FontFolder("plain", {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})});
    LogCapture log;
    float synthetic = InkWidth("l", FontWeight::Regular, FontSlant::Italic);
    float boldSynthetic = InkWidth("l", FontWeight::Bold, FontSlant::Italic);
    EXPECT_GT(synthetic, upright * 1.5f); // a slanted stroke covers more columns
    EXPECT_GT(boldSynthetic, upright * 1.5f);
    if (std::filesystem::exists(std::string(SystemFonts) + "/DejaVuSans-Oblique.ttf")) EXPECT_GT(oblique, upright * 1.5f);
    // Doing without oblique files must not count as an error; lines of other levels are accepted.
    for (const LogLine& line : log.Lines()) EXPECT_NE(line.Level, LogLevel::Error) << line.Text;
}

TEST_F(UiTextRender, BrokenFontFileIsNamedAndAnotherFaceStandsIn) {
    std::string broken = FontFolder("broken", {}, {"DejaVuSans-Bold.ttf"});
    std::string plain = FontFolder("regular", {"DejaVuSans.ttf"});
    LogCapture log;
    // The broken bold is skipped for the next folder's...
    renderer.SetFontFolders({broken, SystemFonts});
    EXPECT_GT(InkWidth("W", FontWeight::Bold, FontSlant::Upright), 0);
    EXPECT_EQ(log.Count(broken + "/DejaVuSans-Bold.ttf"), 1u);
    // ...or, with none, the regular face is emboldened.
    log.Clear();
    renderer.SetFontFolders({broken, plain});
    float emboldened = InkWidth("l", FontWeight::Bold, FontSlant::Upright);
    // The log was cleared and the folders were set anew, so the broken file is tried and reported
    // once more.
    EXPECT_EQ(log.Count(broken + "/DejaVuSans-Bold.ttf"), 1u);
    // Only DejaVuSans.ttf is usable here, so the extra width has to come from thickening the
    // regular face.
    EXPECT_GT(emboldened, InkWidth("l", FontWeight::Regular, FontSlant::Upright));
    EXPECT_GT(renderer.Width("Bold", FontWeight::Bold, FontSlant::Upright, 40), 0);
}

} // namespace
} // namespace ui_test
