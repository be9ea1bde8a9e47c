#pragma once

#include "engine/ui/Button.h"
#include "offers/ui/UIButtonShowAffiliateLinkPopup.h"
#include "shell/audio/UIFeedback.h"
#include "shell/input/InputManager.h"
#include "shell/ui/UIManager.h"

// The home button of one partner: `Integration` is the partner's link offer,
// `Popup` the partner's popup group.
template <class Integration, class Popup>
class UIButtonShowPartnerPopup : public UIButtonShowAffiliateLinkPopup {
public:
    void OnBtnClicked() override {
        if (Corvend::InputManager* input = Corvend::InputManager::Instance(); input != nullptr && !input->canInput(0.25f, true))
            return;
        if (Corvend::UIFeedback* feedback = Corvend::UIFeedback::Instance()) feedback->PlayButtonPressEffect();
        if (UIManager* manager = UIManager::Instance()) manager->ShowUIGroupOverlay<Popup>();
    }
    bool HasClaimedRewards() const override { return Integration::Instance().HasClaimedRewards(); }
    void TryShowPopup() override { Integration::Instance().TryShowPopup(); }

protected:
    void Awake() override {
        _integration = &Integration::Instance();
        engine::Weak<UIButtonShowPartnerPopup> self = this;
        if (engine::Button* button = _btn.Get())
            button->OnClick.Add([self] {
                if (auto* shown = self.Get()) shown->OnBtnClicked();
            });
    }
};
