/*
 * Draws the combo number as sprite tags, triggers the animation and returns to the pool after the
 * clip length read in Init.
 */
#include "shell/pool/ComboEffect.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"

std::string ComboEffect::ComboText(int combo) {
    std::string text;
    // The digit test drops a minus sign, so -12 gives the same glyphs as 12.
    for (char digit : std::to_string(combo))
        if (digit >= '0' && digit <= '9') text += "<sprite=" + std::string(1, digit) + ">";
    return text;
}

void ComboEffect::Init() {
    if (engine::Animator* a = animator.Get()) animDuration = a->GetClipLength("Combo");
}

void ComboEffect::Show(int combo, std::function<void()> callback) {
    ShowObject();
    if (engine::Text* text = txtCombo.Get()) text->SetText(ComboText(combo));
    if (engine::Animator* a = animator.Get()) a->SetTrigger("play");
    ReturnAfter(animDuration, std::move(callback));
}
