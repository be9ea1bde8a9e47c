#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "shell/pool/PoolItem.h"

#include <functional>

namespace engine {
class SkeletonAnimation;
} // namespace engine

// A bee flying from a hive to the goal panel. Lives in the "Bee" pool.
class Bee : public PoolItem {
public:
    static constexpr const char* FlyAnimationKey = "Fly";

    engine::Weak<engine::SkeletonAnimation> skeletonAnimation;
    float moveDuration = 1;
    engine::Vector3 randomControlPointOffset;
    float maxScale = 1.5f;
    float minScale = 0.5f;

    void Init() override {}
    void OnSpawn(const std::any&) override {}
    bool IsOnUsed() const override;
    void ReturnPool() override;

    // Shows the bee at `startPosition` and flies it along a random curve to
    // `endPosition` (world positions); back in the pool on arrival, then onComplete.
    void Move(engine::Vector3 startPosition, engine::Vector3 endPosition, std::function<void()> onComplete);

protected:
    void OnDestroy() override;

private:
    engine::TweenHandle moveTween;
    engine::TweenHandle scaleTween;
};
