/*
 * Gives the HUD tests a real play scene on a manual clock. The constructor clears global state,
 * installs the hooks and registers the scene's builder; Start then stores the mode, loads the
 * scene and fills the pointers that the helpers read. So a test calls Start before it touches
 * `play`, `parts` or `hud`. The remaining helpers find pooled effects in use and convert between
 * layout units and world positions.
 */
#pragma once

#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/design/DesignData.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/DataHelper.h"
#include "play/board/BoardHooks.h"
#include "play/boosters/BoosterHooks.h"
#include "play/daily/DailyPuzzleDataManager.h"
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
#include "screens/goalpanel/GoalPanelSeams.h"
#include "screens/goalpanel/IngameUILevelBaseMode.h"
#include "screens/hud/GemsUI.h"
#include "screens/hud/HudBuilder.h"
#include "screens/hud/HudSeams.h"
#include "screens/hud/IngameUI.h"
#include "screens/hud/IngameUINormalMode.h"
#include "screens/hud/LevelupEffect.h"
#include "shell/input/InputManager.h"
#include "shell/navigation/GameScenes.h"
#include "shell/navigation/NavigationController.h"
#include "shell/pool/PoolItem.h"
#include "shell/pool/PoolManager.h"
#include "play/run/RunTestState.h"
#include "support/PointerDriver.h"
#include "support/SandboxFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace hud_tests {

// The game's play scene with the HUD added by its builder and the HUD's and
// goal panel's hooks installed, loaded by name in the mode stored before the
// load, on the manual clock. `Calls` journals what the run asked of the end
// screens and what the HUD logged.
class HudFixture : public testing_support::SandboxFixture {
protected:
    HudFixture() {
        // Clears what an earlier test left in the global hooks. It has to come before the installs
        // below, which it would otherwise undo.
        ResetAll();
        // A fixed seed makes the draws from the shared random source repeat from run to run.
        engine::Random::Shared().Seed(17);
        Corvend::InputManager::isTouchAvailable = true;
        HudSeams::Install();
        GoalPanelSeams::Install();
        RunScreens::ShowGameOverScreen = [this](GameMode mode, GameOverReason) {
            // The mode is written as its number, so the classic mode's end screen reads
            // "GameOverScreen 1".
            Calls.push_back("GameOverScreen " + std::to_string(static_cast<int>(mode)));
        };
        RunScreens::ShowPauseScreen = [this] { Calls.push_back("Pause"); };
        BoardHooks::LogEvent = [this](const std::string& name, const std::map<std::string, BoardHooks::AnalyticsValue>& params) {
            std::string line = name;
            // The map is sorted by key, so the order of the parameters is stable: combo_level
            // comes before level_id. Integers are written bare and text in quotes; a value of
            // another type would throw in std::get.
            for (const auto& [key, value] : params)
                line += " " + key + "=" +
                        (std::holds_alternative<int>(value) ? std::to_string(std::get<int>(value))
                                                            : "'" + std::get<std::string>(value) + "'");
            Calls.push_back(line);
        };
        GameScenes::Register(driver.Runtime);
        // The builder runs when the scene is loaded, not here, and refills `play` and `parts` on
        // each load. It captures the fixture, which therefore has to outlive the scenes.
        driver.Runtime.Scenes().Register(std::string(NavigationController::GameplayScene),
                                         [this](engine::Scene& scene) {
                                             play = PlayScene::Build(scene);
                                             parts = HudBuilder::Build(scene, play);
                                         },
                                         GameScenes::LoadFrames);
    }
    ~HudFixture() override {
        // The scene goes first, so objects torn down with it still find the hooks installed.
        UnloadScenes();
        ResetAll();
    }

    static void ResetAll() {
        HudSeams::Reset();
        GoalPanelSeams::Reset();
        run_tests::RunTestState::ResetAll();
    }

    // Loads the play scene for `mode` and lets the dealt shapes slide in.
    void Start(GameMode mode) {
        DataHelper::SetCurrentGameMode(mode);
        driver.Runtime.Scenes().LoadScene(std::string(NavigationController::GameplayScene));
        // The load has to finish and the builder to run before `play` is read below.
        driver.Step(2);
        // Fits the canvas to the same screen the pointer uses, so clicks land where the layout
        // puts things.
        if (engine::Canvas* canvas = play.Base.Canvas->GetComponent<engine::Canvas>())
            canvas->FitScreen(pointer.Screen());
        driver.StepSeconds(1);
        hud = parts.Hud;
        // A failed ASSERT leaves only this method; the calling test goes on with a null `hud`.
        ASSERT_NE(hud, nullptr);
    }

    // The feedback record the HUD reads; a design-data object is made on first use.
    RemoteConfigs::GameplayFeedbackSystemConfig& Feedback() {
        // Without an existing instance this needs the loaded scene to hold the new object, so call
        // it after Start. The result is a reference, and changes to it reach the HUD.
        Design::DesignData* design = Design::DesignData::Instance();
        if (design == nullptr) design = &play.Base.Scene->CreateObject("DesignData").AddComponent<Design::DesignData>();
        return design->GameplayFeedbackSystemConfig;
    }

    // The instances of a pool that are showing.
    std::vector<PoolItem*> Showing(const std::string& poolId) const {
        std::vector<PoolItem*> out;
        // An unknown pool gives an empty list, and elements whose item is gone are skipped.
        if (const PoolManager::Pool* pool = parts.Pools->FindPool(poolId))
            for (const auto& element : pool->elements)
                if (PoolItem* item = element.Get(); item && item->IsOnUsed()) out.push_back(item);
        return out;
    }
    template <class T>
    T* ShowingOne(const std::string& poolId) const {
        std::vector<PoolItem*> items = Showing(poolId);
        // Null stands for none, several or an item of another type, so a test expecting one effect
        // also catches duplicates.
        return items.size() == 1 ? dynamic_cast<T*>(items.front()) : nullptr;
    }
    // Layout units from the screen's centre, as the HUD measures them.
    engine::Vector3 Layout(float x, float y) const {
        const engine::Vector3 origin = hud->WorldOrigin();
        return {origin.x + x * hud->LayoutUnit(), origin.y + y * hud->LayoutUnit(), 0};
    }
    // Undoes Layout for x: with a layout unit of 100 and the origin at 500, 0.4 becomes 540 and
    // comes back as 0.4.
    float LayoutX(engine::Vector3 world) const { return (world.x - hud->WorldOrigin().x) / hud->LayoutUnit(); }

    bool Active(const engine::Component* component) const {
        // An inactive parent counts too, so a part that is itself switched on is still not active
        // under a hidden panel.
        return component != nullptr && component->GetGameObject().ActiveInHierarchy();
    }
    IngameUINormalMode& Normal() const { return *parts.NormalPanel; }

    PlayScene::Parts play;
    HudBuilder::Parts parts;
    // Points into the loaded scene and is null until Start. Unloading the scene does not clear it.
    IngameUI* hud = nullptr;
    std::vector<std::string> Calls;
};

} // namespace hud_tests
