/*
 * Sets up a home scene with the settings screens in it and gives derived tests the means to load
 * it, tap it and read it back. The constructor clears shared state, swaps process-wide hooks for
 * recorders that write into this fixture, and registers a scene builder; the scene itself is built
 * when LoadMain loads it. That builder fills Base, Screens and Config, so they are usable after
 * LoadMain and not before. Preferences or Languages that the scene should start with have to be
 * set ahead of that call. The hooks outlive a test, so the destructor unloads the scenes and then
 * puts the hooks back.
 */
#pragma once

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/config/GameConfigController.h"
#include "foundation/core/CrashBreadcrumbs.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "play/daily/DailyPuzzleDataManager.h"
#include "play/levels/LevelDesign.h"
#include "screens/runend/RunEndServices.h"
#include "screens/settings/SettingsBuilder.h"
#include "screens/settings/SettingsSeams.h"
#include "screens/settings/StoreReviewService.h"
#include "shell/input/InputManager.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/navigation/GameScenes.h"
#include "shell/navigation/NavigationController.h"
#include "shell/popups/GameVersionInfo.h"
#include "shell/ui/UIManager.h"
#include "play/run/RunTestState.h"
#include "support/PointerDriver.h"
#include "support/SandboxFixture.h"

#if TILVARO_DEVELOPER
#include "screens/developer/DeveloperBuilder.h"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace settings_tests {

// The home scene's base with the settings screens (and, in developer builds,
// the developer panel) in its popups, their hooks installed, links recorded
// instead of opened, and the player's language fixed to English.
class SettingsFixture : public testing_support::SandboxFixture {
public:
    // Journey levels in the test's level table.
    static constexpr int TableSize = 40;

protected:

    SettingsFixture() {
        // Static state left by an earlier test is cleared before this one installs its own. The
        // order matters for SettingsSeams, which ResetAll resets and the last line of this
        // constructor installs.
        ResetAll();
        Corvend::InputManager::isTouchAvailable = true;
        CrashBreadcrumbs::Writer = [this](const std::string& text) { Crumbs.push_back(text); };
        // The last argument of the launch command is what tests compare with a link's address. No
        // program is started, and the lambda holds this, so the destructor has to replace it.
        engine::UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            Opened.push_back(argv.back());
            return true;
        });
        GameVersionInfo::buildVersion = "2.3.4";
        Prefs().SetString(Corvend::LocalizationManager::CurrentLangKey, "EN");
        auto& levels = LevelDesign::LevelDesign::Instance().Levels;
        levels.clear();
        // Levels are numbered from 1, and the third value cycles with the number: level 1 gets 2,
        // level 2 gets 3, level 3 gets 1, and level 40 gets 2.
        for (int level = 1; level <= TableSize; ++level) levels.push_back({level, level, 1 + level % 3});

        GameScenes::Register(driver.Runtime);
        // The builder runs at scene load, not here. It captures this and writes the parts into the
        // fixture's members, so loading the scene again would replace the pointers a test already
        // holds.
        driver.Runtime.Scenes().Register(
            std::string(NavigationController::MainScene),
            [this](engine::Scene& scene) {
                Base = GameScenes::BuildSceneBase(scene, "Background1");
                Screens = SettingsBuilder::AddAll(*Base.Manager, *Base.Popups);
#if TILVARO_DEVELOPER
                Developer = DeveloperBuilder::AddAll(*Base.Content, *Base.Popups);
#endif
                Config = &scene.CreateObject("GameConfig").AddComponent<GameConfigController>();
                // A test that leaves Languages empty gets no localization component from this
                // builder.
                if (Languages) {
                    auto& manager = scene.CreateObject("Localization").AddComponent<Corvend::LocalizationManager>();
                    manager.localizationSettings = Languages;
                }
            },
            GameScenes::LoadFrames);
        Navigation = &GameScenes::CreateNavigation(driver.Runtime);
        SettingsSeams::Install();
    }
    ~SettingsFixture() override {
        // Scenes go first, so that objects being torn down still find the hooks and shared state
        // they may use.
        UnloadScenes();
        ResetAll();
        CrashBreadcrumbs::Reset();
        // An empty function takes out the recorder, which would otherwise keep pointing at a
        // destroyed fixture.
        engine::UrlOpener::SetLauncher({});
        GameVersionInfo::ResetForTests();
        Corvend::InputManager::isTouchAvailable = true;
    }

    // Called at both ends of a test, so neither a previous test's leftovers nor this one's leak
    // across.
    static void ResetAll() {
        run_tests::RunTestState::ResetAll();
        SettingsSeams::Reset();
        RunEndServices::Reset();
        StoreReviewService::Install(nullptr);
    }

    // Loads the home scene, fits its canvas to the pointer's screen and lets the language start.
    void LoadMain() {
        driver.Runtime.Scenes().LoadScene(std::string(NavigationController::MainScene));
        // The scene is registered with a load time of LoadFrames frames; the two extra give it
        // room to be built and started before Base is used below.
        driver.Step(GameScenes::LoadFrames + 2);
        Base.Canvas->GetComponent<engine::Canvas>()->FitScreen(pointer.Screen());
        // The result is dropped because the call is made for its effect; the time stepped
        // afterwards lets that effect settle before the test goes on.
        Corvend::LocalizationManager::Instance();
        driver.StepSeconds(0.3);
    }

    // Taps an object as a player would, then lets the touch gate open again.
    void Tap(const engine::GameObject& target) {
        pointer.Click(target);
        driver.StepSeconds(0.3);
    }
    // The assertion returns from this helper alone. A wrong name marks the test as failed, but the
    // calling test carries on with its next line.
    void Tap(const engine::GameObject& root, const std::string& name) {
        const engine::GameObject* target = root.FindDeep(name);
        ASSERT_NE(target, nullptr) << name;
        Tap(*target);
    }
    // Goes through the live UIManager, so the scene has to be loaded first.
    template <class T>
    static void Open(std::shared_ptr<UIGroupData> data = nullptr) {
        UIManager::Instance()->ShowUIGroupOverlay<T>(std::move(data));
    }
    // A null pointer counts as closed, so a check that a screen is not open also passes when the
    // screen was never built.
    static bool IsOpen(const engine::Component* group) {
        return group != nullptr && group->GetGameObject().ActiveInHierarchy();
    }
    static std::string TextIn(const engine::GameObject& root, const std::string& name) {
        const engine::GameObject* object = root.FindDeep(name);
        const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    static std::string SpriteOf(const engine::GameObject& root, const std::string& name) {
        const engine::GameObject* object = root.FindDeep(name);
        const engine::Image* image = object ? object->GetComponent<engine::Image>() : nullptr;
        return image ? image->GetSprite().Path() : "<none>";
    }
    static engine::Preferences& Prefs() { return engine::Preferences::Instance(); }
    // The record as the save file holds it.
    static TilvaroUserData& SavedRecord() {
        // Dropping the instance first makes the next access create it afresh, so changes that live
        // only in memory do not show up in the result.
        TilvaroUserData::ResetInstanceForTests();
        return TilvaroUserData::Instance();
    }

    GameScenes::SceneParts Base;
    SettingsBuilder::Parts Screens;
#if TILVARO_DEVELOPER
    DeveloperBuilder::Parts Developer;
#endif
    // Null until the scene builder has run.
    GameConfigController* Config = nullptr;
    // Set before LoadMain: the language settings the scene's localization starts with.
    std::optional<Corvend::LocalizationSettings> Languages;
    NavigationController* Navigation = nullptr;
    std::vector<std::string> Crumbs;
    std::vector<std::string> Opened;
};

} // namespace settings_tests
