/*
 * Drives a scroll view with a simulated pointer, mouse wheel and frame clock, then compares where
 * its content ends up. A test builds a list or a strip, drags or scrolls on the canvas, steps
 * frames and reads the content's offset, normalised position or velocity. Clamped, elastic and
 * inertial movement are covered, along with change events and taps on buttons inside the content.
 * The expected numbers follow from the view's fixed 600 by 1000 size and the content size a test
 * picks.
 */
#include "UiTestScene.h"

#include <cmath>

namespace ui_test {
namespace {

// A 600 x 1000 view at (240, 400) whose content starts at its top-left corner.
class UiInteractiveScrollView : public UiScene {
protected:
    // Content as wide as the view leaves only height to scroll. A contentHeight of 3000 hides 3000
    // - 1000 = 2000 units, the span that normalised positions 0 to 1 cover.
    ScrollView& Vertical(float contentHeight, ScrollView::MovementType movement, bool inertia) {
        ScrollView& view = MakeScrollView("List", {240, 400, 600, 1000}, {600, contentHeight});
        view.Horizontal = false;
        view.Movement = movement;
        view.Inertia = inertia;
        return view;
    }
    // A width of 2600 hides 2600 - 600 = 2000 units, the same divisor as for the 3000-unit list.
    ScrollView& Sideways(float contentWidth, ScrollView::MovementType movement) {
        ScrollView& view = MakeScrollView("Strip", {240, 400, 600, 1000}, {contentWidth, 1000});
        view.Vertical = false;
        view.Movement = movement;
        view.Inertia = false;
        return view;
    }
    // Zero while the content's top lines up with the view's, growing as the content moves up,
    // negative when it is pulled down past the top.
    static float ContentY(ScrollView& view) { return view.Content->GetTransform().AnchoredPosition().y; }
};

// Start and Expected are normalised positions: 1 is the top or the right end, 0 the bottom or the
// left. FingerMove is the whole pointer travel, of which a three-step drag counts two thirds.
struct ClampCase {
    float Start;
    Vector2 FingerMove;
    float Expected;
};

// A drag moves the content by the pointer's travel after the drag began, so the
// first of the three steps (the one that crosses the threshold) does not count.
TEST_F(UiInteractiveScrollView, ClampedContentStopsAtBothEnds) {
    const ClampCase vertical[] = {
        {1, {0, -300}, 1},      // pulled down past the top
        {1, {0, 300}, 0.9f},    // 200 of 2000 hidden units towards the bottom
        {0, {0, 300}, 0},       // pushed up past the bottom
        {0, {0, -300}, 0.1f},
        {1, {0, 6000}, 0},      // flung all the way: stops at the bottom
        {0.5f, {0, -6000}, 1},
    };
    ScrollView& list = Vertical(3000, ScrollView::MovementType::Clamped, false);
    for (const ClampCase& c : vertical) {
        list.SetVerticalNormalizedPosition(c.Start);
        pointer.Drag(*canvas, {540, 900}, Vector2{540, 900} + c.FingerMove, 3);
        driver.Step();
        EXPECT_NEAR(list.VerticalNormalizedPosition(), c.Expected, 1e-4) << c.Start << " by " << c.FingerMove.y;
    }

    const ClampCase sideways[] = {
        {0, {300, 0}, 0},       // pulled right past the left edge
        {0, {-300, 0}, 0.1f},
        {1, {-300, 0}, 1},
        {1, {300, 0}, 0.9f},
    };
    // Both views cover the same rectangle, so the list is switched off to leave the strip alone
    // under the pointer.
    list.GetGameObject().SetActive(false);
    ScrollView& strip = Sideways(2600, ScrollView::MovementType::Clamped);
    for (const ClampCase& c : sideways) {
        strip.SetHorizontalNormalizedPosition(c.Start);
        pointer.Drag(*canvas, {540, 900}, Vector2{540, 900} + c.FingerMove, 3);
        driver.Step();
        EXPECT_NEAR(strip.HorizontalNormalizedPosition(), c.Expected, 1e-4) << c.Start << " by " << c.FingerMove.x;
        EXPECT_FLOAT_EQ(strip.Content->GetTransform().AnchoredPosition().y, 0) << "the other axis stays put";
    }
}

TEST_F(UiInteractiveScrollView, ContentSmallerThanTheViewCannotBeClampedAway) {
    ScrollView& list = Vertical(400, ScrollView::MovementType::Clamped, true);
    // With 400 units of content in a 1000-unit view nothing is hidden. The 30 frames after each
    // release give inertia time to show if any were kept.
    pointer.Drag(*canvas, {540, 900}, {540, 1300}, 4);
    driver.Step(30);
    EXPECT_FLOAT_EQ(ContentY(list), 0);
    pointer.Drag(*canvas, {540, 1300}, {540, 900}, 4);
    driver.Step(30);
    EXPECT_FLOAT_EQ(ContentY(list), 0);
}

TEST_F(UiInteractiveScrollView, ElasticContentIsPulledPastAnEdgeAndSpringsBack) {
    ScrollView& list = Vertical(3000, ScrollView::MovementType::Elastic, false);
    pointer.Down(*canvas, {540, 900});
    // Four moves of 100 take the finger 400 units down; without the first, which only starts the
    // drag, 300 count.
    for (int i = 1; i <= 4; ++i) pointer.Move(*canvas, {540, 900.f - 100 * i});
    float pulled = -ContentY(list);
    EXPECT_GT(pulled, 0) << "the content followed past the top";
    EXPECT_LT(pulled, 300) << "but less than the finger went";
    EXPECT_GT(list.VerticalNormalizedPosition(), 1);

    pointer.Up(*canvas, {540, 500});
    driver.Step();
    EXPECT_LT(-ContentY(list), pulled) << "released, it springs back";
    driver.StepSeconds(1);
    EXPECT_NEAR(ContentY(list), 0, 1e-3);
    EXPECT_EQ(list.Velocity(), (Vector2{0, 0}));
    int changes = 0;
    // Added only now, so that changes raised by the drag and the spring are not counted.
    list.OnValueChanged.Add([&](Vector2) { ++changes; });
    driver.Step(10);
    EXPECT_EQ(changes, 0) << "settled on the edge, it stays still";
}

TEST_F(UiInteractiveScrollView, AfterAFlingTheContentCoastsAndSlowsAtTheDecelerationRate) {
    ScrollView& list = Vertical(40000, ScrollView::MovementType::Clamped, true);
    // 39000 units are hidden, so starting halfway leaves 19500 on either side for the content to
    // coast through.
    list.SetVerticalNormalizedPosition(0.5f);
    pointer.Drag(*canvas, {540, 500}, {540, 900}, 4);
    float v0 = list.Velocity().y;
    EXPECT_GT(v0, 1000) << "a quick upward drag leaves an upward speed";

    float last = ContentY(list), previousStep = 1e9f;
    for (int frame = 0; frame < 5; ++frame) {
        driver.Step();
        float step = ContentY(list) - last;
        EXPECT_GT(step, 0) << frame;
        EXPECT_LT(step, previousStep) << frame;
        previousStep = step;
        last = ContentY(list);
    }
    // Sixty frames make one second on the driver's clock, so the ratio of the two speeds is the
    // rate itself, whatever the starting speed was.
    float before = list.Velocity().y;
    driver.Step(60);
    EXPECT_NEAR(list.Velocity().y / before, list.DecelerationRate, 0.01) << "a second leaves that share of the speed";
    driver.StepSeconds(6);
    EXPECT_EQ(list.Velocity().y, 0);
    float stopped = ContentY(list);
    driver.Step(10);
    EXPECT_EQ(ContentY(list), stopped);
}

TEST_F(UiInteractiveScrollView, WithoutInertiaTheContentStopsOnRelease) {
    ScrollView& list = Vertical(40000, ScrollView::MovementType::Clamped, false);
    list.SetVerticalNormalizedPosition(0.5f);
    pointer.Drag(*canvas, {540, 500}, {540, 900}, 4);
    float released = ContentY(list);
    driver.Step(10);
    EXPECT_EQ(ContentY(list), released);
}

TEST_F(UiInteractiveScrollView, InertiaMeetingAnEdgeStopsThere) {
    ScrollView& list = Vertical(3000, ScrollView::MovementType::Clamped, true);
    // 0.2 of 2000 hidden units leaves 400 to the bottom. The drag's two moves of 100 count once,
    // so inertia has to carry the content the other 300 into the edge.
    list.SetVerticalNormalizedPosition(0.2f);
    pointer.Drag(*canvas, {540, 500}, {540, 700}, 2);
    driver.StepSeconds(3);
    EXPECT_FLOAT_EQ(list.VerticalNormalizedPosition(), 0);
    EXPECT_EQ(list.Velocity().y, 0);
}

TEST_F(UiInteractiveScrollView, NormalisedPositionsReadAndWriteTheContentPlace) {
    ScrollView& list = Vertical(3000, ScrollView::MovementType::Elastic, true);
    std::vector<Vector2> seen;
    list.OnValueChanged.Add([&](Vector2 v) { seen.push_back(v); });
    EXPECT_FLOAT_EQ(list.VerticalNormalizedPosition(), 1) << "content starts with its top in view";
    list.SetVerticalNormalizedPosition(0.25f);
    // A quarter from the bottom means (1 - 0.25) * 2000 = 1500 units have gone past the view's
    // top.
    EXPECT_FLOAT_EQ(ContentY(list), 1500);
    EXPECT_FLOAT_EQ(list.VerticalNormalizedPosition(), 0.25f);
    driver.Step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen[0].y, 0.25f);
    driver.Step();
    EXPECT_EQ(seen.size(), 1u) << "nothing moved, nothing raised";

    Rect view = list.ViewBounds(), content = list.ContentBounds();
    EXPECT_FLOAT_EQ(view.height, 1000);
    EXPECT_FLOAT_EQ(content.height, 3000);
    EXPECT_FLOAT_EQ(content.YMax(), view.YMax() + 1500);
}

TEST_F(UiInteractiveScrollView, ContentButtonsClickWhenTappedAndOnlyWhereTheyShow) {
    ScrollView& list = Vertical(3000, ScrollView::MovementType::Clamped, false);
    int topClicks = 0, hiddenClicks = 0;
    // The counter is captured by reference, so it must outlive the button's clicks. y is measured
    // from the content's bottom edge.
    auto addButton = [&](const std::string& name, float y, int& counter) {
        GameObject& object = Place(*list.Content, name, {0, y, 600, 200});
        AddImage(object, Color::White());
        object.AddComponent<Button>().OnClick.Add([&counter] { ++counter; });
    };
    addButton("Top", 2800, topClicks);   // content's top 200 units: in view
    addButton("Hidden", 1500, hiddenClicks); // 1300 below the content's top: under the view's lower edge
    // The view's top edge is at 400 + 1000 = 1400, so Top spans 1200 to 1400 and is hit in its
    // middle.
    pointer.Click(*canvas, {540, 1300});
    EXPECT_EQ(topClicks, 1);
    pointer.Click(*canvas, {540, 200}); // where Hidden lies, below the viewport
    EXPECT_EQ(hiddenClicks, 0);

    pointer.Drag(*canvas, {540, 1300}, {540, 1500}, 4);
    EXPECT_EQ(topClicks, 1) << "a drag from a button scrolls instead of clicking";
    // Four moves of 50 with the first not counted give 150, even though the finger ends above the
    // view's upper edge at 1400.
    EXPECT_FLOAT_EQ(ContentY(list), 150);
}

TEST_F(UiInteractiveScrollView, TheWheelScrollsTheViewUnderTheMouse) {
    ScrollView& list = Vertical(3000, ScrollView::MovementType::Clamped, false);
    pointer.PointerId = Input::MousePointerId;
    // A scroll carries no position, so the mouse has to be placed over the view first.
    pointer.Move(*canvas, {540, 900});
    pointer.Input().Scroll({0, 1}); // away from the user: towards the top, which is already shown
    driver.Step();
    EXPECT_FLOAT_EQ(ContentY(list), 0);
    pointer.Input().Scroll({0, -2});
    driver.Step();
    EXPECT_FLOAT_EQ(ContentY(list), 2 * list.ScrollSensitivity);
}

} // namespace
} // namespace ui_test
