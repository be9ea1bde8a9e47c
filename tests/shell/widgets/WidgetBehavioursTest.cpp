/*
 * Runs small widgets frame by frame and checks them at exact times: moves along a curve, zooming,
 * spinning, one-shot callbacks, objects kept through a scene load, screen adaptation, tips and a
 * currency label. Widgets that read their fields on waking are put on an inactive object, filled
 * in and then activated, so that order matters in each such test. The currency tests also use
 * process-wide state, the preferences and the balance event, which their fixture resets before and
 * after.
 */
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "foundation/profile/CurrencyManager.h"
#include "foundation/utils/MathUtils.h"
#include "shell/widgets/AnimationCallbackHelper.h"
#include "shell/widgets/CanvasSafeAreaHandler.h"
#include "shell/widgets/CanvasScaleHandler.h"
#include "shell/widgets/Corvend/KeepAcrossScenes.h"
#include "shell/widgets/CurrencyDisplay.h"
#include "shell/widgets/Darvost/Common/KeepAcrossScenes.h"
#include "shell/widgets/KeepAcrossScenes.h"
#include "shell/widgets/MoveObjectRandomBezier.h"
#include "shell/widgets/RotateSelf.h"
#include "shell/widgets/SelfRotate.h"
#include "shell/widgets/TipView.h"
#include "shell/widgets/ZoomAnim.h"
#include "support/FrameDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Frames of 1/64 s, so times add up exactly.
constexpr engine::Ticks Frame = 15625;
// 64 frames of 15625 ticks make 1,000,000 ticks, one second. Halves and quarters are whole frames,
// 32 and 16, but a third is cut to 21, so use it only where the exact time does not matter.
constexpr int PerSecond = 64;

// The aliases further down give this one fixture several suite names, so each widget's tests are
// reported as their own group.
class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() { scene = &driver.LoadEmptyScene("Widgets"); }

    // An object whose components wake when it is activated, after the test set their fields.
    engine::GameObject& Inactive(const std::string& name) {
        engine::GameObject& object = scene->CreateObject(name);
        object.SetActive(false);
        return object;
    }

    testing_support::FrameDriver driver{Frame};
    engine::Scene* scene = nullptr;
};

// Checks each axis on its own, so one failure still reports the others. A tolerance of 0 asks for
// the exact value.
void ExpectNear(engine::Vector3 got, engine::Vector3 want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

using MoveBezierTest = WidgetTest;

TEST_F(MoveBezierTest, FollowsTheCurveThroughASeededControlPointAndLandsOnTheEnd) {
    engine::GameObject& piece = scene->CreateObject("Piece");
    auto& mover = piece.AddComponent<MoveObjectRandomBezier>();
    // Two generators with one seed give the same numbers, so `replay` can foretell the control
    // point that the mover draws from `random`.
    engine::Random random(7), replay(7);
    mover.SetRandom(&random);
    const engine::Vector3 start{0, 0, 0}, end{400, 300, 0};
    // Values in braces are evaluated from left to right, so the draws come as x, y, z. The mover
    // must draw in that order from the same ranges, here x from -50 to 450 and y from 0 to 300;
    // another order would give another curve.
    const engine::Vector3 control{replay.Range(start.x - 50, end.x + 50), replay.Range(start.y, end.y),
                                  replay.Range(start.z, end.z)};
    int completions = 0;
    mover.Move(start, end, 1, [&] { ++completions; });
    // Move itself puts the piece on the start, before any frame has run.
    ExpectNear(piece.GetTransform().Position(), start);

    driver.Step(PerSecond / 2);
    ExpectNear(piece.GetTransform().Position(), MathUtils::CalculateQuadraticBezierPoint(0.5f, start, control, end));
    // 32 + 31 = 63 frames, one short of the full second, so the callback must not have run yet.
    driver.Step(PerSecond / 2 - 1);
    EXPECT_EQ(completions, 0);
    driver.Step();
    EXPECT_EQ(completions, 1);
    // Compared without tolerance: the last frame has to set the end point itself and not a value
    // close to it on the curve.
    ExpectNear(piece.GetTransform().Position(), end, 0);
    driver.Step(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(MoveBezierTest, ANewMoveStopsTheRunningOneAndZeroDurationLandsAtOnce) {
    engine::GameObject& piece = scene->CreateObject("Piece");
    auto& mover = piece.AddComponent<MoveObjectRandomBezier>();
    engine::Random random(3);
    mover.SetRandom(&random);
    std::vector<std::string> done;
    mover.Move({0, 0, 0}, {500, 500, 0}, 1, [&] { done.push_back("first"); });
    driver.Step(10);
    // Replaces the first move after 10 of its 64 frames. The first callback is dropped and not run
    // early, as the list below holds only "second".
    mover.Move({-100, -100, 0}, {-300, 0, 0}, 0.5f, [&] { done.push_back("second"); });
    ExpectNear(piece.GetTransform().Position(), {-100, -100, 0});
    driver.Step(PerSecond);
    EXPECT_EQ(done, std::vector<std::string>{"second"});
    ExpectNear(piece.GetTransform().Position(), {-300, 0, 0}, 0);

    for (float duration : {0.f, -1.f}) {
        // With a duration of zero or less there is no frame to wait for: position and callback are
        // both done before Move returns.
        mover.Move({0, 0, 0}, {12, 34, 0}, duration, [&] { done.push_back("instant"); });
        ExpectNear(piece.GetTransform().Position(), {12, 34, 0}, 0);
    }
    EXPECT_EQ(done, (std::vector<std::string>{"second", "instant", "instant"}));
}

using ZoomAnimTest = WidgetTest;

TEST_F(ZoomAnimTest, LoopsThereAndBackWhileEnabledAndRestartsFromTheStart) {
    engine::GameObject& badge = Inactive("Badge");
    auto& zoom = badge.AddComponent<ZoomAnim>();
    zoom._scaleFrom = 1;
    zoom._scaleTo = 2;
    zoom._duration = 0.5f;
    // A scale unlike both ends, so the check after activation proves that enabling writes the
    // start scale.
    badge.GetTransform().SetLocalScale({5, 5, 5});
    badge.SetActive(true);
    EXPECT_FLOAT_EQ(badge.GetTransform().LocalScale().x, 1) << "set to the start scale when enabled";
    // 32 frames are the whole duration of 0.5 s, one way. The next 32 bring the scale back to 1,
    // so a full loop takes one second.
    driver.Step(PerSecond / 2);
    EXPECT_NEAR(badge.GetTransform().LocalScale().x, 2, 1e-3);
    driver.Step(PerSecond / 2);
    EXPECT_NEAR(badge.GetTransform().LocalScale().x, 1, 1e-3);
    // Goes a quarter of a second into the next way up, so the zoom is stopped between its two
    // ends.
    driver.Step(PerSecond / 4);
    float beforeDisable = badge.GetTransform().LocalScale().x;
    zoom.SetEnabled(false);
    driver.Step(PerSecond / 4);
    EXPECT_FLOAT_EQ(badge.GetTransform().LocalScale().x, beforeDisable) << "disabling stops the zoom";
    zoom.SetEnabled(true);
    EXPECT_FLOAT_EQ(badge.GetTransform().LocalScale().x, 1);
    // Reaching 2 after a full 0.5 s shows that the zoom began again at 1; resumed from the middle,
    // it would have turned back by now.
    driver.Step(PerSecond / 2);
    EXPECT_NEAR(badge.GetTransform().LocalScale().x, 2, 1e-3);
}

TEST_F(ZoomAnimTest, DefaultsChangeNothingVisible) {
    engine::GameObject& badge = scene->CreateObject("Badge");
    badge.AddComponent<ZoomAnim>();
    // Looks at three different moments, as a loop between two unlike scales could be at 1 in any
    // single one.
    for (int i = 0; i < 3; ++i) {
        driver.Step(PerSecond / 3);
        ExpectNear(badge.GetTransform().LocalScale(), {1, 1, 1}, 0);
    }
}

TEST(AnimationCallbackHelperTest, RunsTheCallbackOnceAndKeepsOneSetFromInsideIt) {
    testing_support::FrameDriver driver;
    auto& helper = driver.LoadEmptyScene().CreateObject("Anim").AddComponent<AnimationCallbackHelper>();
    helper.InvokeCallback(); // nothing set: nothing happens
    std::vector<int> calls;
    helper.SetCallback([&] {
        calls.push_back(1);
        // Set while the first callback is still running. The helper must take the callback out of
        // its slot before calling it: emptying the slot afterwards would wipe this new one, and
        // overwriting it in place would destroy the running lambda. The third call finds an empty
        // slot.
        helper.SetCallback([&] { calls.push_back(2); });
    });
    helper.InvokeCallback();
    helper.InvokeCallback();
    helper.InvokeCallback();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

using SpinnerTest = WidgetTest;

TEST_F(SpinnerTest, TurnAtTheirSpeedOnlyWhileEnabled) {
    struct Case {
        const char* name;
        // Adds the spinner and returns it as a plain Component, so the loop can switch it on and
        // off without knowing its type.
        std::function<engine::Component&(engine::GameObject&)> add;
        engine::Vector3 degreesPerSecond;
    };
    const Case cases[] = {
        {"RotateSelf defaults", [](engine::GameObject& o) -> engine::Component& { return o.AddComponent<RotateSelf>(); },
         {0, 0, -50}},
        {"RotateSelf with a zero direction",
         [](engine::GameObject& o) -> engine::Component& {
             auto& spinner = o.AddComponent<RotateSelf>();
             spinner.direction = {0, 0, 0}; // made (0, 0, -1) when it starts
             return spinner;
         },
         {0, 0, -50}},
        {"RotateSelf about x",
         [](engine::GameObject& o) -> engine::Component& {
             auto& spinner = o.AddComponent<RotateSelf>();
             spinner.direction = {1, 0, 0};
             spinner.speed = 32;
             return spinner;
         },
         {32, 0, 0}},
        {"SelfRotate", [](engine::GameObject& o) -> engine::Component& { return o.AddComponent<SelfRotate>(); },
         {0, 0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& object = Inactive(c.name);
        engine::Component& spinner = c.add(object);
        object.SetActive(true);
        driver.Step(); // wakes, starts, and turns once per frame from here on
        engine::Vector3 start = object.GetTransform().LocalEulerAngles();
        // 64 frames are exactly one second, so the difference in angle is the speed itself, such
        // as -50 about z for the defaults.
        driver.Step(PerSecond);
        ExpectNear(object.GetTransform().LocalEulerAngles() - start, c.degreesPerSecond);

        spinner.SetEnabled(false);
        engine::Vector3 stopped = object.GetTransform().LocalEulerAngles();
        driver.Step(PerSecond / 2);
        ExpectNear(object.GetTransform().LocalEulerAngles(), stopped, 0);

        // Off and on again within one frame still turns at the single rate.
        spinner.SetEnabled(true);
        spinner.SetEnabled(false);
        // If each enabling began another turning loop without ending the one before, the defaults
        // would turn by -100 in the next second and not by -50.
        spinner.SetEnabled(true);
        engine::Vector3 resumed = object.GetTransform().LocalEulerAngles();
        driver.Step(PerSecond);
        ExpectNear(object.GetTransform().LocalEulerAngles() - resumed, c.degreesPerSecond);
    }
}

using KeepAcrossScenesTest = WidgetTest;

TEST_F(KeepAcrossScenesTest, EveryCopyKeepsItsRootObjectThroughASceneLoad) {
    struct Case {
        const char* name;
        std::function<void(engine::GameObject&)> add;
    };
    const Case cases[] = {
        {"global", [](engine::GameObject& o) { o.AddComponent<KeepAcrossScenes>(); }},
        {"Darvost", [](engine::GameObject& o) { o.AddComponent<Darvost::Common::KeepAcrossScenes>(); }},
        {"Corvend", [](engine::GameObject& o) { o.AddComponent<Corvend::KeepAcrossScenes>(); }},
    };
    // One empty scene serves all three cases; loading it again each time still replaces the scene
    // that is active.
    driver.Runtime.Scenes().Register("Next", [](engine::Scene&) {}, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken from the active scene each time, because the first load replaces the one in
        // `scene`. The object has no parent, so it is a root.
        engine::GameObject& kept = driver.Runtime.Scenes().ActiveScene()->CreateObject(c.name);
        c.add(kept);
        // A weak handle turns false once its object is destroyed, so both can be tested after the
        // load without touching a dead object. The plain object shows that the load really clears
        // the old scene.
        engine::Weak<engine::GameObject> keptHandle(&kept);
        engine::Weak<engine::GameObject> plain(&driver.Runtime.Scenes().ActiveScene()->CreateObject("Plain"));
        driver.Runtime.Scenes().LoadScene("Next");
        driver.Step(2);
        EXPECT_TRUE(keptHandle);
        EXPECT_FALSE(plain);
    }
}

using ScreenAdapterTest = WidgetTest;

TEST_F(ScreenAdapterTest, SafeAreaOffsetsApplyOnlyWithAGapAtTheTop) {
    struct Case {
        const char* name;
        std::optional<engine::Rect> safeArea;
        bool applied;
    };
    // The top of the safe area is y + height. 0 + 1800 leaves a gap of 120 below the screen's
    // 1920, so the offsets apply; 100 + 1820 reaches 1920 and leaves none. No rectangle stands for
    // the whole screen.
    const Case cases[] = {
        {"notch at the top", engine::Rect{0, 0, 1080, 1800}, true},
        {"gap only at the bottom", engine::Rect{0, 100, 1080, 1820}, false},
        {"whole screen", std::nullopt, false},
    };
    engine::Input::Of(driver.Runtime).SetScreenSize({1080, 1920});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SafeArea::SetScreenSafeArea(driver.Runtime, c.safeArea);
        engine::GameObject& panel = Inactive(c.name);
        engine::Transform& t = panel.GetTransform();
        t.SetAnchors({0, 0}, {1, 1});
        t.SetSizeDelta({0, 0});
        t.SetAnchoredPosition({0, 0});
        auto& handler = panel.AddComponent<CanvasSafeAreaHandler>();
        handler.offsetMin = {10, 0};
        handler.offsetMax = {-10, -120};
        // The handler does its work during activation, as no frame runs before the checks. The
        // safe area, anchors and offsets must all be set by now.
        panel.SetActive(true);
        // Offsets are the corners relative to the anchors.
        engine::Vector2 min = t.AnchoredPosition() - t.SizeDelta().Scale(t.Pivot());
        engine::Vector2 max = t.AnchoredPosition() + t.SizeDelta().Scale(engine::Vector2::One() - t.Pivot());
        if (c.applied) {
            EXPECT_EQ(min, handler.offsetMin);
            EXPECT_EQ(max, handler.offsetMax);
        } else {
            EXPECT_EQ(min, engine::Vector2::Zero());
            EXPECT_EQ(max, engine::Vector2::Zero());
        }
    }
    engine::SafeArea::SetScreenSafeArea(driver.Runtime, std::nullopt);
}

TEST_F(ScreenAdapterTest, ScaleModeFollowsTheScreenAspect) {
    struct Case {
        engine::Vector2 screen;
        float match;
    };
    // Long side over short side is about 1.78, 2.16 and 1.78 for the screens that give 0.5, and
    // about 1.67 and 1.33 for those that give 1. The third is the first one turned on its side,
    // with the same result.
    const Case cases[] = {
        {{1080, 1920}, 0.5f}, {{1242, 2688}, 0.5f}, {{1920, 1080}, 0.5f}, {{1080, 1800}, 1.f}, {{1536, 2048}, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        engine::Input::Of(driver.Runtime).SetScreenSize(c.screen);
        engine::GameObject& root = Inactive("Canvas");
        auto& canvas = root.AddComponent<engine::Canvas>();
        // Neither of the expected results, so a handler that left the canvas alone would fail in
        // every case.
        canvas.SetMatch(0.25f);
        root.AddComponent<CanvasScaleHandler>();
        root.SetActive(true);
        EXPECT_FLOAT_EQ(canvas.Match(), c.match);
    }
}

using TipViewTest = WidgetTest;

TEST_F(TipViewTest, PlacesTheTipWithoutOpeningItAndHidesItAfterItsTime) {
    engine::GameObject& tip = Inactive("Tip");
    engine::GameObject& content = tip.CreateChild("Content");
    auto& label = content.AddComponent<engine::Text>();
    auto& view = tip.AddComponent<TipView>();
    view.tipContent = &content;
    view.txtTip = &label;

    // Works on an inactive tip. The second argument goes to both anchors and the pivot, so {0, 1}
    // pins the content's top left corner to the parent's, and the first argument is the offset
    // from there.
    view.ShowTipAtPosition({120, -40}, {0, 1}, "Drag a shape here");
    EXPECT_FALSE(tip.ActiveSelf()) << "showing does not open the tip";
    engine::Transform& t = content.GetTransform();
    EXPECT_EQ(t.AnchorMin(), (engine::Vector2{0, 1}));
    EXPECT_EQ(t.AnchorMax(), (engine::Vector2{0, 1}));
    EXPECT_EQ(t.Pivot(), (engine::Vector2{0, 1}));
    EXPECT_EQ(t.AnchoredPosition(), (engine::Vector2{120, -40}));
    EXPECT_EQ(label.GetText(), "Drag a shape here");

    tip.SetActive(true);
    view.ShowTipAtPosition({0, 0}, {0.5f, 0.5f}, "Timed", 1);
    // 63 frames, just short of the one second asked for; the next frame closes the tip.
    driver.Step(PerSecond - 1);
    EXPECT_TRUE(tip.ActiveSelf());
    driver.Step();
    EXPECT_FALSE(tip.ActiveSelf());

    // A new show calls off the pending hide of the one before.
    tip.SetActive(true);
    view.ShowTipAtPosition({0, 0}, {0.5f, 0.5f}, "First", 0.5f);
    driver.Step(PerSecond / 4);
    // Comes at frame 16, when the first hide is due at frame 32. It has no time of its own, so the
    // tip must still be open 64 frames later.
    view.ShowTipAtPosition({0, 0}, {0.5f, 0.5f}, "Second");
    driver.Step(PerSecond);
    EXPECT_TRUE(tip.ActiveSelf());
    view.HideTip();
    EXPECT_FALSE(tip.ActiveSelf());
}

// The gems balance in a fresh preferences file.
class CurrencyDisplayTest : public WidgetTest {
protected:
    // The preferences are one shared instance, so they are pointed at the temporary folder and
    // emptied before a test writes its balance.
    CurrencyDisplayTest() {
        engine::Preferences::Open(folder / "prefs.json");
        engine::Preferences::Instance().DeleteAll();
    }
    // Runs before `folder` and the scene are torn down. The event is static and outlives the test,
    // so listeners left on it would be called by the next one.
    ~CurrencyDisplayTest() override {
        Corvend::CurrencyManager::OnCurrencyUpdated.Clear();
        engine::Preferences::Instance().DeleteAll();
    }

    testing_support::TempFolder folder{"tilvaro-currency-display"};
};

TEST_F(CurrencyDisplayTest, CountsUpToTheNewBalanceInTenSteps) {
    // Has to be stored before the holder is activated, since the label is filled from it during
    // activation.
    engine::Preferences::Instance().SetInt("currentBalance", 100);
    engine::GameObject& holder = Inactive("Gems");
    auto& label = holder.AddComponent<engine::Text>();
    auto& display = holder.AddComponent<CurrencyDisplay>();
    display.txtGemsBalance = &label;
    holder.SetActive(true);
    EXPECT_EQ(label.GetText(), "100");
    driver.Step();

    // Keeps each text once, when it changes, so the list shows the steps of the count whatever
    // number of frames each one lasts.
    std::vector<std::string> shown{label.GetText()};
    Corvend::CurrencyManager::OnCurrencyUpdated.Invoke(125);
    for (int frame = 0; frame < 2 * PerSecond; ++frame) {
        driver.Step();
        if (label.GetText() != shown.back()) shown.push_back(label.GetText());
        // 48 - 2 = 46, and frames count from 0, so this is the 47th step after the event, the last
        // one before 0.75 s have passed.
        if (frame == PerSecond * 3 / 4 - 2) {
            EXPECT_EQ(label.GetText(), "100") << "waits 0.75 s first";
        }
    }
    // 25 over ten steps is 2 each in whole numbers, which reaches only 120. The last change sets
    // the balance itself and so makes up the 5 lost in the division.
    EXPECT_EQ(shown, (std::vector<std::string>{"100", "102", "104", "106", "108", "110", "112", "114", "116", "118",
                                               "120", "125"}));
    EXPECT_EQ(display.lastBalance, 125);

    // Destroyed, it stops listening.
    size_t listeners = Corvend::CurrencyManager::OnCurrencyUpdated.Count();
    driver.Runtime.Destroy(holder);
    driver.Step();
    EXPECT_EQ(Corvend::CurrencyManager::OnCurrencyUpdated.Count(), listeners - 1);
    // With the display gone, this must not reach it. `label` and `display` refer to destroyed
    // objects by now and must not be read.
    Corvend::CurrencyManager::OnCurrencyUpdated.Invoke(500);
    driver.Step(PerSecond);
}

TEST_F(CurrencyDisplayTest, ShowsTheBalanceWithGroupSeparatorsWhenEnabled) {
    engine::Preferences::Instance().SetInt("currentBalance", 1234567);
    engine::GameObject& holder = Inactive("Gems");
    auto& label = holder.AddComponent<engine::Text>();
    holder.AddComponent<CurrencyDisplay>().txtGemsBalance = &label;
    holder.SetActive(true);
    // Read without a step: enabling shows the stored balance at once and does not count up to it.
    EXPECT_EQ(label.GetText(), "1,234,567");
}

} // namespace
