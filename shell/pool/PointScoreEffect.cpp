/*
 * Writes the points, styles them by combo, then plays the animation and returns the object after
 * the clip length read in Init.
 */
#include "shell/pool/PointScoreEffect.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "shell/pool/EffectConfig.h"
#include "shell/localization/LocalizationExtentions.h"

#include <string>

void PointScoreEffect::Init() {
    if (engine::Animator* a = animator.Get()) animDuration = a->GetClipLength(animationName);
}

void PointScoreEffect::Show(int points, int combo, std::function<void()> callback) {
    if (engine::Text* text = textScore.Get()) {
        text->SetText(Corvend::LocalizationExtentions::TextOr("txtHudPoints", "+ {0} pts", std::to_string(points)));
        // With three entries, combo 5 takes index 2 and combo 0 takes index 0. An empty list
        // leaves the colour and scale of the previous show.
        if (const ComboConfig* config = ConfigForLevel(comboConfigs, combo)) {
            text->SetColor(config->Color);
            text->GetTransform().SetLocalScale({config->Scale, config->Scale, config->Scale});
        }
    }
    ShowObject();
    if (engine::Animator* a = animator.Get()) a->Play(animationName);
    ReturnAfter(animDuration, std::move(callback));
}
