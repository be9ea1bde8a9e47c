/*
 * Runs a star through timed steps on skeleton track 0. Active plays the appear animation and later
 * starts the idle loop, while Clear plays the explosion and later hides the object. Each delayed
 * step has its own handle, and Active, Clear and DeActive cancel both before anything else, so a
 * step from an earlier state can't disturb the new one.
 */
#include "play/cells/StarBlock.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

void StarBlock::ReadDurations() {
    if (engine::SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
        appearDuration = skeleton->GetAnimationLength(AppearAnimationKey);
        explodeDuration = skeleton->GetAnimationLength(ExplodeAnimationKey);
    }
}

void StarBlock::Awake() {
    if (appearDuration <= 0 && explodeDuration <= 0) ReadDurations();
}

void StarBlock::OnDestroy() {
    appearHandle.Cancel();
    explodeHandle.Cancel();
}

bool StarBlock::IsShown() const { return GetGameObject().ActiveSelf(); }

void StarBlock::Active(std::function<void()> explode) {
    appearHandle.Cancel();
    explodeHandle.Cancel();
    onExplode = std::move(explode);
    GetGameObject().SetActive(true);
    engine::SkeletonAnimation* skeleton = skeletonAnimation.Get();
    // Without a skeleton the star is still shown and its handler kept; just the animations and the
    // idle timer are skipped.
    if (skeleton == nullptr) return;
    skeleton->SetAnimation(0, AppearAnimationKey, false);
    engine::Weak<StarBlock> self(this);
    appearHandle = GetRuntime().GetScheduler().After(
        appearDuration,
        [self] {
            if (StarBlock* star = self.Get())
                if (engine::SkeletonAnimation* view = star->skeletonAnimation.Get())
                    view->SetAnimation(0, IdleAnimationKey, true);
        },
        engine::TimeKind::Scaled, LifeToken());
}

void StarBlock::Clear() {
    appearHandle.Cancel();
    explodeHandle.Cancel();
    if (engine::SkeletonAnimation* skeleton = skeletonAnimation.Get())
        skeleton->SetAnimation(0, ExplodeAnimationKey, false);
    // Runs as the burst starts, not when it ends. The call goes through a copy, so replacing
    // onExplode inside the handler can't destroy the function being run.
    if (const std::function<void()> explode = onExplode) explode();
    engine::Weak<StarBlock> self(this);
    // IsExploding reads this handle, so it has to be set for the whole burst.
    explodeHandle = GetRuntime().GetScheduler().After(
        explodeDuration,
        [self] {
            if (StarBlock* star = self.Get()) star->GetGameObject().SetActive(false);
        },
        engine::TimeKind::Scaled, LifeToken());
}

void StarBlock::DeActive() {
    appearHandle.Cancel();
    explodeHandle.Cancel();
    GetGameObject().SetActive(false);
}
