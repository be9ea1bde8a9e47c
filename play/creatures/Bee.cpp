/*
 * Flies a pooled bee from one point to another with two tweens of equal length, one for the path
 * and one for the scale. The object's active flag doubles as the in-use mark: Move sets it, and
 * ReturnPool clears it after stopping both tweens.
 */
#include "play/creatures/Bee.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "play/creatures/FlightPath.h"

bool Bee::IsOnUsed() const { return GetGameObject().ActiveSelf(); }

void Bee::ReturnPool() {
    moveTween.Kill();
    scaleTween.Kill();
    GetGameObject().SetActive(false);
}

void Bee::OnDestroy() {
    moveTween.Kill();
    scaleTween.Kill();
}

void Bee::Move(engine::Vector3 startPosition, engine::Vector3 endPosition, std::function<void()> onComplete) {
    engine::GameObject& object = GetGameObject();
    scaleTween.Kill();
    object.SetActive(true);
    if (engine::SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetAnimation(0, FlyAnimationKey, true);

    const FlightPath path = FlightPath::Random(startPosition, endPosition, randomControlPointOffset);
    engine::Weak<Bee> self(this);
    FlightPath::Fly(object, path, moveDuration, moveTween).OnComplete([self, onComplete = std::move(onComplete)] {
        // The bee goes back first, so IsOnUsed is already false when the caller's handler runs.
        if (Bee* bee = self.Get()) bee->ReturnPool();
        if (onComplete) onComplete();
    });

    // Growth starts from nothing: with a moveDuration of 1 the bee swells to maxScale in 0.5
    // seconds and shrinks to minScale in the other 0.5.
    object.GetTransform().SetLocalScale({0, 0, 1});
    const float half = moveDuration / 2;
    scaleTween = engine::Tweens::CreateSequence(object)
                     .Append(engine::Tweens::Scale(object, maxScale, half))
                     .Append(engine::Tweens::Scale(object, minScale, half));
}
