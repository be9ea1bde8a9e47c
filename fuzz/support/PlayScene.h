#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "foundation/core/Broadcaster.h"
#include "play/board/BoardGenerator.h"
#include "play/board/GamePlay.h"
#include "play/goals/GameplayManager.h"
#include "play/levels/LevelupSystem.h"
#include "play/progress/GameProgressTracker.h"
#include "support/FrameDriver.h"

#include <optional>

namespace fuzz {

// The part of the play scene a restored run touches: the bus, the run
// counters with the shipped inner levels, a 9x9 board, the goal tracker and
// the running-game tracker. Built once per process; headless, on a manual clock.
class PlayScene {
public:
    static PlayScene& Get() {
        static PlayScene scene;
        return scene;
    }

    testing_support::FrameDriver Driver;
    LevelupSystem* Levels = nullptr;
    GamePlay* Board = nullptr;
    BoardGenerator* Generator = nullptr;
    GameplayManager* Goals = nullptr;

private:
    PlayScene() {
        engine::Scene& scene = Driver.LoadEmptyScene("Gameplay");
        scene.CreateObject("Bus").AddComponent<Broadcaster>();
        Levels = &scene.CreateObject("Levels").AddComponent<LevelupSystem>();
        engine::GameObject& boardObject = scene.CreateObject("Board");
        Board = &boardObject.AddComponent<GamePlay>();
        Generator = &boardObject.AddComponent<BoardGenerator>();
        Goals = &scene.CreateObject("Goals").AddComponent<GameplayManager>();
        scene.CreateObject("Tracker").AddComponent<GameProgressTracker>();
        Levels->SetupLevelDesign(GameMode::Mode9x9Normal, std::nullopt, std::nullopt);
        Levels->LoadLevelupSystemData(std::nullopt);
        Generator->GenerateBoard();
        Driver.Step();
    }
};

} // namespace fuzz
