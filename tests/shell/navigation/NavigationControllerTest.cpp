/*
 * Drives the scene navigator frame by frame and checks the order in which it closes UI, covers the
 * screen, loads, reports and uncovers. An animated request leaves a breadcrumb at once, lets the
 * cover grow, and starts the engine's load when the screen is hidden. Once the scene is active it
 * raises OnSceneLoaded, runs the caller's callback and uncovers. A later request takes over from
 * an earlier one, and what remains of the earlier one depends on how far it had got: a breadcrumb,
 * an activation without a callback, or a full completion.
 */
#include "shell/ui/ShellUiFixture.h"

#include "engine/platform/Assets.h"
#include "engine/render/SpriteRasterCache.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "foundation/GameMode.h"
#include "foundation/utils/DataHelper.h"
#include "shell/navigation/GameScenes.h"
#include "shell/navigation/NavigationController.h"
#include "shell/navigation/SnapLoading.h"
#include "shell/popups/UILoading.h"
#include "shell/popups/UIToastMessage.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

namespace shell_ui_tests {
namespace {

// Built as std::string so that the expected journal lines can be put together with +.
const std::string Main(NavigationController::MainScene);
const std::string LevelMap(NavigationController::LevelMapScene);
const std::string Gameplay(NavigationController::GameplayScene);

// The game's scenes and the navigator, started on the home scene. Breadcrumbs,
// the navigator's events, scene activations and completions go into one journal.
class NavigationControllerTest : public ShellUiFixture {
protected:
    // The handlers are attached before the home scene loads, so that load fills both journals.
    // They are emptied at the end, and a test then sees nothing but what its own requests caused.
    void SetUp() override {
        GameScenes::Register(driver.Runtime);
        nav = &GameScenes::CreateNavigation(driver.Runtime);
        CrashBreadcrumbs::Writer = [this](const std::string& text) { events.push_back(text); };
        nav->OnSceneStartLoading.Add([this](const std::string& s) { events.push_back("OnSceneStartLoading " + s); });
        nav->OnSceneLoaded.Add([this](const std::string& s) { events.push_back("OnSceneLoaded " + s); });
        // Activations have a list of their own, because the engine can still activate a scene
        // whose load the navigator no longer follows.
        driver.Runtime.Scenes().SceneLoaded.Add([this](const std::string& s) { activated.push_back(s); });
        driver.Runtime.Scenes().LoadScene(Main);
        driver.Step();
        events.clear();
        activated.clear();
    }

    std::function<void()> Done(const std::string& label) {
        // The label is captured by value, since the callback runs many frames after this call has
        // returned.
        return [this, label] { events.push_back("done " + label); };
    }
    void OpenLoading() { UIManager::Instance()->ShowUIGroupOverlay<UILoading>(); }
    UILoading* Loading() { return UIManager::Instance()->FindGroup<UILoading>(); }
    std::string Active() { return driver.Runtime.Scenes().ActiveSceneName(); }
    SnapLoading& Cover() { return *nav->snapLoading.Get(); }
    // Fully shown, the mask's shape reaches the screen's corners.
    float ShownScale() {
        const engine::Vector2 screen = engine::Input::DefaultScreenSize;
        // Half the diagonal is the way from the centre to a corner, and dividing it by what the
        // mask covers at scale 1 gives the scale that reaches it. A screen of 600 by 800 with a
        // coverage of 0.5 needs 500 / 210, about 2.38; scaleRatio is used when it is larger.
        return std::max(Cover().scaleRatio, std::hypot(screen.x, screen.y) / 2 / (420 * Cover().maskCoverage));
    }

    NavigationController* nav = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> activated;
};

// One journey through three loads with the same UI group open before each, to show which of them
// close it.
TEST_F(NavigationControllerTest, RoundTripHidesTheUIOnlyBeforeHomeAndLevelMap) {
    OpenLoading();
    events.clear();
    nav->LoadToLevelMap(Done("level map"));
    EXPECT_FALSE(Loading()->IsOpen()) << "closed before the cover starts";
    EXPECT_TRUE(Cover().GetGameObject().ActiveSelf());
    // Two seconds are enough for the cover to grow, the scene to load and the cover to shrink
    // away.
    driver.StepSeconds(2);
    EXPECT_EQ(Active(), LevelMap);
    // The whole journal is compared, so the order counts: the UI closes before the breadcrumb, the
    // load starts after it, and the callback runs between OnSceneLoaded and the completion
    // breadcrumb.
    EXPECT_EQ(events, (std::vector<std::string>{"hide_ui: UILoading", "start_load_scene: " + LevelMap,
                                                "OnSceneStartLoading " + LevelMap, "OnSceneLoaded " + LevelMap,
                                                "done level map", "complete_load_scene: " + LevelMap}));
    EXPECT_FALSE(Cover().GetGameObject().ActiveSelf()) << "uncovered and closed";

    OpenLoading();
    events.clear();
    nav->LoadGameplayNormal(Done("gameplay"));
    EXPECT_TRUE(Loading()->IsOpen()) << "the play scene load leaves the groups as they are";
    driver.StepSeconds(2);
    EXPECT_EQ(Active(), Gameplay);
    // The navigator's method chooses the game mode as well as the scene; the same scene serves the
    // daily and the journey mode in the tests below.
    EXPECT_EQ(DataHelper::CurrentGameMode(), GameMode::Mode9x9Normal);
    // No hide_ui line here, although the loading group was open when the request came.
    EXPECT_EQ(events, (std::vector<std::string>{"start_load_scene: " + Gameplay, "OnSceneStartLoading " + Gameplay,
                                                "OnSceneLoaded " + Gameplay, "done gameplay",
                                                "complete_load_scene: " + Gameplay}));
    EXPECT_FALSE(Loading()->IsOpen()) << "the new scene starts with its groups closed";

    OpenLoading();
    events.clear();
    nav->LoadToMainMenu(Done("home"));
    driver.StepSeconds(2);
    EXPECT_EQ(Active(), Main);
    EXPECT_EQ(events.front(), "hide_ui: UILoading");
    // This list was not cleared between the three loads, so it holds the whole trip.
    EXPECT_EQ(activated, (std::vector<std::string>{LevelMap, Gameplay, Main}));
}

TEST_F(NavigationControllerTest, TheLoadStartsOnlyOnceTheCoverIsShown) {
    nav->LoadToLevelMap();
    // Stops 0.05 s short of the full cover, when the breadcrumb is the one trace of the request.
    driver.StepSeconds(Cover().showHideDuration - 0.05);
    EXPECT_EQ(events, (std::vector<std::string>{"start_load_scene: " + LevelMap}));
    EXPECT_FALSE(driver.Runtime.Scenes().IsLoading());
    // Crosses the end of the cover by about 0.05 s: the engine's load has begun but not finished,
    // so the home scene is still active.
    driver.StepSeconds(0.1);
    EXPECT_TRUE(driver.Runtime.Scenes().IsLoading());
    EXPECT_EQ(events.back(), "OnSceneStartLoading " + LevelMap);
    EXPECT_EQ(Active(), Main);
}

TEST_F(NavigationControllerTest, ASecondLoadDuringTheCoverReplacesTheFirst) {
    nav->LoadToLevelMap(Done("level map"));
    // The first cover is still growing after 0.1 s, so the engine has not been asked for the level
    // map yet and never activates it. The first request leaves its breadcrumb and nothing more.
    driver.StepSeconds(0.1);
    nav->LoadDailyPuzzleLevel(Done("daily"));
    driver.StepSeconds(2);
    EXPECT_EQ(activated, (std::vector<std::string>{Gameplay}));
    EXPECT_EQ(DataHelper::CurrentGameMode(), GameMode::DailyPuzzle);
    EXPECT_EQ(events, (std::vector<std::string>{"start_load_scene: " + LevelMap, "start_load_scene: " + Gameplay,
                                                "OnSceneStartLoading " + Gameplay, "OnSceneLoaded " + Gameplay,
                                                "done daily", "complete_load_scene: " + Gameplay}));
}

TEST_F(NavigationControllerTest, ASecondLoadAfterTheFirstBeganIsTheOnlyOneToComplete) {
    // A level map that takes a second to load, longer than the second load's cover takes to grow.
    driver.Runtime.Scenes().Register(LevelMap, [](engine::Scene& s) { GameScenes::BuildLevelMap(s); }, 60);
    nav->LoadToLevelMap(Done("level map"));
    while (!driver.Runtime.Scenes().IsLoading()) driver.Step();
    // One frame further, so that the second request meets a load already under way.
    driver.Step();
    nav->LoadGameplayLevelBase(Done("journey"));
    driver.StepSeconds(2);
    EXPECT_EQ(activated, (std::vector<std::string>{LevelMap, Gameplay})) << "the engine's first load still ran";
    EXPECT_EQ(Active(), Gameplay);
    EXPECT_EQ(DataHelper::CurrentGameMode(), GameMode::Mode9X9LevelBase);
    // The level map was activated by the engine, but by then the navigator followed the second
    // request, so neither the first callback nor its OnSceneLoaded may appear.
    EXPECT_EQ(std::count(events.begin(), events.end(), "done level map"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "OnSceneLoaded " + LevelMap), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "done journey"), 1);
    EXPECT_EQ(events.back(), "complete_load_scene: " + Gameplay);
}

// A second request whose cover is still growing when the first load finishes:
// the first load's uncovering must not take the cover from under it.
struct LateRequestCase {
    // Also becomes the name of the test case, for which gtest accepts letters, digits and
    // underscores but no spaces.
    const char* Name;
    // When the second request comes, counted from the start of the first load.
    bool AfterActivation;
    // Read only when AfterActivation is false.
    int FramesIntoLoad;
};

class NavigationLateRequestTest : public NavigationControllerTest,
                                  public ::testing::WithParamInterface<LateRequestCase> {};

TEST_P(NavigationLateRequestTest, TheSecondSceneStillLoadsBehindAFullCover) {
    const LateRequestCase& c = GetParam();
    // Starts at a scale the cover never has, so the comparison at the end also fails if the second
    // scene is never activated.
    float coverScaleAtSecondActivation = -1;
    // Takes the mask's scale at the very moment the second scene becomes active; reading it after
    // the steps below would be too late, as the cover has shrunk by then.
    driver.Runtime.Scenes().SceneLoaded.Add([&](const std::string& s) {
        if (s == Gameplay) coverScaleAtSecondActivation = Cover().mask->GetTransform().LocalScale().x;
    });
    nav->LoadToLevelMap(Done("level map"));
    while (!driver.Runtime.Scenes().IsLoading()) driver.Step();
    if (c.AfterActivation) {
        while (Active() != LevelMap) driver.Step();
    } else {
        driver.Step(c.FramesIntoLoad);
        // If the level map were already active here, this case would repeat the other one instead
        // of testing a request during the load.
        ASSERT_NE(Active(), LevelMap);
    }
    nav->LoadGameplayLevelBase(Done("journey"));
    driver.StepSeconds(2);

    EXPECT_EQ(activated, (std::vector<std::string>{LevelMap, Gameplay}));
    EXPECT_EQ(Active(), Gameplay);
    EXPECT_EQ(std::count(events.begin(), events.end(), "done journey"), 1);
    // Unlike the slow load in the test above, the first load ends while the second cover is still
    // growing, so it completes in full and its callback runs.
    EXPECT_EQ(std::count(events.begin(), events.end(), "done level map"), 1) << "the first scene did load";
    EXPECT_EQ(events.back(), "complete_load_scene: " + Gameplay);
    EXPECT_FLOAT_EQ(coverScaleAtSecondActivation, ShownScale()) << "the old scene stayed covered";
    EXPECT_FALSE(Cover().GetGameObject().ActiveSelf()) << "uncovered once the second load is done";
}

INSTANTIATE_TEST_SUITE_P(Requests, NavigationLateRequestTest,
                         ::testing::Values(LateRequestCase{"WhileTheFirstLoads", false, 2},
                                           LateRequestCase{"OnceTheFirstSceneIsActive", true, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The last argument switches the animation off: the cover stands at full scale and opacity, and
// the load has started, before a single frame is stepped.
TEST_F(NavigationControllerTest, WithoutAnimationTheLoadStartsAtOnce) {
    nav->LoadScene(LevelMap, Done("direct"), false);
    EXPECT_EQ(events, (std::vector<std::string>{"start_load_scene: " + LevelMap, "OnSceneStartLoading " + LevelMap}));
    EXPECT_FLOAT_EQ(Cover().mask->GetTransform().LocalScale().x, ShownScale());
    EXPECT_FLOAT_EQ(Cover().backgroundImg->GetColor().a, 1);
    driver.StepSeconds(1);
    EXPECT_EQ(Active(), LevelMap);
}

TEST_F(NavigationControllerTest, ALoadWithoutAnimationKeepsTheCoverWhileAnEarlierUncoveringRuns) {
    // Gameplay is registered again with a load of 60 frames, long enough to outlast the uncovering
    // left over from the first load.
    driver.Runtime.Scenes().Register(Gameplay, [](engine::Scene& s) { GameScenes::BuildGameplay(s); }, 60);
    nav->LoadToLevelMap();
    while (Active() != LevelMap) driver.Step();
    driver.Step(); // the cover is shrinking again
    nav->LoadToGameplay(nullptr, false);
    // After 0.6 s of the one-second load the level map is still showing, so the cover must still
    // be up. The further second below takes the time to 1.6 s, past the load and the uncovering.
    driver.StepSeconds(0.6);
    EXPECT_EQ(Active(), LevelMap);
    EXPECT_TRUE(Cover().GetGameObject().ActiveSelf()) << "still loading behind it";
    driver.StepSeconds(1);
    EXPECT_EQ(Active(), Gameplay);
    EXPECT_FALSE(Cover().GetGameObject().ActiveSelf());
}

// The scene's path is the levels folder followed by the number. While no such scene is registered,
// the request ends before the breadcrumb and the callback is dropped.
TEST_F(NavigationControllerTest, ALevelWithoutASceneIsLoggedAndIgnored) {
    nav->LoadLevel(12, Done("level"));
    driver.StepSeconds(1);
    EXPECT_TRUE(log.Contains("Level 12 is not exists!"));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Active(), Main);

    // The same call goes through once the scene exists, so the navigator looks the level up at the
    // time of the request.
    driver.Runtime.Scenes().Register("_Tilvaro/Scenes/Levels/12", [](engine::Scene&) {}, 2);
    nav->LoadLevel(12, Done("level"));
    driver.StepSeconds(1.5);
    EXPECT_EQ(Active(), "_Tilvaro/Scenes/Levels/12");
    // The number of the level being played is also written to the preferences.
    EXPECT_EQ(engine::Preferences::Instance().GetInt("PlayingLevel", 0), 12);
    EXPECT_EQ(std::count(events.begin(), events.end(), "done level"), 1);
}

TEST_F(NavigationControllerTest, AnUnknownSceneNeverCompletes) {
    // The name is not checked in advance as a level's is: the engine reports the unknown scene,
    // the home scene stays active and the callback is not called.
    nav->LoadScene("_Tilvaro/Scenes/Nowhere", Done("nowhere"));
    driver.StepSeconds(2);
    EXPECT_EQ(Active(), Main);
    EXPECT_EQ(std::count(events.begin(), events.end(), "done nowhere"), 0);
    EXPECT_TRUE(log.Contains("no scene named '_Tilvaro/Scenes/Nowhere'"));
}

TEST_F(NavigationControllerTest, TheNavigatorAndItsCoverOutliveEveryLoad) {
    nav->LoadToLevelMap();
    driver.StepSeconds(2);
    EXPECT_EQ(NavigationController::Instance(), nav);
    // The reference to the cover tests as true only while the object it points at is alive.
    ASSERT_TRUE(nav->snapLoading);
}

TEST_F(NavigationControllerTest, AnEmptyMaskListKeepsTheScenesShape) {
    engine::Sprite shape = engine::Sprite::Named("mask_star");
    // With no shapes to choose from, the load must leave the mask the sprite it already has.
    Cover().spriteMasks.clear();
    Cover().mask->SetSprite(shape);
    nav->LoadToLevelMap();
    driver.StepSeconds(2);
    EXPECT_EQ(Cover().mask->GetSprite(), shape);
}

// On a first launch (no list of sizes), the cover and its mask shapes are made ahead at the
// sizes this screen draws them, before any change needs them, and again when the window changes.
TEST_F(NavigationControllerTest, TheCoverIsMadeAheadAtTheScreensSizeOnAFirstLaunch) {
    engine::SpriteRasterCache& cache = engine::SpriteRasterCache::Shared();
    // The list of sizes would lie in this test's temporary folder, where none has been saved.
    cache.Start(temp / engine::SpriteRasterCache::FileName, engine::Assets::PathOf("sprites"));
    const engine::Vector2 screen{540, 960};
    // The size has to be set before the frame is stepped, as that frame is when the new window
    // size is noticed and the shapes are requested.
    engine::Input::Of(driver.Runtime).SetScreenSize(screen);
    driver.Step();
    EXPECT_EQ(cache.WaitUntilMade(), 3u) << "the cover, the circle and the heart";

    const engine::Sprite cover = engine::Sprite::Named("cover");
    const engine::Vector2 art = cover.NativeSize();
    ASSERT_GT(art.x, 0);
    // Enveloping the screen at the picture's proportions.
    const float scale = std::max(screen.x / art.x, screen.y / art.y);
    // The sizes asked for must match the ones made, so they are worked out and rounded in the same
    // way. A picture of 100 by 200 on this screen has a scale of max(5.4, 4.8) = 5.4, which gives
    // 540 by 1080.
    SDL_Surface* made = cache.Take(cover.Path(), static_cast<int>(std::round(art.x * scale)),
                                   static_cast<int>(std::round(art.y * scale)));
    ASSERT_NE(made, nullptr);
    // Take hands the surface over to the caller, who has to free it.
    SDL_FreeSurface(made);
    made = cache.Take(engine::Sprite::Named("mask_heart").Path(), 210, 210);
    EXPECT_NE(made, nullptr);
    if (made) SDL_FreeSurface(made);
    // The cache is shared by the whole process, so it is stopped here rather than left running for
    // the next test.
    cache.Stop();
}

} // namespace
} // namespace shell_ui_tests
