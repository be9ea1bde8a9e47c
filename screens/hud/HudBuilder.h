#pragma once

#include "engine/core/Math.h"
#include "play/scene/PlayScene.h"

namespace engine {
class Button;
class GameObject;
class Scene;
} // namespace engine

class GemsUI;
class IngameUI;
class IngameUILevelBaseMode;
class IngameUINormalMode;
class LevelupEffect;
class OdeeoAdButton;
class PoolManager;

// Adds the head-up display to a Gameplay scene made by PlayScene::Build, in
// canvas reference units (1080 x 1920): the classic panel and the journey goal
// panel above the board, the pause button, the in-play game-over panel over the
// offered shapes (the booster row stays free to rescue the run), the input
// blocker, and the effect pools the HUD spawns in the scene's PoolManager.
// Call before the scene starts, so the event bus lists the facade.
class HudBuilder {
public:
    struct Parts {
        IngameUI* Hud = nullptr;
        IngameUINormalMode* NormalPanel = nullptr;
        IngameUILevelBaseMode* LevelBasePanel = nullptr;
        LevelupEffect* LevelUp = nullptr;
        GemsUI* Gems = nullptr;
        engine::GameObject* GameOverPanel = nullptr;
        // Ends the run from the game-over panel.
        engine::Button* GameOverConfirm = nullptr;
        engine::GameObject* BlockInput = nullptr;
        engine::Button* PauseButton = nullptr;
        OdeeoAdButton* AudioAdIcon = nullptr;
        PoolManager* Pools = nullptr;
    };

    // Offsets of the parts' centres from the canvas centre.
    static constexpr engine::Vector2 NormalPanelCentre{0, 832};
    static constexpr engine::Vector2 NormalPanelSize{1040, 240};
    static constexpr engine::Vector2 PauseCentre{-446, 866};
    static constexpr engine::Vector2 GameOverCentre{0, -704};
    static constexpr engine::Vector2 GameOverSize{1000, 392};
    static constexpr int GemSlots = 5;
    // The audio ad's icon, in the bottom left corner clear of the offered shapes.
    static constexpr engine::Vector2 AudioAdCentre{-440, -850};
    static constexpr engine::Vector2 AudioAdSize{130, 130};

    static Parts Build(engine::Scene& scene, const PlayScene::Parts& play);

    static IngameUINormalMode& BuildNormalPanel(engine::GameObject& parent);
    static LevelupEffect& BuildLevelupEffect(engine::GameObject& parent, engine::Vector2 offset);
    static GemsUI& BuildGemsStrip(engine::GameObject& parent, engine::Vector2 offset);
    static engine::GameObject& BuildGameOverPanel(engine::GameObject& parent, engine::Button*& confirm);
    static engine::Button& BuildPauseButton(engine::GameObject& parent);
    static OdeeoAdButton& BuildAudioAdSlot(engine::GameObject& parent, engine::GameObject* canvas);
    static engine::GameObject& BuildBlockInput(engine::GameObject& parent);
    // The scene's PoolManager (made with the play pools when the scene has none) with the HUD's pools added.
    static PoolManager& AddEffectPools(engine::Scene& scene, engine::GameObject& content);
};
