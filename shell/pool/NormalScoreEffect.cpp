/*
 * Picks a picture at random, shows the object, triggers its animation and returns it after the
 * clip length read in Init.
 */
#include "shell/pool/NormalScoreEffect.h"

#include "engine/anim/Animator.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"

void NormalScoreEffect::Init() {
    if (engine::Animator* a = animator.Get()) animDuration = a->GetClipLength("Combo");
}

void NormalScoreEffect::Show(std::function<void()> callback) {
    // An empty list keeps the current sprite and leaves nothing to pick from.
    if (!randomSprites.empty())
        if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) {
            engine::Random& source = random ? *random : engine::Random::Shared();
            // Four sprites give a pick from 0 to 3.
            int pick = source.Range(0, static_cast<int>(randomSprites.size()));
            renderer->SetSprite(randomSprites[static_cast<size_t>(pick)]);
        }
    ShowObject();
    if (engine::Animator* a = animator.Get()) a->SetTrigger("play");
    ReturnAfter(animDuration, std::move(callback));
}
