/*
 * Flies a pooled ladybug between board cells and takes it off the board once caught. MoveToBlock
 * starts the flight and moves the cell marks at once, without waiting for the landing. Clear drops
 * IsAlive, tells the callback and schedules ReturnPool, which releases the cell. IsAlive separates
 * a bug in play from one that is only waiting out its despawn delay.
 */
#include "play/creatures/LadyBug.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "play/board/Block.h"
#include "play/creatures/FlightPath.h"

void LadyBug::OnSpawn(const std::any&) {
    engine::GameObject& object = GetGameObject();
    object.SetActive(true);
    object.GetTransform().SetLocalEulerAngles({0, 0, 0});
    IsAlive = true;
}

bool LadyBug::IsOnUsed() const { return GetGameObject().ActiveSelf(); }

void LadyBug::ReturnPool() {
    // Flight and delayed despawn both stop here; a leftover one could otherwise act on the bug
    // after its next spawn.
    moveTween.Kill();
    despawnHandle.Cancel();
    // A cell must not keep a ladybug that the pool may lend to another goal.
    if (Block* cell = currentBlock.Get()) cell->RemoveLadyBug(this);
    currentBlock = nullptr;
    onCleared = nullptr;
    GetGameObject().SetActive(false);
}

void LadyBug::OnDestroy() {
    moveTween.Kill();
    despawnHandle.Cancel();
}

void LadyBug::Init(const std::string& id, std::function<void(LadyBug*)> cleared) {
    ladyBugID = id;
    onCleared = std::move(cleared);
}

void LadyBug::MoveToBlock(Block* block) {
    const engine::Vector3 from = GetTransform().Position();
    // For a null block the flight starts and ends at the current position, and the steps below
    // leave the bug without a cell.
    Move(from, block != nullptr ? block->WorldPosition() : from);
    // Only its own mark: the previous cell may already carry another ladybug.
    if (Block* previous = currentBlock.Get()) previous->RemoveLadyBug(this);
    if (block != nullptr) block->AssignLadyBug(this);
    currentBlock = block;
}

void LadyBug::Move(engine::Vector3 startPosition, engine::Vector3 endPosition) {
    engine::GameObject& object = GetGameObject();
    object.GetTransform().SetPosition(startPosition);
    if (engine::Animator* states = animator.Get()) states->CrossFade(FlyStateName, 0);
    const FlightPath path = FlightPath::Random(startPosition, endPosition, randomControlPointOffset);
    engine::Weak<LadyBug> self(this);
    FlightPath::Fly(object, path, moveDuration, moveTween).OnComplete([self] {
        LadyBug* bug = self.Get();
        // A bug caught on the way keeps shaking.
        if (bug == nullptr || !bug->IsAlive) return;
        if (engine::Animator* states = bug->animator.Get()) states->CrossFade(IdleStateName, CrossFadeDuration);
    });
}

void LadyBug::Clear(float delayDespawn) {
    // A second call during the despawn delay does nothing, so one catch reports once.
    if (!IsAlive) return;
    IsAlive = false;
    if (engine::Animator* states = animator.Get()) states->CrossFade(ShakeStateName, CrossFadeDuration);
    despawnHandle.Cancel();
    engine::Weak<LadyBug> self(this);
    despawnHandle = GetRuntime().GetScheduler().After(
        delayDespawn,
        [self] {
            if (LadyBug* bug = self.Get()) bug->ReturnPool();
        },
        engine::TimeKind::Scaled, LifeToken());
    // Called through a copy, because the callback may return the bug to its pool, which empties
    // onCleared.
    if (auto callback = onCleared) callback(this);
}
