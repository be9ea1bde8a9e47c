/*
 * Triggers an animation and returns the effect after the clip length read in Init; without an
 * animator, animDuration keeps its set value.
 */
#include "shell/pool/SimpleEffect.h"

#include "engine/anim/Animator.h"

void SimpleEffect::Init() {
    if (engine::Animator* a = animator.Get()) animDuration = a->GetClipLength(clipName);
}

void SimpleEffect::Show(std::function<void()> callback) {
    ShowObject();
    if (engine::Animator* a = animator.Get()) a->SetTrigger("play");
    ReturnAfter(animDuration, std::move(callback));
}
