/*
 * Plays a pooled hive's animations and runs the frame drawn around it. Init stores the id and
 * callback and starts the idle loop; Shake plays once, invokes the callback within the same call
 * and leaves a scheduled task that brings the idle loop back. ReturnPool and OnDestroy cancel that
 * task, so it can't restart an animation on a hive that has been handed back.
 */
#include "play/creatures/Hive.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

bool Hive::IsOnUsed() const { return GetGameObject().ActiveSelf(); }

void Hive::ReturnPool() {
    shakeCompleteHandle.Cancel();
    // Turning the frame off returns before a tween is made, so the zero duration has no effect.
    Highlight(false, 0);
    onShakeComplete = nullptr;
    GetGameObject().SetActive(false);
}

void Hive::Awake() {
    // A length already above zero is kept; the skeleton is asked only when none is set.
    if (shakeDuration <= 0)
        if (engine::SkeletonAnimation* skeleton = skeletonAnimation.Get())
            shakeDuration = skeleton->GetAnimationLength(ShakeAnimationKey);
}

void Hive::OnDestroy() { shakeCompleteHandle.Cancel(); }

void Hive::Init(const std::string& id, std::function<void(Hive*)> onShake) {
    hiveId = id;
    onShakeComplete = std::move(onShake);
    shakeCompleteHandle.Cancel();
    GetGameObject().SetActive(true);
    if (engine::SkeletonAnimation* skeleton = skeletonAnimation.Get())
        skeleton->SetAnimation(0, IdleAnimationKey, true);
}

void Hive::Shake() {
    if (engine::SkeletonAnimation* skeleton = skeletonAnimation.Get())
        skeleton->SetAnimation(0, ShakeAnimationKey, false);
    // A new shake restarts the wait for the idle loop.
    shakeCompleteHandle.Cancel();
    engine::Weak<Hive> self(this);
    shakeCompleteHandle = GetRuntime().GetScheduler().After(
        shakeDuration,
        [self] {
            Hive* hive = self.Get();
            if (hive == nullptr) return;
            if (engine::SkeletonAnimation* skeleton = hive->skeletonAnimation.Get())
                skeleton->SetAnimation(0, IdleAnimationKey, true);
        },
        engine::TimeKind::Scaled, LifeToken());
    // A copy: the callback may hand this hive back to its pool.
    if (auto callback = onShakeComplete) callback(this);
}

void Hive::Highlight(bool value, float duration) {
    engine::Image* frame = border.Get();
    if (frame == nullptr) return;
    engine::GameObject& object = frame->GetGameObject();
    // An earlier scale-in has to stop first, or two tweens would drive the same scale.
    engine::Tweens::KillTweensOf(object);
    object.SetActive(value);
    if (!value) return;
    object.GetTransform().SetLocalScale({0, 0, 1});
    engine::Tweens::Scale(object, 1.f, duration).SetEase(engine::Ease::OutBack);
}
