/*
 * Shows the bonus points, plays the praise animation and its sound together, and hands the object
 * back to its pool after the clip's length, which Init has measured beforehand.
 */
#include "shell/pool/ClearAllGridEffect.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "shell/audio/AudioController.h"
#include "shell/localization/LocalizationExtentions.h"

#include <string>

namespace {
// Past the end of the praise sounds: the audio service plays the last, grandest one.
constexpr int LastPraiseSound = 99999;
} // namespace

// The length is read once, so animationName has to be set before this runs; without an animator
// animDuration keeps its value.
void ClearAllGridEffect::Init() {
    if (engine::Animator* a = animator.Get()) animDuration = a->GetClipLength(animationName);
}

void ClearAllGridEffect::Show(int points, std::function<void()> callback) {
    if (engine::Text* text = textScore.Get())
        text->SetText(Corvend::LocalizationExtentions::TextOr("txtHudBonusPoints", "+{0} pts", std::to_string(points)));
    ShowObject();
    if (engine::Animator* a = animator.Get()) a->Play(animationName);
    if (Corvend::AudioController* audio = Corvend::AudioController::Instance())
        audio->PlayLineBreakFeedbackSound(LastPraiseSound);
    ReturnAfter(animDuration, std::move(callback));
}
