/*
 * Shows a praise sprite and plays one of two clips, both chosen by the combo. Init reads the clip
 * lengths once, and Show uses the matching one as the time until return.
 */
#include "shell/pool/WowText.h"

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"

void WowText::Init() {
    if (engine::Animator* a = animator.Get()) {
        animDuration = a->GetClipLength(animationName);
        specialAnimDuration = a->GetClipLength(specialAnimationName);
    }
}

void WowText::Show(int combo, int specialThreshold, std::function<void()> callback) {
    if (engine::SpriteRenderer* feedback = imgFeedback.Get()) {
        const EffectConfig* config = ConfigForLevel(effectConfigs, combo);
        feedback->SetSprite(config ? config->FeedbackSprite : engine::Sprite());
        // Without a picture the renderer is switched off; the clip still plays.
        feedback->SetEnabled(!feedback->GetSprite().Empty());
    }
    ShowObject();
    // The threshold itself counts: with 4, a combo of 3 is normal and 4 is special.
    bool special = combo >= specialThreshold;
    if (engine::Animator* a = animator.Get()) a->Play(special ? specialAnimationName : animationName);
    ReturnAfter(special ? specialAnimDuration : animDuration, std::move(callback));
}
