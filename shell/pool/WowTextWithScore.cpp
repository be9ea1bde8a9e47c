/*
 * Shows the points and praise for a placement, plays its clip and sound, and returns the effect
 * when the clip's time is over. Text and sprite are set before the object becomes visible, so old
 * content from its last use does not show. The number of broken lines picks the sprite, the clip
 * and the sound.
 */
#include "shell/pool/WowTextWithScore.h"

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "shell/audio/AudioController.h"
#include "shell/localization/LocalizationExtentions.h"

#include <string>

void WowTextWithScore::Init() {
    if (engine::Animator* a = animator.Get()) {
        animDuration = a->GetClipLength(animationName);
        specialAnimDuration = a->GetClipLength(specialAnimationName);
    }
}

void WowTextWithScore::Show(int points, int linesBreak, int specialThreshold, std::function<void()> callback) {
    if (engine::Text* text = textScore.Get())
        text->SetText(Corvend::LocalizationExtentions::TextOr("txtHudPoints", "+ {0} pts", std::to_string(points)));
    if (engine::SpriteRenderer* feedback = imgFeedback.Get()) {
        const EffectConfig* config = ConfigForLevel(effectConfigs, linesBreak);
        feedback->SetSprite(config ? config->FeedbackSprite : engine::Sprite());
        // With no broken line the praise picture is hidden and only the points remain.
        feedback->SetEnabled(linesBreak > 0);
    }
    ShowObject();
    // The same test picks the clip here and its length below, so the two must stay in step.
    bool special = linesBreak >= specialThreshold;
    if (engine::Animator* a = animator.Get()) a->Play(special ? specialAnimationName : animationName);
    // A negative index plays nothing; one past the list plays the last praise.
    if (Corvend::AudioController* audio = Corvend::AudioController::Instance())
        audio->PlayLineBreakFeedbackSound(linesBreak - 1);
    ReturnAfter(special ? specialAnimDuration : animDuration, std::move(callback));
}
