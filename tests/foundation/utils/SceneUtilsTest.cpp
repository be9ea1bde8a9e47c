/*
 * Tests small helpers for scenes: popup and level checks, stored settings, screen sizes, scaling,
 * block centres, timed tasks and web links. Tests that need objects or frames use SceneFixture,
 * build components with Create() and move time on with driver.Step(), so per-frame work happens
 * only there. Preferences, the log switch, the URL launcher and the link finder are shared beyond
 * a single test, so whoever changes them puts them back.
 */
#include "foundation/FoundationTestScene.h"

#include "engine/core/Log.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/platform/Preferences.h"
#include "engine/services/UrlOpener.h"
#include "foundation/utils/BlockExtension.h"
#include "foundation/utils/Corvend/CoroutineUtil.h"
#include "foundation/utils/DataHelper.h"
#include "foundation/utils/DisableEngineLogger.h"
#include "foundation/utils/LinkOpener.h"
#include "foundation/utils/ScaleBaseOnScreenRatio.h"
#include "foundation/utils/ScaleTransformUtil.h"
#include "foundation/utils/ScheduleTasks.h"
#include "foundation/utils/ScreenSize.h"
#include "foundation/utils/Utils.h"
#include "foundation/utils/Validator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using foundation_tests::SceneFixture;

namespace {

TEST(FoundationValidatorTest, PopupScenesAreTheHomeAndTheMap) {
    // An empty name and a full scene path ending in Main pass as well. Case matters, so "main"
    // does not.
    const std::pair<const char*, bool> cases[] = {
        {"Main", true}, {"LevelMap", true}, {"", true}, {"_Tilvaro/Scenes/Main", true},
        {"Gameplay", false}, {"main", false}, {"Levels", false},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(Validator::CanShowPopupAtThisScene(name), expected) << name;
}

class FoundationSceneUtilsTest : public SceneFixture {};

TEST_F(FoundationSceneUtilsTest, LevelExistsWhenItsSceneIsRegistered) {
    // The level number is the last part of the scene path; an empty scene under that path is
    // enough for the level to exist.
    driver.Runtime.Scenes().Register("_Tilvaro/Scenes/Levels/12", [](engine::Scene&) {});
    EXPECT_TRUE(Validator::ExistsLevel(12));
    EXPECT_FALSE(Validator::ExistsLevel(13));
}

class FoundationDataHelperTest : public ::testing::Test {
protected:
    // Preferences outlive a single test, so the keys are removed for the next test that expects
    // their defaults.
    void TearDown() override {
        for (const char* key : {"COUNT_DOWN_SHOW_POPUP_RATING", "PlayingLevel", "CurrentGameMode"})
            engine::Preferences::Instance().DeleteKey(key);
    }
};

TEST_F(FoundationDataHelperTest, ValuesLiveUnderTheirKeysWithZeroDefaults) {
    EXPECT_EQ(DataHelper::CountDownShowPopupRating(), 0);
    EXPECT_EQ(DataHelper::CurrentGameMode(), GameMode::Tutorial);
    DataHelper::SetCountDownShowPopupRating(3);
    DataHelper::SetPlayingLevel(27);
    DataHelper::SetCurrentGameMode(GameMode::Mode9X9LevelBase);
    auto& prefs = engine::Preferences::Instance();
    EXPECT_EQ(prefs.GetInt("COUNT_DOWN_SHOW_POPUP_RATING"), 3);
    EXPECT_EQ(prefs.GetInt("PlayingLevel"), 27);
    // The mode is stored as its number, so renumbering GameMode would change the meaning of
    // preferences already saved.
    EXPECT_EQ(prefs.GetInt("CurrentGameMode"), 2);
    EXPECT_EQ(DataHelper::CurrentGameMode(), GameMode::Mode9X9LevelBase);
}

TEST(FoundationDisableEngineLoggerTest, NoLineReachesTheLogAfterwards) {
    engine::LogCapture log;
    DisableEngineLogger::DisableLogging();
    engine::Log::Error("[Test] hidden");
    // Logging is switched back on before the checks, since the switch is shared and would silence
    // the log for later tests.
    bool enabled = engine::Log::IsEnabled();
    engine::Log::SetEnabled(true);
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(log.Contains("hidden"));
}

TEST_F(FoundationSceneUtilsTest, ScreenWorldSizeFollowsTheMainCamera) {
    engine::Input::Of(driver.Runtime).SetScreenSize({1080, 1920});
    // Without a camera the world size falls back to the screen size in pixels.
    EXPECT_FLOAT_EQ(ScreenSize::GetScreenToWorldWidth(), 1080);
    EXPECT_FLOAT_EQ(ScreenSize::GetScreenToWorldHeight(), 1920);
    Create("Camera").AddComponent<engine::Camera>().OrthographicSize = 5;
    // OrthographicSize is half the visible height, so the height is 2 * 5 = 10 and the width 10 *
    // 1080 / 1920 = 5.625.
    EXPECT_FLOAT_EQ(ScreenSize::GetScreenToWorldHeight(), 10);
    EXPECT_NEAR(ScreenSize::GetScreenToWorldWidth(), 5.625f, 1e-4f);
}

TEST_F(FoundationSceneUtilsTest, ScaleFollowsTheScreenAspectAgainstTheBaseAspect) {
    engine::Input::Of(driver.Runtime).SetScreenSize({1080, 2160});
    auto& scaled = Create("Panel").AddComponent<ScaleBaseOnScreenRatio>();
    // Set before the step, because the scale is applied when the frame runs. The screen aspect is
    // 1080 / 2160 = 0.5 and the base aspect 1080 / 1920 = 0.5625; their quotient, 1920 / 2160 or
    // about 0.889, goes to x and y, and z stays 1.
    scaled.SetBaseScreenRatio({1080, 1920});
    driver.Step();
    engine::Vector3 scale = scaled.GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(scale.x, 1920.f / 2160.f);
    EXPECT_FLOAT_EQ(scale.y, scale.x);
    EXPECT_FLOAT_EQ(scale.z, 1);
}

TEST_F(FoundationSceneUtilsTest, ZeroBaseRatioLeavesTheScaleAlone) {
    auto& scaled = Create("Panel").AddComponent<ScaleBaseOnScreenRatio>();
    // A base of zero by zero has no aspect to divide by, so the component logs once and does not
    // touch the scale.
    scaled.SetBaseScreenRatio({0, 0});
    engine::LogCapture log;
    driver.Step();
    EXPECT_EQ(scaled.GetTransform().LocalScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(log.Count("[ScaleBaseOnScreenRatio]"), 1u);
}

TEST_F(FoundationSceneUtilsTest, ScaleCyclerStepsThroughItsValues) {
    auto& util = Create("Tuner").AddComponent<ScaleTransformUtil>();
    engine::GameObject& target = Create("Target");
    target.GetTransform().SetLocalScale({1.5f, 1.5f, 1});
    std::vector<std::string> reported;
    util.OnScaleValueChanged().Add([&](const std::string& text) { reported.push_back(text); });
    util.SetScaleValues({1, 1.5f, 2});
    // Comes after SetScaleValues() because it looks up the target's present scale and reports it,
    // here 1.5. The two DoScale() calls then move on to 2 and wrap round to 1.
    util.SetScaleTransform(&target.GetTransform());
    util.DoScale();
    util.DoScale();
    EXPECT_EQ(reported, (std::vector<std::string>{"1.5", "2", "1"}));
    EXPECT_EQ(target.GetTransform().LocalScale(), engine::Vector3(1, 1, 1));
}

TEST_F(FoundationSceneUtilsTest, ScaleCyclerReportsWhatIsMissing) {
    auto& util = Create("Tuner").AddComponent<ScaleTransformUtil>();
    engine::LogCapture log;
    util.DoScale();
    EXPECT_EQ(log.Count("ScaleTransformUtil: scaleTransform is null"), 1u);
    engine::GameObject& target = Create("Target");
    // A target set while there are no values is reported at once, without waiting for DoScale().
    util.SetScaleTransform(&target.GetTransform());
    EXPECT_EQ(log.Count("ScaleTransformUtil: scaleValues is null or empty"), 1u);
    driver.Runtime.DestroyImmediate(target);
    util.SetScaleValues({2});
    util.DoScale();
    EXPECT_EQ(log.Count("ScaleTransformUtil: scaleTransform is null"), 2u) << "a destroyed target reads as absent";
}

// Declared here, so GetCenterPosition has to work with a component type it knows nothing about.
class Cell : public engine::Component {};

TEST_F(FoundationSceneUtilsTest, CenterOfABlockGroup) {
    engine::GameObject& a = Create("A");
    engine::GameObject& b = Create("B");
    a.GetTransform().SetPosition({0, 0, 0});
    b.GetTransform().SetPosition({4, 2, 0});
    std::vector<Cell*> group{&a.AddComponent<Cell>(), &b.AddComponent<Cell>()};
    engine::Vector3 centre = BlockExtension::GetCenterPosition(group);
    EXPECT_FLOAT_EQ(centre.x, 2);
    EXPECT_FLOAT_EQ(centre.y, 1);
    engine::LogCapture log;
    // An empty group has no centre, so the call logs and returns zero.
    EXPECT_EQ(BlockExtension::GetCenterPosition(std::vector<Cell*>{}), engine::Vector3::Zero());
    EXPECT_EQ(log.Count("Block group is empty"), 1u);
}

// Runs a routine that waits in real time and records the frame it ends on.
class RealTimeWaiter : public engine::Component {
public:
    // Stays -1 until the wait ends, a value that no frame count takes.
    int64_t DoneFrame = -1;
    void Begin(float seconds) { StartRoutine(Wait(seconds)); }

private:
    // Stops at co_await and is resumed by the engine in a later frame; DoneFrame is written only
    // then.
    engine::Routine Wait(float seconds) {
        co_await Corvend::Utils::CoroutineUtil::WaitForRealSeconds(seconds);
        DoneFrame = GetRuntime().Time().FrameCount();
    }
};

TEST_F(FoundationSceneUtilsTest, RealTimeWaitIgnoresTheTimeScale) {
    // At scale 0 game time stands still, so a wait measured in scaled time would never end.
    driver.Runtime.Time().SetTimeScale(0);
    auto& waiter = Create("Waiter").AddComponent<RealTimeWaiter>();
    int64_t start = driver.Runtime.Time().FrameCount();
    waiter.Begin(0.5f);
    // Half a second is 30 frames at 60 a second. The checks after 29 and 31 steps leave a frame on
    // either side for rounding.
    driver.Step(29);
    EXPECT_EQ(waiter.DoneFrame, -1);
    driver.Step(2);
    EXPECT_GT(waiter.DoneFrame, start + 29);
    driver.Runtime.Time().SetTimeScale(1);
}

class FoundationScheduleTasksTest : public SceneFixture {};

TEST_F(FoundationScheduleTasksTest, EachTaskRunsOnceWhenReady) {
    ScheduleTasks* tasks = ScheduleTasks::Instance();
    ASSERT_NE(tasks, nullptr);
    bool open = false;
    std::vector<std::string> ran;
    // The three ways to say when a task is ready: a condition, an empty function that means at
    // once, and a delay in seconds.
    tasks->AddTask([&] { ran.push_back("condition"); }, [&] { return open; });
    tasks->AddTask([&] { ran.push_back("none"); }, std::function<bool()>());
    tasks->AddTask([&] { ran.push_back("delay"); }, 0.1f);
    driver.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"none"}));
    // Six more frames take the delay past 0.1 seconds. The delayed task overtakes the first one,
    // which is still waiting, so readiness decides the order and not the order of adding.
    driver.Step(6);
    EXPECT_EQ(ran, (std::vector<std::string>{"none", "delay"}));
    open = true;
    // Several frames rather than one, so a task that was not removed after its run would show up
    // twice.
    driver.Step(3);
    EXPECT_EQ(ran, (std::vector<std::string>{"none", "delay", "condition"}));
}

TEST_F(FoundationScheduleTasksTest, FailingActionIsLoggedAndDropped) {
    ScheduleTasks* tasks = ScheduleTasks::Instance();
    int calls = 0;
    tasks->AddTask(
        [&] {
            ++calls;
            throw std::runtime_error("boom");
        },
        0.f);
    bool after = false;
    // Queued behind the throwing task, to show that the exception does not stop the tasks after
    // it.
    tasks->AddTask([&] { after = true; }, 0.f);
    engine::LogCapture log;
    // Three steps, so a single call proves that the failed task is dropped and not tried again.
    driver.Step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(after);
    EXPECT_EQ(log.Count("[ScheduleTasks] Update: boom"), 1u);
}

TEST_F(FoundationScheduleTasksTest, TaskAddedByAnActionIsCheckedInTheSameFrame) {
    ScheduleTasks* tasks = ScheduleTasks::Instance();
    int64_t innerFrame = -1;
    // The inner task joins the list while the list is being worked through. With no condition it
    // is ready at once, so it has to run within the same single step.
    tasks->AddTask([&] { tasks->AddTask([&] { innerFrame = driver.Runtime.Time().FrameCount(); }, nullptr); },
                   nullptr);
    driver.Step();
    EXPECT_EQ(innerFrame, driver.Runtime.Time().FrameCount());
}

class FoundationLinkOpenerTest : public SceneFixture {
protected:
    FoundationLinkOpenerTest() {
        // Stands in for the system's launcher, so no browser opens. The URL is the last argument
        // of the command, and true reports a successful launch.
        engine::UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv.back());
            return true;
        });
    }
    // The launcher holds this fixture's pointer and the finder holds references to a test's
    // locals, so neither may stay set after the test.
    ~FoundationLinkOpenerTest() override {
        engine::UrlOpener::SetLauncher(nullptr);
        LinkOpener::FindLinkAt() = nullptr;
    }
    std::vector<std::string> launched;
};

TEST_F(FoundationLinkOpenerTest, OnlyWebLinksAreOpened) {
    const std::pair<const char*, bool> cases[] = {
        {"https://tilvaro.example/privacy", true},
        {"HTTP://tilvaro.example/support", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;end", false},
        {"https://", false},
        {"https://a.example/\nrm -rf", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases) {
        // Emptied for each URL, so the size shows whether this one alone was launched.
        launched.clear();
        engine::LogCapture log;
        EXPECT_EQ(LinkOpener::OpenLink(url), allowed) << url;
        EXPECT_EQ(launched.size(), allowed ? 1u : 0u) << url;
        if (!allowed) {
            EXPECT_EQ(log.Count("[LinkOpener] OpenLink: refused"), 1u) << url;
        }
    }
}

TEST_F(FoundationLinkOpenerTest, TapOpensTheLinkUnderThePointer) {
    auto& label = Create("Terms").AddComponent<LinkOpener>();
    engine::PointerEventData tap;
    tap.WorldPosition = {10, 20};
    label.OnPointerClick(tap);
    EXPECT_TRUE(launched.empty()) << "no link finder, no link";

    engine::Vector2 asked;
    // Answers only for this label, so a click that passed on some other LinkOpener would open
    // nothing. The point it receives is the tap's WorldPosition.
    LinkOpener::FindLinkAt() = [&](const LinkOpener& at, engine::Vector2 point) -> std::optional<std::string> {
        asked = point;
        if (&at != &label) return std::nullopt;
        return std::string("https://tilvaro.example/terms");
    };
    label.OnPointerClick(tap);
    EXPECT_EQ(asked, engine::Vector2(10, 20));
    EXPECT_EQ(launched, (std::vector<std::string>{"https://tilvaro.example/terms"}));
}

} // namespace

namespace {

TEST_F(FoundationSceneUtilsTest, RectsAreDrawnByTheMainCamera) {
    engine::GameObject& panel = Create("Canvas").CreateChild("Panel");
    EXPECT_EQ(Utils::GetRenderingCamera(panel.GetTransform()), nullptr);
    engine::Camera& camera = Create("Camera").AddComponent<engine::Camera>();
    // The camera was created after the first lookup returned null, so that earlier answer must not
    // be remembered.
    EXPECT_EQ(Utils::GetRenderingCamera(panel.GetTransform()), &camera);
}

} // namespace
