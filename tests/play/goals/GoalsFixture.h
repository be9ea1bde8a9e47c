/*
 * Sets up everything a goal test needs and records what the goal tracker does. The constructor
 * points storage at a temporary folder, resets the singletons and hooks, installs recording hooks,
 * then builds a scene with the bus, the level counters and the tracker. A test calls Start to hand
 * over the goals, sends Break and Place through the bus, and reads Progress or the recorder
 * vectors. Hooks and singletons are shared by the whole process, so the destructor resets them
 * again.
 */
#pragma once

#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "foundation/core/Broadcaster.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "play/board/Block.h"
#include "play/board/BlockData.h"
#include "play/board/BoardHooks.h"
#include "play/daily/DailyPuzzleDataManager.h"
#include "play/goals/GameplayManager.h"
#include "play/goals/GoalHooks.h"
#include "play/levels/LevelDesign.h"
#include "play/levels/LevelupSystem.h"
#include "play/levels/LevelupSystemHooks.h"
#include "play/run/RunServices.h"
#include "play/shapes/BlockShapePlacedData.h"
#include "support/FrameDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace goals_tests {

using LevelDesign::LevelMode;
using Goal = GameplayManager::Requirements;

// Frames of 1/64 s, so the 0.5 s and 1.5 s waits end on exact frames.
constexpr engine::Ticks Frame = 15625;

// A play scene with the bus, the run counters and the goal tracker, an
// isolated player record, a small level table, and every hook recorded.
class GoalsFixture : public ::testing::Test {
protected:
    // Storage is redirected before the singletons are reset, so a player record created afterwards
    // is made with the temporary folder already in place.
    GoalsFixture() {
        engine::DataFolder::Set(folder.Path());
        engine::Preferences::Open(folder / "prefs.json");
        TilvaroUserData::ResetInstanceForTests();
        LevelDesign::LevelDesign::ResetInstanceForTests();
        DailyPuzzleDataManager::ResetInstanceForTests();
        GoalHooks::Reset();
        BoardHooks::Reset();
        LevelupSystemHooks::Reset();
        RunServices::Reset();
        Levels(10);

        // The recorders go in after the reset and before the scene exists, so a call made while
        // the components start is recorded too.
        GoalHooks::ClearProgressData = [this](GameMode mode) { Cleared.push_back(mode); };
        GoalHooks::OnGameFinished = [this](bool won) { Finished.push_back(won); };
        GoalHooks::ShowWinPopup = [this](bool) { ++WinPopups; };
        GoalHooks::PlayWinSound = [] {};
        GoalHooks::ShowMessage = [this](const std::string& text) { Messages.push_back(text); };
        GoalHooks::TryRescueGame = [this](GameOverReason reason) { Rescues.push_back(reason); };
        GoalHooks::OnJourneyLevelWin = [this](int level, int, int) { Wins.push_back(level); };
        GoalHooks::SendLevelUpEvent = [this](int level) { LevelUps.push_back(level); };
        GoalHooks::LogEvent = [this](const std::string& name, const auto& params) {
            Events.push_back({name, params});
        };

        scene = &driver.LoadEmptyScene("Play");
        scene->CreateObject("Bus").AddComponent<Broadcaster>();
        levels = &scene->CreateObject("Levels").AddComponent<LevelupSystem>();
        goals = &scene->CreateObject("Goals").AddComponent<GameplayManager>();
        driver.Step();
        // The counters get their data after one frame has run, with no saved state passed in.
        levels->LoadLevelupSystemData(std::nullopt);
    }
    // The body runs before the members are destroyed, so no hook still holds this when the
    // recorder vectors go away.
    ~GoalsFixture() override {
        GoalHooks::Reset();
        BoardHooks::Reset();
        LevelupSystemHooks::Reset();
        RunServices::Reset();
        DailyPuzzleDataManager::ResetInstanceForTests();
        LevelDesign::LevelDesign::ResetInstanceForTests();
        TilvaroUserData::ResetInstanceForTests();
    }

    // A tracker that has never completed a level, as a new play scene has.
    void NewTracker() {
        // The old object is destroyed and a frame stepped before the new one is made, so the two
        // trackers do not overlap. A pointer or reference taken from the old tracker must not be
        // used after this call. The recorder vectors keep their contents.
        goals->GetRuntime().Destroy(goals->GetGameObject());
        driver.Step();
        goals = &scene->CreateObject("Goals").AddComponent<GameplayManager>();
        driver.Step();
    }

    // A level table of `rows` levels, level n playing puzzle n.
    static void Levels(int rows) {
        // Clearing first makes a second call replace the table instead of adding to it. Levels(3)
        // gives the rows {1,1,1}, {2,2,1} and {3,3,1}, and 0 leaves the table empty.
        auto& table = LevelDesign::LevelDesign::Instance().Levels;
        table.clear();
        for (int level = 1; level <= rows; ++level) table.push_back({level, level, 1});
    }

    // Sets no goal config; the builders below add the one that belongs to their mode.
    static LevelDesign::PuzzleData Puzzle(LevelMode mode) {
        LevelDesign::PuzzleData puzzle;
        puzzle.Id = 7;
        puzzle.Mode = mode;
        return puzzle;
    }
    static LevelDesign::PuzzleData ScorePuzzle(int score) {
        LevelDesign::PuzzleData puzzle = Puzzle(LevelMode::Score);
        puzzle.ScoreModeConfig.emplace();
        puzzle.ScoreModeConfig->Score = score;
        return puzzle;
    }
    static LevelDesign::PuzzleData RemoveBlocksPuzzle(std::vector<int> amounts) {
        LevelDesign::PuzzleData puzzle = Puzzle(LevelMode::RemoveBlock);
        puzzle.RemoveBlockModeConfig.emplace();
        // The config and its list are both optional, so both must be created before the loop
        // writes to them. Amounts {4, 2} become the entries {3, 4} and {3, 2}; an empty vector
        // leaves a list that is present but empty.
        puzzle.RemoveBlockModeConfig->Blocks.emplace();
        for (int amount : amounts) puzzle.RemoveBlockModeConfig->Blocks->push_back({3, amount});
        return puzzle;
    }
    static LevelDesign::PuzzleData BeePuzzle(int bees) {
        LevelDesign::PuzzleData puzzle = Puzzle(LevelMode::CollectBee);
        puzzle.CollectBeeModeConfig.emplace();
        puzzle.CollectBeeModeConfig->HiveAmount = 1;
        puzzle.CollectBeeModeConfig->BeeRequired = bees;
        return puzzle;
    }

    // The puzzle is handed over directly, not looked up in the level table, so level 3 can run
    // puzzle 7 although the table pairs level 3 with puzzle 3. The last argument is the multiplier
    // spawner config, absent here.
    void Start(GameMode mode, const LevelDesign::PuzzleData& puzzle, int level = 3) {
        goals->SetLevelRequirements(mode, LevelDesign::LevelData{level, puzzle.Id, 1}, puzzle, std::nullopt);
    }

    // Goes over the bus instead of calling the tracker, so the tracker's own subscription is
    // exercised too. Only the id is set; the other fields keep their defaults.
    void Break(BlockID id) {
        BlockData data;
        data.BlockID = id;
        Broadcaster::Instance()->DispatchEvent("ON_BLOCK_BREAK", data);
    }
    // Only the event is sent; no board cell is changed here. Place(3) reports three tiles, placed,
    // with nothing broken.
    void Place(int tiles, bool placed = true, int broken = 0) {
        BlockShapePlacedData data;
        data.ActiveBlockCount = tiles;
        data.IsPlaced = placed;
        data.BrokenBlocks = broken;
        Broadcaster::Instance()->DispatchEvent("ON_FINISH_PLACING_BLOCK", data);
    }

    // Flattens the goals of every kind into one list, in the container's order, so a test can
    // compare it with a plain vector. The tracker's result is dereferenced unchecked, so it must
    // have been given goals first.
    std::vector<int> Progress() const {
        std::vector<int> out;
        for (const auto& [kind, list] : *goals->RequirementsProgress())
            for (const Goal& goal : list) out.push_back(goal.Progress);
        return out;
    }

    struct Event {
        std::string Name;
        std::map<std::string, GoalHooks::AnalyticsValue> Params;
    };

    // Declared first, so it exists before the constructor body asks for its path and is destroyed
    // after the driver and the recorders.
    testing_support::TempFolder folder;
    // With this step, 32 frames make 0.5 s and 96 frames make 1.5 s.
    testing_support::FrameDriver driver{Frame};
    engine::Scene* scene = nullptr;
    LevelupSystem* levels = nullptr;
    GameplayManager* goals = nullptr;

    // Filled by the hooks in call order. The fixture does not clear them during a test, so they
    // add up over several levels.
    std::vector<GameMode> Cleared;
    std::vector<bool> Finished;
    std::vector<std::string> Messages;
    std::vector<GameOverReason> Rescues;
    std::vector<int> Wins;
    std::vector<int> LevelUps;
    std::vector<Event> Events;
    int WinPopups = 0;
};

} // namespace goals_tests
