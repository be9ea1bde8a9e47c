/*
 * Runs the banner as one chained animation: grow from nothing, hold, shrink, then switch off the
 * backdrop. The showing flag spans that chain, and a new message starts the chain over. Game-over
 * reasons are turned into localized text separately, for a caller to pass in.
 */
#include "play/run/InGameMessage.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "shell/localization/LocalizationManager.h"

void InGameMessage::ShowMessage(const std::string& text) {
    engine::GameObject* view = messageView.Get();
    if (view == nullptr) return;
    // Stops an earlier message's animation first, so its shrink does not fight the new growth.
    engine::Tweens::KillTweensOf(*view);
    view->GetTransform().SetLocalScale({0, 0, 0});
    if (engine::Text* label = txtMessageText.Get()) label->SetText(text);
    if (engine::GameObject* back = background.Get()) back->SetActive(true);
    view->SetActive(true);
    showing = true;

    // The callbacks run later, when the banner may be gone, so each one looks it up again through
    // a weak handle.
    engine::Weak<InGameMessage> self(this);
    engine::Tweens::Scale(*view, 1.0f, ScaleSeconds).SetEase(animationCurve).OnComplete([self] {
        InGameMessage* banner = self.Get();
        if (banner == nullptr) return;
        engine::GameObject* shown = banner->messageView.Get();
        if (shown == nullptr) return;
        // The delay is the hold: 0.2 s growing, 1 s still and 0.2 s shrinking make about 1.4 s in
        // all.
        engine::Tweens::Scale(*shown, 0.0f, ScaleSeconds)
            .SetEase(banner->animationCurve)
            .SetDelay(HoldSeconds)
            .OnComplete([self] {
                // The banner object stays active at scale 0; only the backdrop goes.
                InGameMessage* done = self.Get();
                if (done == nullptr) return;
                done->showing = false;
                if (engine::GameObject* back = done->background.Get()) back->SetActive(false);
            });
    });
}

bool InGameMessage::IsShowing() const {
    const engine::GameObject* view = messageView.Get();
    // The flag alone would stay true if the view or a parent were switched off midway.
    return showing && view != nullptr && view->ActiveInHierarchy();
}

const char* InGameMessage::RescueReasonTag(GameOverReason reason) {
    switch (reason) {
    case GameOverReason::BOMB_EXPLODED:
        return "txtGameOver_bombexplode";
    case GameOverReason::TIME_OVER:
        return "txtGameOver_timeover";
    // Any other reason reads as a full grid.
    default:
        return "txtGameOver_gridfull";
    }
}

std::string InGameMessage::GetRescueReason(GameOverReason reason) {
    Corvend::LocalizationManager* texts = Corvend::LocalizationManager::Instance();
    return texts != nullptr ? texts->GetTextWithTag(RescueReasonTag(reason)) : std::string();
}
