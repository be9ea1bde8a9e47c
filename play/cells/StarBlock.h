#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Scheduler.h"

#include <functional>

namespace engine {
class SkeletonAnimation;
}

// Star view of a cell: appears, idles, explodes when the star is cleared.
class StarBlock : public engine::Component {
public:
    static constexpr const char* AppearAnimationKey = "Appear";
    static constexpr const char* IdleAnimationKey = "Idle";
    static constexpr const char* ExplodeAnimationKey = "Explosion";

    engine::Weak<engine::SkeletonAnimation> skeletonAnimation;
    // Lengths of "Appear" and "Explosion", read when the view is created.
    float appearDuration = 0;
    float explodeDuration = 0;

    // Shows the star: "Appear" once, then "Idle" loops.
    void Active(std::function<void()> onExplode);
    // The cleared star: "Explosion" once, `onExplode`, hidden afterwards.
    void Clear();
    // Hidden at once (a returning star waits for its flight).
    void DeActive();

    bool IsShown() const;
    // Cleared and still playing its burst.
    bool IsExploding() const { return explodeHandle.IsActive(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ReadDurations();

    std::function<void()> onExplode;
    engine::ScheduleHandle appearHandle;
    engine::ScheduleHandle explodeHandle;
};
