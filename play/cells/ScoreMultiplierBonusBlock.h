#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Scheduler.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Text;
} // namespace engine

namespace Gameplay {
class ScoreModeMultiplierSpawner;
}

// The bonus-value marker of one cell; its value lives in the run's spawner.
class ScoreMultiplierBonusBlock : public engine::Component {
public:
    static constexpr const char* ActivateTrigger = "activate";
    static constexpr const char* ValueChangedTrigger = "value_changed";
    static constexpr const char* DisappearTrigger = "disappear";
    static constexpr const char* ClearTrigger = "clear";

    std::vector<engine::Weak<engine::Text>> txtsValue;
    engine::Weak<engine::Animator> animator;
    // The cell's DictId.
    int Id = -1;
    // Lengths of the clips "Explosion" and "Disappear", read when the view is created.
    float clearAnimTime = 0;
    float disappearAnimTime = 0;

    // Held weakly: a spawner thrown away at the next level reads as none.
    void Activate(const std::shared_ptr<Gameplay::ScoreModeMultiplierSpawner>& spawner);
    void UpdateUI(int multiplier, bool playAnim);
    void OnMultiplierValueChanged(int value) { UpdateUI(value, true); }
    // Pickup: points effect, burst, "clear", value removed from the spawner.
    void Clear();
    void HideAfterDelay(float delay);

    int Multiplier() const;
    bool IsActivated() const { return Multiplier() > 0; }
    int GetFinalBonusScore() const;
    bool IsShown() const;
    const std::string& ShownText() const { return shownText; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ReadDurations();

    std::weak_ptr<Gameplay::ScoreModeMultiplierSpawner> spawner;
    engine::ScheduleHandle hideAfterDelayRoutine;
    std::string shownText;
};
