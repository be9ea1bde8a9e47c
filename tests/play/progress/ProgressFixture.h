#pragma once

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "foundation/core/Broadcaster.h"
#include "foundation/userdata/ProgressDataCodec.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/DataHelper.h"
#include "play/board/Block.h"
#include "play/board/BoardGenerator.h"
#include "play/board/BoardHooks.h"
#include "play/board/GamePlay.h"
#include "play/goals/GameplayManager.h"
#include "play/goals/GoalHooks.h"
#include "play/levels/LevelupSystem.h"
#include "play/levels/LevelupSystemHooks.h"
#include "play/progress/BoardProgress.h"
#include "play/progress/GameProgressTracker.h"
#include "play/progress/ProgressData.h"
#include "play/progress/ProgressHooks.h"
#include "play/run/GamePlayUI.h"
#include "play/shapes/GamePlaySettings.h"
#include "support/FrameDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace progress_tests {

// The part of a play scene the running-game save reads: the bus, the run
// counters, a 9x9 board, the goal tracker and the tracker itself, over a data
// folder and preferences of the test's own. Relaunch() drops every object and
// the loaded player record, as a killed process would, and builds them again.
class ProgressFixture : public ::testing::Test {
protected:
    ProgressFixture() {
        engine::DataFolder::Set(folder.Path());
        engine::Preferences::Open(folder / "prefs.json");
        ResetSeams();
        BuildScene();
    }
    ~ProgressFixture() override {
        driver.LoadEmptyScene("Empty");
        ResetSeams();
        GamePlaySettings::SetCurrent(nullptr);
        engine::Preferences::Instance().DeleteAll();
        engine::DataFolder::Reset();
    }

    static void ResetSeams() {
        TilvaroUserData::ResetInstanceForTests();
        ProgressDataCodec::Reset();
        ProgressHooks::Reset();
        BoardHooks::Reset();
        GoalHooks::Reset();
        LevelupSystemHooks::Reset();
        GamePlayUI::ResetEvents();
    }

    void BuildScene() {
        scene = &driver.LoadEmptyScene("Gameplay");
        scene->CreateObject("Bus").AddComponent<Broadcaster>();
        levels = &scene->CreateObject("Levels").AddComponent<LevelupSystem>();
        engine::GameObject& boardObject = scene->CreateObject("Board");
        board = &boardObject.AddComponent<GamePlay>();
        generator = &boardObject.AddComponent<BoardGenerator>();
        goals = &scene->CreateObject("Goals").AddComponent<GameplayManager>();
        tracker = &scene->CreateObject("Tracker").AddComponent<GameProgressTracker>();
        levels->levelupData = {LevelupSystem::LevelupData{0, 1'000'000, {}, false}};
        levels->SetupLevelDesign(GameMode::Mode9x9Normal, std::nullopt, std::nullopt);
        levels->LoadLevelupSystemData(std::nullopt);
        generator->GenerateBoard();
        driver.Step();
    }

    // A new process: no objects, the record read back from the file.
    void Relaunch() {
        driver.LoadEmptyScene("Empty");
        ResetSeams();
        BuildScene();
    }

    // A run of `mode` has started: the tracker holds a new, empty record.
    void StartRun(GameMode mode) {
        DataHelper::SetCurrentGameMode(mode);
        GamePlayUI::OnGameStartedEvent.Invoke(mode);
    }

    Block& Cell(int row, int column) { return *board->GetBlock(row, column); }

    static std::shared_ptr<ProgressData> Stored(GameMode mode) {
        return TilvaroUserData::Instance().GetGameplayProgress(mode);
    }

    testing_support::TempFolder folder{"tilvaro-progress"};
    testing_support::FrameDriver driver;
    engine::Scene* scene = nullptr;
    LevelupSystem* levels = nullptr;
    GamePlay* board = nullptr;
    BoardGenerator* generator = nullptr;
    GameplayManager* goals = nullptr;
    GameProgressTracker* tracker = nullptr;
};

} // namespace progress_tests
