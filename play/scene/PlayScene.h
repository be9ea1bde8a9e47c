#pragma once

#include "engine/core/Math.h"
#include "play/boosters/BoostersBuilder.h"
#include "shell/navigation/GameScenes.h"

#include <vector>

namespace engine {
class GameObject;
class Runtime;
class Scene;
} // namespace engine

class BlockShapesController;
class BoardGenerator;
class Broadcaster;
class GamePlay;
class GamePlayUI;
class GameplayManager;
class GameProgressTracker;
class InGameMessage;
class LevelUpNotifyPopup;
class LevelupSystem;
class PoolManager;
class ScoreManager;
class ShapeContainer;

// The play scene: the shared scene base, the board in the upper part of the
// canvas, the row of offered shapes below it, the run counters, the event bus,
// the goal tracker, the running-game tracker, the banner and the run
// controller, which starts the run in the stored game mode when the scene starts.
class PlayScene {
public:
    // Canvas reference units from the canvas centre.
    static constexpr engine::Vector2 BoardCentre{0, 200};
    static constexpr engine::Vector2 TrayCentre{0, -640};
    static constexpr float SlotSpacing = 340;
    static constexpr engine::Vector2 SlotSize{330, 330};
    static constexpr int SlotCount = 3;

    struct Parts {
        GameScenes::SceneParts Base;
        Broadcaster* Bus = nullptr;
        LevelupSystem* Levels = nullptr;
        engine::GameObject* BoardFrame = nullptr;
        GamePlay* Board = nullptr;
        BoardGenerator* Generator = nullptr;
        BlockShapesController* Tray = nullptr;
        std::vector<ShapeContainer*> Slots;
        PoolManager* Pools = nullptr;
        BoostersBuilder::Parts Boosters;
        LevelUpNotifyPopup* LevelUpPopup = nullptr;
        GameplayManager* Goals = nullptr;
        GameProgressTracker* Tracker = nullptr;
        ScoreManager* Score = nullptr;
        InGameMessage* Banner = nullptr;
        GamePlayUI* Run = nullptr;
    };

    // Registers the builder under the play scene's name, replacing the bare
    // scene base; call after GameScenes::Register.
    static void Register(engine::Runtime& runtime);
    static Parts Build(engine::Scene& scene);

    static LevelUpNotifyPopup& BuildLevelUpNotifyPopup(engine::GameObject& parent);
    static InGameMessage& BuildInGameMessage(engine::GameObject& parent);
};
