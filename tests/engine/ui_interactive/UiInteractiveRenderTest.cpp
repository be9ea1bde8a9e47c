/*
 * Builds one screen of interactive widgets, works them through the pointer, renders the result in
 * software and compares single pixels with expected colours. The widget states are asserted before
 * drawing, so a pixel failure after that points to rendering and not to input. The order of the
 * pointer steps matters, because an open dropdown takes clicks meant for other widgets and a held
 * button must stay held until the frame is drawn. Points are given in canvas units, which match
 * the frame's pixels one to one at 1080 x 1920.
 */
#include "UiTestScene.h"

#include "engine/render/IRenderer.h"
#include "engine/render/Renderable.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlContext.h"
#include "engine/render/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace ui_test {
namespace {

// Clips its subtree to its rect, standing in for a viewport mask.
class ClipToRect : public Renderable {
public:
    // The clip pushed here stays in force while the children draw and is popped in
    // RenderAfterChildren. The two calls must stay paired, or the clip would leak to whatever is
    // drawn next.
    void Render(RenderContext& context) override {
        context.Renderer.PushClip(Quad::FromRect(context.World, GetTransform().LocalRect()));
    }
    void RenderAfterChildren(RenderContext& context) override { context.Renderer.PopClip(); }
};

constexpr Color Backdrop{0.12f, 0.13f, 0.18f, 1};
constexpr Color PlayBlue{0.2f, 0.55f, 0.95f, 1};
constexpr Color RowA{0.95f, 0.95f, 0.97f, 1};
constexpr Color RowB{0.80f, 0.84f, 0.92f, 1};

// Source-over blending on an opaque background, hence the fixed alpha of 1. A red of 0.2 at alpha
// 0.5 over 0.12 gives 0.1 + 0.06 = 0.16.
Color Blend(Color top, Color under) {
    return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
            top.b * top.a + under.b * (1 - top.a), 1};
}

class UiInteractiveRender : public UiScene {
protected:
    ::testing::AssertionResult PixelIs(const PixelBuffer& frame, Vector2 at, Color expected) {
        // Canvas y grows upwards and frame rows run downwards, so the row is flipped: y 1510 in a
        // 1920 high frame is row 409.
        int x = static_cast<int>(at.x), y = frame.Height - 1 - static_cast<int>(at.y);
        Rgba8 got = frame.At(x, y);
        auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
        int want[3] = {byte(expected.r), byte(expected.g), byte(expected.b)};
        // Three levels of slack per channel absorb rounding in blending; alpha is not compared.
        if (std::abs(got.r - want[0]) <= 3 && std::abs(got.g - want[1]) <= 3 && std::abs(got.b - want[2]) <= 3)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "pixel at " << at.x << "," << at.y << " is " << int(got.r) << ","
                                             << int(got.g) << "," << int(got.b) << ", expected " << want[0] << ","
                                             << want[1] << "," << want[2];
    }
    SdlContext sdl;
};

TEST_F(UiInteractiveRender, EachWidgetDrawsItsStateAfterRealPointerInput) {
    ASSERT_TRUE(sdl.Ok()) << sdl.Error();
    // Made first, so the widgets added after it are drawn over it.
    GameObject& backdrop = Stretch(*canvasObject, "Backdrop");
    AddImage(backdrop, Backdrop);
    Text& title = AddText(Place(*canvasObject, "Title", {0, 1700, 1080, 140}), "Interactive widgets", 72, Color::White());
    title.SetBold(true);

    Button& play = MakeButton("Play", {290, 1500, 500, 160}, PlayBlue);
    play.Colors.FadeDuration = 0;
    Button& locked = MakeButton("Locked", {290, 1300, 500, 160}, PlayBlue);
    locked.SetInteractable(false);

    Toggle& sound = MakeToggle(*canvasObject, "Sound", {140, 1130, 100, 100});
    AddText(Place(*canvasObject, "Sound Label", {260, 1130, 300, 100}), "Sound", 48, Color::White())
        .SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
    Toggle& music = MakeToggle(*canvasObject, "Music", {600, 1130, 100, 100});
    AddText(Place(*canvasObject, "Music Label", {720, 1130, 300, 100}), "Music", 48, Color::White())
        .SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);

    Slider& volume = MakeSlider("Volume", {140, 1000, 800, 40});

    Dropdown& language = MakeDropdown("Language", {140, 820, 800, 110}, {"English", "Deutsch", "Suomi"});
    language.CaptionText->SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);

    ScrollView& list = MakeScrollView("List", {140, 80, 800, 380}, {800, 1000});
    list.Horizontal = false;
    list.Movement = ScrollView::MovementType::Clamped;
    // Without inertia and with clamped movement, the content stays exactly where the drag leaves
    // it, which the row checks below rely on.
    list.Inertia = false;
    list.Viewport->AddComponent<ClipToRect>();
    for (int i = 0; i < 10; ++i) {
        // Row 0 sits at the top of the 1000 high content, from 900 to 1000, and row 9 at the
        // bottom from 0. Colours alternate so that neighbouring rows can be told apart by one
        // pixel.
        GameObject& row = Place(*list.Content, "Row " + std::to_string(i), {0, 900.f - 100 * i, 800, 100});
        AddImage(row, i % 2 ? RowB : RowA);
        AddText(Stretch(row, "Label"), "Row " + std::to_string(i + 1), 44, Color{0.15f, 0.15f, 0.2f, 1});
    }
    driver.Step();

    // Everything below goes through the pointer, as a player would.
    pointer.Click(*canvas, {190, 1180});             // sound on
    pointer.Click(*canvas, {140 + 0.6f * 800, 1020}); // volume to 0.6
    // This has to come before the dropdown opens, as an open list would take the press.
    pointer.Drag(*canvas, {540, 200}, {540, 400}, 4); // scroll the list up by 150
    pointer.Click(*canvas, {540, 875});              // open the dropdown
    // Items are 110 high below 820, so the second one covers 600 to 710 and its centre is at 655.
    pointer.Click(*canvas, {540, 820 - 165});        // choose "Deutsch"
    pointer.Down(*canvas, {540, 1580});              // hold Play down...
    // Changing the id leaves the first pointer's press without a release, so Play stays pressed
    // while the second pointer clicks elsewhere.
    pointer.PointerId = 1;                           // ...and with another finger
    pointer.Click(*canvas, {540, 875});              // open the dropdown again to show the list
    driver.StepSeconds(0.2);                         // let the release tints fade out

    ASSERT_TRUE(sound.IsOn());
    ASSERT_FALSE(music.IsOn());
    ASSERT_NEAR(volume.Value(), 0.6f, 1e-4);
    ASSERT_EQ(language.Value(), 1);
    ASSERT_TRUE(language.IsExpanded());
    ASSERT_FLOAT_EQ(list.Content->GetTransform().AnchoredPosition().y, 150);
    ASSERT_EQ(play.CurrentState(), Button::SelectionState::Pressed);

    SoftwareRenderer renderer(1080, 1920);
    SceneRenderer().Render(driver.Runtime, renderer, Color::Black());
    PixelBuffer frame = renderer.ReadPixels();
    ASSERT_EQ(frame.Width, 1080);

    const char* dir = std::getenv("TILVARO_SCREENSHOT_DIR");
    std::filesystem::path shot = std::filesystem::path(dir ? dir : ::testing::TempDir()) / "ui_interactive_widgets.png";
    // Saved before the pixel checks, so the picture is there to look at when one of them fails.
    EXPECT_TRUE(renderer.SavePng(shot.string())) << shot;
    RecordProperty("screenshot", shot.string());

    // Ten units in from the button's corner, away from the label in the middle.
    EXPECT_TRUE(PixelIs(frame, {300, 1510}, PlayBlue * play.Colors.Pressed)) << "held: pressed tint";
    // The disabled tint is translucent, so the backdrop shows through and has to be blended into
    // the expected colour.
    EXPECT_TRUE(PixelIs(frame, {300, 1310}, Blend(PlayBlue * locked.Colors.Disabled, Backdrop))) << "not interactable";
    EXPECT_TRUE(PixelIs(frame, {190, 1180}, {0.1f, 0.6f, 0.2f, 1})) << "sound's check mark";
    EXPECT_TRUE(PixelIs(frame, {650, 1180}, {0.85f, 0.85f, 0.85f, 1})) << "music has none";
    // At 0.3 of the 800 wide track, x is 380, left of the value's 620; the next check at 0.9 is x
    // 860, right of it.
    EXPECT_TRUE(PixelIs(frame, {140 + 0.3f * 800, 1005}, {0.95f, 0.6f, 0.1f, 1})) << "fill below the value";
    EXPECT_TRUE(PixelIs(frame, {140 + 0.9f * 800, 1005}, {0.3f, 0.3f, 0.3f, 1})) << "track above it";
    EXPECT_TRUE(PixelIs(frame, {145, 820 - 165}, language.SelectedItemColor)) << "the chosen item is marked";
    EXPECT_TRUE(PixelIs(frame, {145, 820 - 55}, language.ItemColor));
    // The view covers y 80 to 460. Scrolled by 150, y 455 is 155 below the content's top, in index
    // 1, and y 85 is 525 below it, in index 5. Both are odd, hence RowB; labels count from 1.
    EXPECT_TRUE(PixelIs(frame, {145, 455}, RowB)) << "row 2 at the top of the view after scrolling 150";
    EXPECT_TRUE(PixelIs(frame, {145, 85}, RowB)) << "row 6 at its bottom";
    // Without the clip, index 5 would reach down to y 10 and index 1 up to y 510, so both points
    // would show RowB.
    EXPECT_TRUE(PixelIs(frame, {145, 60}, Backdrop)) << "rows below the view are clipped";
    EXPECT_TRUE(PixelIs(frame, {145, 470}, Backdrop)) << "and so are rows above it";
}

} // namespace
} // namespace ui_test
