/*
 * Sets up the stage that the home and level map tests share. The constructor registers scene
 * builders with the driver's runtime; each load runs one of them, which refills Main or Map and
 * points Canvas at the new canvas. The lambdas in HomeServices write into the fixture's members,
 * so a test drives the screens with Go, Tap and Settle and then reads Calls, Interstitials and the
 * ad callbacks. The services, level table and touch gate are static state, so they are reset both
 * before and after each test.
 */
#pragma once

#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/DataHelper.h"
#include "play/daily/DailyPuzzleDataManager.h"
#include "play/levels/LevelDesign.h"
#include "screens/home/HomeScenes.h"
#include "screens/home/HomeServices.h"
#include "shell/input/InputManager.h"
#include "shell/navigation/GameScenes.h"
#include "shell/navigation/NavigationController.h"
#include "play/run/RunTestState.h"
#include "support/PointerDriver.h"
#include "support/SandboxFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace home_tests {

// The home and level-map scenes built by their builders, the navigator, and
// every outside service of the screens replaced by a recorder: interstitials
// wait for the test to close them, native ads for it to answer, and `Calls`
// journals what the screens asked for, in order.
class HomeFixture : public testing_support::SandboxFixture {
protected:
    // The level map tests write the end of the table out as plain levels (28, 30 and 31), so a
    // change here means changing those cases too.
    static constexpr int TableSize = 30;

    // Clears static state first, so that nothing left by an earlier test reaches the scenes, and
    // installs the recorders last, because the reset would drop them.
    HomeFixture() {
        ResetAll();
        // A fixed seed makes draws from the shared generator repeat from run to run.
        engine::Random::Shared().Seed(7);
        Corvend::InputManager::isTouchAvailable = true;
        auto& levels = LevelDesign::LevelDesign::Instance().Levels;
        levels.clear();
        // Levels are numbered from 1 to TableSize inclusive, so 30 is the last one that exists and
        // 31 lies past the end.
        for (int level = 1; level <= TableSize; ++level) levels.push_back({level, level, 1});
        GameScenes::Register(driver.Runtime);
        // The builder runs at each load, not here. Read Main after the Go that opens the home
        // scene and do not keep its pointers across another load.
        driver.Runtime.Scenes().Register(
            std::string(NavigationController::MainScene),
            [this](engine::Scene& scene) {
                GameScenes::SceneParts base = GameScenes::BuildSceneBase(scene, "Background1");
                Main = HomeScenes::BuildMainContent(base);
                Canvas = base.Canvas;
            },
            GameScenes::LoadFrames);
        driver.Runtime.Scenes().Register(
            std::string(NavigationController::LevelMapScene),
            [this](engine::Scene& scene) {
                GameScenes::SceneParts base = GameScenes::BuildSceneBase(scene, "Background2");
                Map = HomeScenes::BuildLevelMapContent(base);
                Canvas = base.Canvas;
            },
            GameScenes::LoadFrames);
        Navigation = &GameScenes::CreateNavigation(driver.Runtime);
        InstallServices();
    }
    // Scenes go first because leaving a screen can still call a service, as the map does with
    // RequestCanvasAd. The reset then drops the lambdas that capture this before the members they
    // write to are destroyed.
    ~HomeFixture() override {
        UnloadScenes();
        ResetAll();
        Corvend::InputManager::isTouchAvailable = true;
    }

    static void ResetAll() {
        run_tests::RunTestState::ResetAll();
        HomeServices::Reset();
    }

    // The flags are read when a screen asks, not when the lambda is installed, so a test can flip
    // AdsRemoved or ImmersiveDisabled while a scene is open.
    void InstallServices() {
        HomeServices::IsDisableAds = [this] { return AdsRemoved; };
        HomeServices::ShowInterstitialAd = [this](std::function<void()> onClose) {
            Calls.push_back("Interstitial");
            // The callback is stored instead of run, which holds the screen at the point where a
            // real ad would cover it until CloseInterstitial is called.
            Interstitials.push_back(std::move(onClose));
        };
        HomeServices::IsImmersiveDisabled = [this] { return ImmersiveDisabled; };
        HomeServices::HasImmersiveAds = [] { return true; };
        HomeServices::ShowCanvasAd = [this](const std::string& placement, engine::Transform* reference,
                                            engine::Camera*, std::function<void()> onShowed,
                                            std::function<void()> onFailed) {
            Calls.push_back("ShowCanvasAd " + placement);
            AdReference = reference ? &reference->GetGameObject() : nullptr;
            // Only the latest request's answers are kept; a second ShowCanvasAd overwrites the
            // first pair.
            AdShowed = std::move(onShowed);
            AdFailed = std::move(onFailed);
        };
        HomeServices::RequestCanvasAd = [this](const std::string& placement) {
            Calls.push_back("RequestCanvasAd " + placement);
        };
        HomeServices::LogEvent = [this](const std::string& name) { Calls.push_back("event " + name); };
        HomeServices::OnTapMoreGamesButton = [this] { Calls.push_back("more_games_tap"); };
        HomeServices::OnTapStarterPackButton = [this](int level) {
            Calls.push_back("starter_pack_tap " + std::to_string(level));
        };
        HomeServices::CheckAndShowEventPopups = [this] { Calls.push_back("EventPopups"); };
        HomeServices::OpenUrl = [this](const std::string& url) {
            Calls.push_back("open " + url);
            return true;
        };
    }

    // Loads a scene as the navigator does and lets its cover shrink away.
    void Go(std::string_view scene) {
        Navigation->LoadScene(std::string(scene));
        Settle();
    }
    // Steps past the scene change, then fits the live canvas to the pointer's screen so that the
    // next click and the layout agree on one size. The fit is skipped when no canvas is alive.
    void Settle() {
        driver.StepSeconds(1.5);
        if (engine::Canvas* canvas = Canvas ? Canvas.Get()->GetComponent<engine::Canvas>() : nullptr)
            canvas->FitScreen(pointer.Screen());
    }
    std::string ActiveScene() { return driver.Runtime.Scenes().ActiveSceneName(); }

    // Taps an object as a player would, then lets the touch gate open again.
    void Tap(const engine::Component& target) { Tap(target.GetGameObject()); }
    void Tap(const engine::GameObject& target) {
        pointer.Click(target);
        driver.StepSeconds(0.3);
    }
    // Answers the oldest waiting ad. The callback leaves the queue before it runs, so it may ask
    // for another interstitial without disturbing the one being closed.
    void CloseInterstitial() {
        ASSERT_FALSE(Interstitials.empty());
        std::function<void()> onClose = std::move(Interstitials.front());
        Interstitials.pop_front();
        if (onClose) onClose();
    }
    // Matches the whole journal entry, argument included: "ShowCanvasAd" alone does not count
    // "ShowCanvasAd level_map".
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(Calls.begin(), Calls.end(), call));
    }
    bool Called(const std::string& call) const { return Count(call) > 0; }
    static std::string TextOf(const engine::Weak<engine::Text>& text) {
        // The marker tells a text object that is gone from one that is merely empty.
        return text.Get() != nullptr ? text.Get()->GetText() : "<none>";
    }
    // An object that has been destroyed, or that sits under an inactive parent, counts as not
    // shown.
    static bool Shown(const engine::Weak<engine::GameObject>& object) {
        return object.Get() != nullptr && object.Get()->ActiveInHierarchy();
    }
    static TilvaroUserData& Record() { return TilvaroUserData::Instance(); }

    NavigationController* Navigation = nullptr;
    HomeScenes::MainParts Main;
    HomeScenes::LevelMapParts Map;
    engine::Weak<engine::GameObject> Canvas;

    std::vector<std::string> Calls;
    std::deque<std::function<void()>> Interstitials;
    bool AdsRemoved = false;
    bool ImmersiveDisabled = false;
    // Kept to compare identity only; it does not keep the object alive after its scene unloads.
    engine::GameObject* AdReference = nullptr;
    // Both callbacks outlive the map that passed them, which lets a test answer after the scene
    // has gone.
    std::function<void()> AdShowed;
    std::function<void()> AdFailed;
};

} // namespace home_tests
