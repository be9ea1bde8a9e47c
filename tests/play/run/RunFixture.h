/*
 * Sets up the play scene so that a test can start a run, act on it, kill it and start it again on
 * a clock it controls. The constructor resets the run's state, seeds the generator, registers the
 * scenes and installs hooks that write to Calls. Start stores the mode, loads the scene and looks
 * up its objects, and the helpers for cells, shapes and drags use those pointers, so they may be
 * called only after Start. Kill unloads the scene and drops the data instances, which makes the
 * next Start read saved progress anew.
 */
#pragma once

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/DataHelper.h"
#include "play/board/Block.h"
#include "play/progress/HeldCells.h"
#include "play/board/BoardHooks.h"
#include "play/board/GamePlay.h"
#include "play/daily/DailyPuzzleDataManager.h"
#include "play/goals/GameplayManager.h"
#include "play/goals/GoalHooks.h"
#include "play/levels/LevelDesign.h"
#include "play/levels/LevelupSystem.h"
#include "play/levels/LevelupSystemHooks.h"
#include "play/progress/BoardProgress.h"
#include "play/progress/GameProgressTracker.h"
#include "play/progress/ProgressData.h"
#include "play/progress/ProgressHooks.h"
#include "play/run/GamePlayUI.h"
#include "play/scene/PlayScene.h"
#include "play/run/RunScreens.h"
#include "play/run/RunServices.h"
#include "play/shapes/BlockShape.h"
#include "play/shapes/BlockShapesController.h"
#include "play/shapes/GamePlaySettings.h"
#include "play/shapes/ShapeContainer.h"
#include "play/shapes/ShapeHooks.h"
#include "shell/navigation/GameScenes.h"
#include "shell/navigation/NavigationController.h"
#include "play/playability/LiveBoard.h"
#include "play/run/RunTestState.h"
#include "support/PointerDriver.h"
#include "support/SandboxFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace run_tests {

// The play scene with its run, loaded by name in the mode stored before the
// load, on the manual clock. Every hook of the run is reset before and after,
// and `Calls` journals what the run asked of its screens and services.
class RunFixture : public testing_support::SandboxFixture {
protected:
    RunFixture() {
        ResetAll();
        // A fixed seed makes the dealt shapes and random boards the same on every run of a test.
        engine::Random::Shared().Seed(31);
        // Scenes are loaded by name, so both registrations have to come before the first Start.
        GameScenes::Register(driver.Runtime);
        PlayScene::Register(driver.Runtime);
        RunServices::OnClassicModeStart = [this] { Calls.push_back("ClassicStart"); };
        // The third number is left out of the journal, so tests cannot check it there.
        RunServices::OnJourneyModeStart = [this](int level, int puzzle, int) {
            Calls.push_back("JourneyStart " + std::to_string(level) + " " + std::to_string(puzzle));
        };
        RunServices::OnClassicModeEnd = [this](int points) { Calls.push_back("ClassicEnd " + std::to_string(points)); };
        RunServices::OnJourneyLevelLose = [this](int level, int, int) {
            Calls.push_back("JourneyLose " + std::to_string(level));
        };
        RunServices::OnClassicModeRestart = [this](int points) {
            Calls.push_back("ClassicRestart " + std::to_string(points));
        };
        // Reads the member when called rather than copying it, so a test may change AdReady in the
        // middle of a run.
        RunServices::IsAnyUnitReady = [this] { return AdReady; };
        // Answers true for an offer that is on screen. The run then waits until the test calls
        // OnRescueSuccessful or OnRescueCancelled.
        RunScreens::ShowRescueOffer = [this](GameOverReason reason, bool) {
            Calls.push_back("RescueOffer " + std::to_string(static_cast<int>(reason)));
            return true;
        };
        RunScreens::ShowGameOverScreen = [this](GameMode mode, GameOverReason) {
            Calls.push_back("GameOverScreen " + std::to_string(static_cast<int>(mode)));
        };
    }
    ~RunFixture() override {
        // The scene goes before the hooks are reset, and both happen while Calls still exists,
        // since the hooks write to it through this.
        UnloadScenes();
        ResetAll();
    }

    static void ResetAll() { RunTestState::ResetAll(); }

    // Loads the play scene for `mode` and lets the dealt shapes slide in.
    void Start(GameMode mode) {
        // The mode has to be stored before the load, because the run reads it as the scene comes
        // up.
        DataHelper::SetCurrentGameMode(mode);
        driver.Runtime.Scenes().LoadScene(std::string(NavigationController::GameplayScene));
        // Gives the scene two steps to come up before Refind looks for its objects, which finds
        // only live ones.
        driver.Step(2);
        Refind();
        driver.StepSeconds(1);
    }
    // The process went away: the scene goes and the record is read again from its file.
    void Kill() {
        // The scene is gone before the data instances are dropped, so none of its objects can work
        // with a fresh one by mistake.
        driver.Runtime.Scenes().UnloadAll();
        driver.Step();
        TilvaroUserData::ResetInstanceForTests();
        DailyPuzzleDataManager::ResetInstanceForTests();
        // Only run is cleared. The other pointers still hold addresses from the unloaded scene and
        // must not be used until the next Start sets them.
        run = nullptr;
    }
    void Refind() {
        run = One<GamePlayUI>();
        board = One<GamePlay>();
        levels = One<LevelupSystem>();
        tray = One<BlockShapesController>();
        goals = One<GameplayManager>();
        tracker = One<GameProgressTracker>();
        // Fits the canvas to the screen that the pointer works with, so that drag positions and
        // slots share the same coordinates.
        if (engine::Canvas* canvas = One<engine::Canvas>()) canvas->FitScreen(pointer.Screen());
    }

    template <class T>
    static T* One() {
        // Returns null when there is none and also when there are several, so a duplicated scene
        // object shows up as a missing one.
        auto found = SceneObjects::FindLive<T>();
        return found.size() == 1 ? found.front() : nullptr;
    }

    // The result is dereferenced unchecked, so row and column must lie on the board.
    Block& Cell(int row, int column) { return *board->GetBlock(row, column); }
    // The board as saved, read as what its cells hold (a restore empties every empty cell alike).
    std::vector<std::string> Grid() const { return progress_tests::HeldCells(BoardProgress::GetGridData(*board)); }
    // Counts each cell that is not available, whatever it holds, so hives and goal cells count as
    // filled too.
    int FilledCount() const {
        int n = 0;
        for (const BlockList& row : board->allRows)
            for (const Block* cell : row) n += cell->IsAvailable() ? 0 : 1;
        return n;
    }
    // Cells in keep are skipped, not emptied, so one that is already filled stays filled. On a 9x9
    // board, {{0, 0}} fills 80 cells and an empty list 81.
    void FillAllBut(const std::vector<std::pair<int, int>>& keep) {
        for (int r = 0; r < board->BoardSize(); ++r)
            for (int c = 0; c < board->BoardSize(); ++c)
                if (std::find(keep.begin(), keep.end(), std::pair{r, c}) == keep.end())
                    Cell(r, c).PlaceBlock(BlockID::Block, true, "Block2");
    }
    // Replaces the row with one catalogue shape in slot 0.
    BlockShape& OfferOne(const std::string& id) {
        // All slots are emptied, not just the first, so the fit test has only the offered shape to
        // consider. The step after it lets the old shapes go before the new one arrives.
        for (ShapeContainer* slot : tray->allShapeContainers) slot->Reset();
        driver.Step();
        tray->FillShapeInContainer(*tray->allShapeContainers[0], GamePlaySettings::Current()->FindShape(id), 0);
        driver.StepSeconds(1);
        return *tray->allShapeContainers[0]->blockShape.Get();
    }
    // Drags the shape of slot 0 so that its first tile lands on (row, column).
    void DropSlot0On(int row, int column) {
        ShapeContainer& slot = *tray->allShapeContainers[0];
        // The drop point is worked out from the first tile, as the shape is held by its centre and
        // would otherwise land beside the wanted cell. The slot's scale goes into that offset.
        const engine::Vector2 to = playability::LiveBoard::FirstTileDropPoint(
            *slot.blockShape.Get(), Cell(row, column).GetTransform().Position(), slot.GetTransform().LossyScale().y);
        pointer.DragAt(testing_support::PointerDriver::CentreOf(slot.GetGameObject()), to, 6);
    }
    // Compares whole entries, numbers included: "ClassicEnd 0" does not match "ClassicEnd 40".
    int Count(const std::string& call) const { return static_cast<int>(std::count(Calls.begin(), Calls.end(), call)); }

    // Neither Start nor Kill clears this, so a test that loops over cases clears it itself or
    // allows for older entries.
    std::vector<std::string> Calls;
    // With no ad ready, a dead end leads to the game-over panel, so tests that want an offer set
    // this to true first.
    bool AdReady = false;
    // These pointers do not own anything. The scene owns the objects, and Refind sets the pointers
    // again after each load.
    GamePlayUI* run = nullptr;
    GamePlay* board = nullptr;
    LevelupSystem* levels = nullptr;
    BlockShapesController* tray = nullptr;
    GameplayManager* goals = nullptr;
    GameProgressTracker* tracker = nullptr;
};

} // namespace run_tests
