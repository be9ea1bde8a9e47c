#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Scheduler.h"
#include "foundation/core/IBroadcastSubscriberManual.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class SkeletonAnimation;
class Text;
} // namespace engine

// Bomb view of a cell: counts down one turn per placement while armed and
// explodes at zero. Shown means listening on the bus.
class TimeBombBlock : public engine::Component, public IBroadcastSubscriberManual {
public:
    static constexpr const char* IdleAnimationKey = "Idle";
    static constexpr const char* ExplodeAnimationKey = "Explosion";
    static constexpr const char* CountDownAnimationKey = "Countdown";
    // The event inside the countdown animation that shows the new number.
    static constexpr const char* CountDownEventName = "Countdown";

    engine::Weak<engine::SkeletonAnimation> skeletonAnimation;
    engine::Weak<engine::Text> txtTimeLeft;
    engine::Weak<engine::Text> txtTimeLeftEffect;
    // Lengths of "Explosion" and "Countdown", read when the view is created.
    float explodeDuration = 0;
    float countDownDuration = 0;

    // Arms with `time` turns; `onTick` after each turn, `onExplode` once the explosion played.
    void Active(int time, std::function<void()> onTick, std::function<void()> onExplode);
    // Shows the remaining turns (a restored game).
    void SetTime(int time);
    // Disarms and hides without exploding.
    void Clear();
    // Only while armed.
    void Explode();

    int TimeLeft() const { return timeLeft; }
    bool IsActivated() const { return isActivated; }

    std::vector<std::string> GetSubscribeEvents() override;
    void OnEvent(const std::string& eventId, const std::any& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ReadDurations();
    void Hide();
    void OnAnimationEvent(float eventTime, const std::string& name);
    void SetNumber(int value);

    int timeLeft = 0;
    bool isActivated = false;
    bool subscribed = false;
    std::function<void()> onTick;
    std::function<void()> onExplode;
    engine::ScheduleHandle timeLeftEffectRoutine;
    engine::ScheduleHandle explodeHandle;
    uint64_t animationListener = 0;
};
