/*
 * Starts a looping scale tween on enabling and kills it on disabling.
 */
#include "shell/widgets/ZoomAnim.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

void ZoomAnim::OnEnable() {
    engine::GameObject& object = GetGameObject();
    // Ends every tween already on the object, so that none competes for the scale.
    engine::Tweens::KillTweensOf(object);
    GetTransform().SetLocalScale({_scaleFrom, _scaleFrom, _scaleFrom});
    // Yoyo plays every second loop backwards, so the scale returns without a jump.
    zoom = engine::Tweens::Scale(object, _scaleTo, _duration).SetLoops(_loopCount, engine::LoopType::Yoyo);
}

void ZoomAnim::OnDisable() { zoom.Kill(); }
