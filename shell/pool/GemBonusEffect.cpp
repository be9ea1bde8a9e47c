/*
 * Shows the object with the localized bonus text, triggers its animation and returns it to the
 * pool when the clip's length is over.
 */
#include "shell/pool/GemBonusEffect.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "shell/localization/LocalizationExtentions.h"

#include <string>

// Without an animator animDuration stays as set, 0 by default.
void GemBonusEffect::Init() {
    if (engine::Animator* a = animator.Get()) animDuration = a->GetClipLength("GemBonus");
}

void GemBonusEffect::Show(int bonusPoints, std::function<void()> callback) {
    ShowObject();
    if (engine::Text* text = txtBonusPoints.Get())
        text->SetText(Corvend::LocalizationExtentions::TextOr("txtHudBonusPoints", "+{0} pts", std::to_string(bonusPoints)));
    if (engine::Animator* a = animator.Get()) a->SetTrigger("play");
    ReturnAfter(animDuration, std::move(callback));
}
