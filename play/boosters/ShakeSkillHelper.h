#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"
#include "engine/tween/TweenHandle.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
} // namespace engine

class Block;
class GamePlay;

// The shake overlay: an intro on the very first use, then the board shakes
// while the chosen cells jump about, blink and are blasted.
class ShakeSkillHelper : public engine::Component {
public:
    engine::Weak<engine::CanvasGroup> canvasGroup;
    // The board's object; its position shakes.
    engine::Weak<engine::GameObject> board;
    engine::Weak<engine::Button> btnShake;
    engine::Weak<engine::Button> btnClose;

    float shakeStrength = 1;
    float shakeDuration = 1;
    float delayToBlast = 1;

    std::function<void()> onSuccessful;
    std::function<void()> onClosedUnused;
    // Asked when the shake starts: false (the stock ran out while the intro waited) closes it unused.
    std::function<bool()> canStillPay;
    // The board's resting position; zero until first recorded.
    engine::Vector3 initialPos{};
    int blastedBlocksCount = 0;
    // The cells currently chosen; held weakly, a rebuilt board leaves nothing to blast.
    std::vector<engine::Weak<Block>> blastedBlocks;
    engine::TweenHandle shakeTween;
    int shakeMilestone = -1;
    // Found in the scene when not set.
    engine::Weak<GamePlay> gamePlay;

    // `onClosedUnused` runs when the overlay closes without blasting anything.
    void Show(std::function<void()> onSuccessful, std::function<void()> onClosedUnused = {},
              std::function<bool()> canStillPay = {});
    void Shake();
    void Hide();

    // True while the preference "ShakeSkillUsed" does not exist.
    static bool IsFirstTimeUse();
    static void SetFirstTimeUse(bool value);

    bool IsShown() const;

    static constexpr const char* ShakeSkillUsedKey = "ShakeSkillUsed";
    static constexpr double AfterBlastSeconds = 0.5;
    static constexpr float FadeOutSeconds = 0.3f;
    static constexpr float SelectScaleSeconds = 0.1f;
    static constexpr const char* BlastRoutineName = "Blast";

private:
    GamePlay* Board();
    void SetButtonsInteractable(bool value);
    std::vector<Block*> LiveChosen() const;
    std::function<void()> TakeCallback();
    void UpdateChoice(float fraction);
    void ResetChosen();
    engine::Routine BlastRoutine();

    engine::TweenHandle fadeTween;
};
