/*
 * Plays the strike once and returns to the pool shortly before it ends.
 */
#include "shell/pool/HammerSkillEffect.h"

#include "engine/anim/SkeletonAnimation.h"

namespace {
constexpr const char* StrikeAnimation = "animation";
constexpr float ShareOfAnimation = 0.9f;
} // namespace

// A strike of 2 seconds gives an activeDuration of 1.8; without a skeleton the preset value stays.
void HammerSkillEffect::Init() {
    if (engine::SkeletonAnimation* skeleton = skeletonAnimation.Get())
        activeDuration = ShareOfAnimation * skeleton->GetAnimationLength(StrikeAnimation);
}

void HammerSkillEffect::Show(std::function<void()> callback) {
    ShowObject();
    if (engine::SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetAnimation(0, StrikeAnimation, false);
    ReturnAfter(activeDuration, std::move(callback));
}
