#pragma once

#include "engine/core/Object.h"
#include "engine/schedule/Scheduler.h"
#include "shell/pool/PoolItem.h"

#include <functional>
#include <string>

namespace engine {
class Image;
class SkeletonAnimation;
} // namespace engine

// The beehive drawn over a group of cells. Lives in the "Hive" pool; shown for
// the rest of the level once its group is created.
class Hive : public PoolItem {
public:
    static constexpr const char* IdleAnimationKey = "Idle";
    static constexpr const char* ShakeAnimationKey = "Shake";

    engine::Weak<engine::SkeletonAnimation> skeletonAnimation;
    engine::Weak<engine::Image> border;
    // Length of "Shake", read when the view is made.
    float shakeDuration = 0;

    void Init() override {}
    void OnSpawn(const std::any&) override {}
    bool IsOnUsed() const override;
    void ReturnPool() override;

    // Loops "Idle" and shows the hive.
    void Init(const std::string& hiveId, std::function<void(Hive*)> onShakeComplete);
    // "Shake" once; the callback runs at once, "Idle" loops again after shakeDuration.
    void Shake();
    // The frame over the whole hive; scales in over `duration` when turned on.
    void Highlight(bool value, float duration);
    const std::string& ID() const { return hiveId; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string hiveId;
    std::function<void(Hive*)> onShakeComplete;
    engine::ScheduleHandle shakeCompleteHandle;
};
