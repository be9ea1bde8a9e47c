/*
 * Gives the closing screens' tests a loaded play scene whose outside services are recorders. The
 * constructor clears the shared hooks, registers the scenes and installs the recorders; a test
 * then calls Start, acts through Open, Tap or the screens themselves, and reads Calls and Crumbs.
 * Callbacks handed to an ad or share service are kept until the test runs them, so it decides when
 * an ad closes or a reward arrives. The scene pointers are filled by the load and by Start, so
 * they are of use only after Start and while that scene is loaded.
 */
#pragma once

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/core/CrashBreadcrumbs.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/DataHelper.h"
#include "play/board/BoardHooks.h"
#include "play/daily/DailyPuzzleDataManager.h"
#include "play/goals/GameplayManager.h"
#include "play/goals/GoalHooks.h"
#include "play/levels/LevelDesign.h"
#include "play/levels/LevelupSystem.h"
#include "play/levels/LevelupSystemHooks.h"
#include "play/progress/ProgressHooks.h"
#include "play/run/GamePlayUI.h"
#include "play/run/RunScreens.h"
#include "play/run/RunServices.h"
#include "play/scene/PlayScene.h"
#include "play/shapes/ShapeHooks.h"
#include "screens/runend/RunEndBuilder.h"
#include "screens/runend/RunEndSeams.h"
#include "screens/runend/RunEndServices.h"
#include "shell/input/InputManager.h"
#include "shell/navigation/GameScenes.h"
#include "shell/navigation/NavigationController.h"
#include "shell/ui/UIManager.h"
#include "play/run/RunTestState.h"
#include "support/PointerDriver.h"
#include "support/SandboxFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace runend_tests {

// The game's play scene with the closing screens in its popups layer and
// their hooks installed, the navigator, and every outside service of the
// screens replaced by a recorder: ads wait for the test to close or reward
// them, and `Calls` journals what the screens asked for, in order.
class RunEndFixture : public testing_support::SandboxFixture {
protected:
    RunEndFixture() {
        // The hooks are static and shared by the tests of one process, so leftovers go first; done
        // any later, this would wipe what the lines below install.
        ResetAll();
        // A fixed seed makes the random choices the same in each run of a test.
        engine::Random::Shared().Seed(41);
        Corvend::InputManager::isTouchAvailable = true;
        CrashBreadcrumbs::Writer = [this](const std::string& text) { Crumbs.push_back(text); };
        GameScenes::Register(driver.Runtime);
        // The builder runs when the scene loads, so Play and Screens hold the parts of the latest
        // load. A second Start in one test replaces them.
        driver.Runtime.Scenes().Register(
            std::string(NavigationController::GameplayScene),
            [this](engine::Scene& scene) {
                Play = PlayScene::Build(scene);
                Screens = RunEndBuilder::AddAll(*Play.Base.Manager, *Play.Base.Popups);
            },
            GameScenes::LoadFrames);
        Navigation = &GameScenes::CreateNavigation(driver.Runtime);
        RunEndSeams::Install();
        InstallServices();
    }
    ~RunEndFixture() override {
        // Scenes go first, while the hooks and the fields they write to still exist, so anything a
        // closing screen calls on its way out finds a live recorder. The resets after it matter
        // because the recorders capture this fixture and must not be called once it is gone.
        UnloadScenes();
        ResetAll();
        CrashBreadcrumbs::Reset();
        Corvend::InputManager::isTouchAvailable = true;
    }

    static void ResetAll() {
        run_tests::RunTestState::ResetAll();
        RunEndServices::Reset();
        RunEndSeams::Reset();
    }

    void InstallServices() {
        // The recorders read the fixture's fields when they are called, not when they are
        // installed, so a test may change AdsRemoved, AdReady, Frequency or Meter at any time,
        // even after Start.
        RunEndServices::IsDisableAds = [this] { return AdsRemoved; };
        RunEndServices::ShowInterstitialAd = [this](std::function<void()> onClose) {
            Calls.push_back("Interstitial");
            // The close callback is queued instead of run, which holds the screen in its waiting
            // state until CloseInterstitial.
            Interstitials.push_back(std::move(onClose));
        };
        RunEndServices::IsAnyUnitReady = [this] { return AdReady; };
        // Both service sets answer from the same flag, so the run and the closing screens cannot
        // disagree on whether an ad is ready.
        RunServices::IsAnyUnitReady = [this] { return AdReady; };
        RunEndServices::ShowRewardedAd = [this](std::function<void()> onRewarded) {
            Calls.push_back("RewardedAd");
            // Only the latest reward callback is kept; a second request replaces the first.
            Rewarded = std::move(onRewarded);
        };
        RunEndServices::HasImmersiveAds = [] { return true; };
        RunEndServices::LevelEndScreenFrequency = [this] { return Frequency; };
        RunEndServices::ShowCanvasAd = [this](const std::string& placement, engine::Transform*, engine::Camera*,
                                              std::function<void()> onShowed, std::function<void()> onFailed) {
            Calls.push_back("ShowCanvasAd " + placement);
            // Neither outcome is reported by itself: the test calls AdShowed or AdFailed to pick
            // one. The parent and the camera are ignored.
            AdShowed = std::move(onShowed);
            AdFailed = std::move(onFailed);
        };
        RunEndServices::RequestCanvasAd = [this](const std::string& placement) {
            Calls.push_back("RequestCanvasAd " + placement);
        };
        RunEndServices::LogEvent = [this](const std::string& name, const RunEndServices::EventParams& params) {
            std::string line = name;
            // Each parameter is appended as " key=value" in the container's order, so the event
            // "share" with result "done" is journaled as "share result=done". Strings go in
            // unchanged, other values through std::to_string, which writes a floating value with
            // six decimals.
            for (const auto& [key, value] : params)
                line += " " + key + "=" +
                        std::visit([](const auto& v) {
                            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                                return v;
                            else
                                return std::to_string(v);
                        }, value);
            Calls.push_back(line);
        };
        RunEndServices::SetUserProperty = [this](const std::string& name, const std::string& value) {
            Calls.push_back("property " + name + "=" + value);
        };
        RunEndServices::OnTapRewardedAdButton = [this](const std::string& mode) { Calls.push_back("rv_button_tap " + mode); };
        RunEndServices::OnTapRewardedAdReviveButton = [this](const std::string& mode) {
            Calls.push_back("rv_revive_tap " + mode);
        };
        RunEndServices::OnSkipAdTicketsUsed = [this](int amount, const std::string& item) {
            Calls.push_back("skipi_used " + std::to_string(amount) + " " + item);
        };
        RunEndServices::OnSkipAdTicketDownToZero = [this](int level) {
            Calls.push_back("skipi_currency_zero " + std::to_string(level));
        };
        RunEndServices::GetLoyaltyMeter = [this] { return Meter; };
        RunEndServices::LaunchMisplay = [this] { Calls.push_back("LaunchMisplay"); };
        RunEndServices::CheckAndShowPromotionPopup = [this] { Calls.push_back("Promotion"); };
        RunEndServices::ShowReviewScreen = [this] { Calls.push_back("Review"); };
        RunEndServices::Share = [this](const std::string& text, const std::string&, std::function<void(bool)> done) {
            Calls.push_back("Share " + text);
            // Holds one answer callback, so a test that shares twice has to answer the first
            // before asking again. The middle string argument is not journaled.
            Shared = std::move(done);
        };
    }

    // Loads the play scene for `mode` and lets the dealt shapes slide in.
    void Start(GameMode mode) {
        // The mode has to be set before the load, so that it is already current when the scene
        // comes up.
        DataHelper::SetCurrentGameMode(mode);
        driver.Runtime.Scenes().LoadScene(std::string(NavigationController::GameplayScene));
        driver.Step(2);
        // Looked up again at each Start, since the objects of an earlier load are gone.
        run = One<GamePlayUI>();
        levels = One<LevelupSystem>();
        goals = One<GameplayManager>();
        // Fits the canvas to the screen the pointer driver clicks on, so that taps aimed at an
        // object land on it.
        if (engine::Canvas* canvas = One<engine::Canvas>()) canvas->FitScreen(pointer.Screen());
        driver.StepSeconds(1);
        // Cleared last, so a test that compares the whole journal sees only what it caused itself,
        // not what the start of the run logged.
        Calls.clear();
        Crumbs.clear();
    }

    template <class T>
    static T* One() {
        // Gives null for several live objects as well as for none, so a stray duplicate shows up
        // as a missing object and is not picked at random.
        auto found = SceneObjects::FindLive<T>();
        return found.size() == 1 ? found.front() : nullptr;
    }
    static UIManager& Ui() { return *UIManager::Instance(); }
    template <class T>
    static void Open(std::shared_ptr<UIGroupData> data = nullptr) {
        Ui().ShowUIGroupOverlay<T>(std::move(data));
    }

    // Taps a button of a screen by its object's name, then lets the touch gate open again.
    void Tap(const engine::GameObject& screen, const std::string& button) {
        // A missing button fails the test but leaves only this helper; the caller goes on with its
        // next line.
        const engine::GameObject* target = Find(screen, button);
        ASSERT_NE(target, nullptr) << button;
        pointer.Click(*target);
        driver.StepSeconds(0.3);
    }
    // Depth first, the root itself included, and the first match wins, so with repeated names the
    // one earlier in child order is returned. Whether the object is active plays no part; callers
    // that care check it themselves.
    static const engine::GameObject* Find(const engine::GameObject& root, const std::string& name) {
        if (root.Name() == name) return &root;
        for (const auto& child : root.Children())
            if (const engine::GameObject* found = Find(*child, name)) return found;
        return nullptr;
    }
    static std::string TextOf(const engine::Weak<engine::Text>& text) {
        return text.Get() != nullptr ? text.Get()->GetText() : "<none>";
    }
    void CloseInterstitial() {
        ASSERT_FALSE(Interstitials.empty());
        // The callback is moved out and its entry removed before it runs, so it may ask for
        // another interstitial without disturbing the queue. The oldest request is closed first.
        std::function<void()> onClose = std::move(Interstitials.front());
        Interstitials.pop_front();
        if (onClose) onClose();
    }
    std::string ActiveScene() { return driver.Runtime.Scenes().ActiveSceneName(); }
    bool Called(const std::string& call) const { return std::find(Calls.begin(), Calls.end(), call) != Calls.end(); }
    // The run counters as a finished run leaves them.
    void SetCounters(int points, int bestScore, int bestCombo) {
        levels->baseData.totalPoints = points;
        // Zeroed so that no points of the level in play are left beside the given total.
        levels->baseData.pointsAtCurrentLvl = 0;
        levels->baseData.bestScore = bestScore;
        levels->baseData.bestCombo = bestCombo;
    }

    PlayScene::Parts Play;
    RunEndBuilder::Parts Screens;
    NavigationController* Navigation = nullptr;
    GamePlayUI* run = nullptr;
    LevelupSystem* levels = nullptr;
    GameplayManager* goals = nullptr;

    std::vector<std::string> Calls;
    std::vector<std::string> Crumbs;
    bool AdsRemoved = false;
    bool AdReady = true;
    int Frequency = 0;
    // Empty means that the service reports no loyalty meter.
    std::optional<RunEndServices::LoyaltyMeter> Meter;
    std::deque<std::function<void()>> Interstitials;
    std::function<void()> Rewarded;
    std::function<void()> AdShowed;
    std::function<void()> AdFailed;
    std::function<void(bool)> Shared;
};

} // namespace runend_tests
