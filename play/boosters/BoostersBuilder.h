#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {
class GameObject;
class Scene;
class Templates;
} // namespace engine

class BreakBlockSkillHelper;
class PoolManager;
class ShakeSkillHelper;
class SkillButton;
class UIGameplaySkillButtonsContainer;
class UndoSkillHelper;

// Lays the boosters of the play scene out in code, in canvas reference units
// (1080 x 1920): the undo stack, the hammer and shake overlays over the board
// and one button per booster in a row under the board, of which the design
// data's "BoostersInUse" decides which show. Build before the scene starts, so
// the bus lists the buttons and the undo stack.
class BoostersBuilder {
public:
    struct Parts {
        UndoSkillHelper* Undo = nullptr;
        BreakBlockSkillHelper* Hammer = nullptr;
        ShakeSkillHelper* Shake = nullptr;
        engine::GameObject* Row = nullptr;
        UIGameplaySkillButtonsContainer* RowChoice = nullptr;
        // UNDO, REROLL, ROTATE, BREAK, SHAKE.
        std::vector<SkillButton*> Buttons;
    };

    // Between the board and the offered shapes of the play scene.
    static constexpr engine::Vector2 RowCentre{0, -420};
    static constexpr float ButtonSide = 150;
    static constexpr float ButtonSpacing = 36;
    // Canvas units the board moves at most while it shakes.
    static constexpr float BoardShakeStrength = 28;
    static constexpr const char* HammerEffectTemplate = "HammerSkillEffect";
    static constexpr float HammerStrikeSeconds = 0.6f;

    // `content`: where the play screen's objects go; `board`: the board's object
    // (the cells' parent, which the shake moves); `rowCentre`: the row's centre
    // as an offset from the centre of `content`.
    static Parts Build(engine::Scene& scene, engine::GameObject& content, engine::GameObject& board,
                       engine::Vector2 rowCentre);

    // The hammer overlay's tap target and the pooled hammer strike. Build registers
    // them too; idempotent.
    static void RegisterTemplates(engine::Templates& templates);
    // Lists the "HammerSkillEffect" pool with the manager; call before the manager starts.
    static void AddHammerEffectPool(PoolManager& pools, int instances = 1);

    static BreakBlockSkillHelper& BuildHammerOverlay(engine::GameObject& parent);
    static ShakeSkillHelper& BuildShakeOverlay(engine::GameObject& parent, engine::GameObject& board);
    static SkillButton& BuildButton(engine::GameObject& row, int skillId);
};
