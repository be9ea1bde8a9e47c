/*
 * Checks how fed pointer and scroll events turn into input state that is read frame by frame.
 * Calls such as PointerDown only queue an event; driver.Step runs a frame, which applies what was
 * queued before it. The event tests therefore feed, step and then read buttons, touches and the
 * frame's event list. The number of steps matters, because the down and up flags and the event
 * list describe a single frame. The last test runs several drivers to check that each runtime has
 * its own state.
 */
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace engine;
using testing_support::FrameDriver;

class InputState : public ::testing::Test {
protected:
    // Looked up through the runtime at each use, since the Input belongs to the runtime and not to
    // the fixture.
    Input& In() { return Input::Of(driver.Runtime); }
    FrameDriver driver;
};

TEST_F(InputState, PressHoldMoveAndReleaseAreSeenInTheFramesThatFollowThem) {
    In().PointerDown({100, 200});
    EXPECT_FALSE(In().GetMouseButton(0)) << "nothing changes before the next frame";

    driver.Step();
    EXPECT_TRUE(In().GetMouseButtonDown(0));
    EXPECT_TRUE(In().GetMouseButton(0));
    EXPECT_FALSE(In().GetMouseButtonUp(0));
    ASSERT_EQ(In().TouchCount(), 1) << "a held mouse button is a touch";
    EXPECT_EQ(In().GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_EQ(In().MousePosition(), (Vector2{100, 200}));

    // A frame without new events clears the down flag but keeps the button held, and the touch
    // turns from Began to Stationary.
    driver.Step();
    EXPECT_FALSE(In().GetMouseButtonDown(0));
    EXPECT_TRUE(In().GetMouseButton(0));
    EXPECT_EQ(In().GetTouch(0).Phase, TouchPhase::Stationary);

    In().PointerMove({130, 160});
    driver.Step();
    EXPECT_EQ(In().GetTouch(0).Phase, TouchPhase::Moved);
    // The delta is the move since the last frame: 130 - 100 = 30 and 160 - 200 = -40.
    EXPECT_EQ(In().GetTouch(0).DeltaPosition, (Vector2{30, -40}));
    EXPECT_EQ(In().MousePosition(), (Vector2{130, 160}));

    In().PointerUp({130, 160});
    driver.Step();
    EXPECT_TRUE(In().GetMouseButtonUp(0));
    EXPECT_FALSE(In().GetMouseButton(0));
    ASSERT_EQ(In().TouchCount(), 1) << "a touch ended this frame is still listed";
    EXPECT_EQ(In().GetTouch(0).Phase, TouchPhase::Ended);

    // The ended touch was listed for one frame, so that polling code could see the release, and is
    // dropped now.
    driver.Step();
    EXPECT_FALSE(In().GetMouseButtonUp(0));
    EXPECT_EQ(In().TouchCount(), 0);
}

TEST_F(InputState, APressAndReleaseInOneFrameAreBothSeen) {
    In().PointerDown({10, 10});
    In().PointerUp({10, 10});
    driver.Step();
    // Both flags are set although the button is not held at the end of the frame. Code that polls
    // only the held state would miss such a tap; the event list keeps both halves in order.
    EXPECT_TRUE(In().GetMouseButtonDown(0));
    EXPECT_TRUE(In().GetMouseButtonUp(0));
    EXPECT_FALSE(In().GetMouseButton(0));
    ASSERT_EQ(In().FrameEvents().size(), 2u);
    EXPECT_EQ(In().FrameEvents()[0].Action, PointerAction::Down);
    EXPECT_EQ(In().FrameEvents()[1].Action, PointerAction::Up);
}

// Feeds a press from inside Update, as a component (or a window event handled mid-frame) would.
class PressFromUpdate : public Component {
public:
    // Starts as true so that the test fails if Update never takes its reading.
    bool SeenSameFrame = true;
    // Limits the feeding to the first Update, so the press seen after the second step can only be
    // the queued one.
    bool Fed = false;

protected:
    void Update() override {
        if (Fed) return;
        Fed = true;
        Input& input = Input::Of(GetRuntime());
        input.PointerDown({5, 5});
        SeenSameFrame = input.GetMouseButtonDown(0);
    }
};

TEST_F(InputState, EventsFedDuringAFrameBelongToTheNextOne) {
    driver.LoadEmptyScene("S");
    auto& feeder = driver.Runtime.Scenes().ActiveScene()->CreateObject("Feeder").AddComponent<PressFromUpdate>();
    // Update runs inside this step and feeds its press too late for the frame; the next step
    // applies it.
    driver.Step();
    ASSERT_TRUE(feeder.Fed);
    EXPECT_FALSE(feeder.SeenSameFrame);
    EXPECT_FALSE(In().GetMouseButton(0));
    driver.Step();
    EXPECT_TRUE(In().GetMouseButtonDown(0));
}

TEST_F(InputState, AFrameNobodyReadKeepsItsStateButNotItsThisFrameFlags) {
    In().PointerDown({1, 1});
    // The first of the two frames applies the press, and the second has no events and clears the
    // down flag.
    driver.Step(2);
    EXPECT_TRUE(In().GetMouseButton(0));
    EXPECT_FALSE(In().GetMouseButtonDown(0)) << "the press belonged to the frame before";
    EXPECT_TRUE(In().FrameEvents().empty());
}

TEST_F(InputState, FingersAreTouchesInPressOrderAndAHoveringMouseIsNot) {
    In().PointerMove({50, 50});
    driver.Step();
    EXPECT_EQ(In().TouchCount(), 0);
    EXPECT_EQ(In().MousePosition(), (Vector2{50, 50}));

    // The higher finger id is pressed first, so a list sorted by id would fail the checks below.
    In().PointerDown({300, 300}, 4);
    In().PointerDown({100, 100}, 1);
    driver.Step();
    ASSERT_EQ(In().TouchCount(), 2);
    EXPECT_EQ(In().GetTouch(0).FingerId, 4);
    EXPECT_EQ(In().GetTouch(1).FingerId, 1);

    In().PointerUp({300, 300}, 4);
    driver.Step();
    EXPECT_TRUE(In().GetMouseButton(0)) << "finger 1 is still down";
    // Finger 4 is still listed as ended in the frame of its release. Only after one more step does
    // finger 1 move up to index 0.
    driver.Step();
    ASSERT_EQ(In().TouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).FingerId, 1);
    EXPECT_EQ(In().GetTouch(5).FingerId, 0) << "out of range gives an empty touch";
}

TEST_F(InputState, StrayReleasesAreIgnoredAndARepeatedPressIsAMove) {
    In().PointerUp({1, 1});
    driver.Step();
    EXPECT_FALSE(In().GetMouseButtonUp(0));
    EXPECT_TRUE(In().FrameEvents().empty());

    In().PointerDown({1, 1});
    driver.Step();
    // The pointer is already held, so this counts as a move from (1, 1) to (9, 1): a delta of 8
    // and no second down flag.
    In().PointerDown({9, 1});
    driver.Step();
    EXPECT_FALSE(In().GetMouseButtonDown(0));
    ASSERT_EQ(In().FrameEvents().size(), 1u);
    EXPECT_EQ(In().FrameEvents()[0].Action, PointerAction::Move);
    EXPECT_EQ(In().GetTouch(0).DeltaPosition, (Vector2{8, 0}));
}

TEST_F(InputState, CancelAllEndsEveryHeldPointerIncludingOnesNotYetApplied) {
    In().PointerDown({1, 1}, 0);
    driver.Step();
    // This press is still queued while pointer 0 is already held. The cancel has to cover both, or
    // pointer 1 would become held in the next frame with no release to follow.
    In().PointerDown({2, 2}, 1);
    In().CancelAll();
    driver.Step();
    EXPECT_FALSE(In().AnyPointerHeld());
    ASSERT_EQ(In().TouchCount(), 2);
    EXPECT_EQ(In().GetTouch(0).Phase, TouchPhase::Canceled);
    EXPECT_EQ(In().GetTouch(1).Phase, TouchPhase::Canceled);
}

TEST_F(InputState, ScrollIsSummedOverTheFrame) {
    In().Scroll({0, 1});
    In().Scroll({0, 2});
    driver.Step();
    // Scroll amounts fed before one step add up, 1 + 2 = 3, and a frame without scrolling reads
    // zero again.
    EXPECT_EQ(In().MouseScrollDelta(), (Vector2{0, 3}));
    driver.Step();
    EXPECT_EQ(In().MouseScrollDelta(), (Vector2{0, 0}));
}

// Screen is the output size in pixels, while Window is a point in a window of WindowSize, measured
// downwards from the top.
struct WindowCase {
    Vector2 Screen, Window, WindowSize, Expected;
};

TEST_F(InputState, WindowCoordinatesFlipToYUpAndScaleToTheOutput) {
    // The point is scaled first and then flipped. For (100, 400) in a 540 by 960 window the scale
    // is 2, giving (200, 800), and y becomes 1920 - 800 = 1120.
    const WindowCase cases[] = {
        {{1080, 1920}, {0, 0}, {1080, 1920}, {0, 1920}},
        {{1080, 1920}, {540, 1920}, {1080, 1920}, {540, 0}},
        {{1080, 1920}, {100, 400}, {540, 960}, {200, 1120}}, // a high-density output twice the window
        {{1080, 1920}, {10, 20}, {0, 0}, {10, 1900}},        // no window size: pixels as they are
    };
    for (const WindowCase& c : cases) {
        In().SetScreenSize(c.Screen);
        EXPECT_EQ(In().WindowToScreen(c.Window, c.WindowSize), c.Expected) << c.Window.x << "," << c.Window.y;
    }
    // Normalized y also runs downwards: 0.25 * 1080 = 270 and (1 - 0.75) * 1920 = 480, with the
    // screen size left by the last row.
    EXPECT_EQ(In().NormalizedToScreen({0.25f, 0.75f}), (Vector2{270, 480}));
}

TEST(InputRuntimes, EachRuntimeHasItsOwnInputAndANewRuntimeStartsClean) {
    // Held by pointer so that this runtime can be destroyed in mid-test while the other one lives
    // on.
    auto first = std::make_unique<FrameDriver>();
    FrameDriver other;
    Input::Of(first->Runtime).PointerDown({1, 1});
    first->Step();
    other.Step();
    EXPECT_TRUE(Input::Of(first->Runtime).GetMouseButton(0));
    EXPECT_FALSE(Input::Of(other.Runtime).GetMouseButton(0));

    first.reset();
    auto second = std::make_unique<FrameDriver>(); // may well reuse the address
    second->Step();
    // State that outlived the first runtime and was found again by its address would show up here
    // as a held button.
    EXPECT_FALSE(Input::Of(second->Runtime).GetMouseButton(0));
    // The second runtime was both made and stepped last, after the one that is still alive.
    EXPECT_EQ(Input::Current(), &Input::Of(second->Runtime));
}

} // namespace
