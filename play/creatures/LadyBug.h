#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/schedule/Scheduler.h"
#include "engine/tween/TweenHandle.h"
#include "shell/pool/PoolItem.h"

#include <functional>
#include <string>

class Block;

namespace engine {
class Animator;
} // namespace engine

// A ladybug sitting on a filled cell; hops after every placement and is caught
// when its cell is cleared. Lives in the pool named after its kind.
class LadyBug : public PoolItem {
public:
    static constexpr const char* IdleStateName = "Idle";
    static constexpr const char* FlyStateName = "Fly";
    static constexpr const char* ShakeStateName = "Shake";
    // Cross-fade between animation states.
    static constexpr float CrossFadeDuration = 0.1f;

    engine::Weak<engine::Animator> animator;
    float moveDuration = 1;
    engine::Vector3 randomControlPointOffset;
    bool IsAlive = false;
    engine::Weak<Block> currentBlock;

    void Init() override {}
    // Shows it, resets its rotation and brings it to life.
    void OnSpawn(const std::any& config) override;
    bool IsOnUsed() const override;
    void ReturnPool() override;

    void Init(const std::string& ladyBugId, std::function<void(LadyBug*)> onCleared);
    // Flies onto `block` (null: stays where it is) and sits on it.
    void MoveToBlock(Block* block);
    void Move(engine::Vector3 startPosition, engine::Vector3 endPosition);
    // Caught: no longer alive, "Shake", onCleared, back in its pool after `delayDespawn`.
    void Clear(float delayDespawn);
    const std::string& ID() const { return ladyBugID; }

protected:
    void OnDestroy() override;

private:
    std::string ladyBugID;
    std::function<void(LadyBug*)> onCleared;
    engine::TweenHandle moveTween;
    engine::ScheduleHandle despawnHandle;
};
