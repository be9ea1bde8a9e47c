/*
 * Binds a partner's integration and popup types to the shared home button: Awake stores the
 * integration that the base routine waits on and wires the tap, and the overrides forward to the
 * integration's singleton or open the popup group.
 */
#pragma once

#include "engine/ui/Button.h"
#include "offers/ui/UIButtonShowAffiliateLinkPopup.h"
#include "shell/ui/UIButtonGate.h"
#include "shell/ui/UIManager.h"

// The home button of one partner: `Integration` is the partner's link offer,
// `Popup` the partner's popup group.
template <class Integration, class Popup>
class UIButtonShowPartnerPopup : public UIButtonShowAffiliateLinkPopup {
public:
    void OnBtnClicked() override {
        if (!UIButtonGate::Pass()) return;
        if (UIManager* manager = UIManager::Instance()) manager->ShowUIGroupOverlay<Popup>();
    }
    bool HasClaimedRewards() const override { return Integration::Instance().HasClaimedRewards(); }
    void TryShowPopup() override { Integration::Instance().TryShowPopup(); }

protected:
    void Awake() override {
        // Set here because the base's WaitAndShow, started from Start, deactivates the button if
        // this is still null.
        _integration = &Integration::Instance();
        engine::Weak<UIButtonShowPartnerPopup> self = this;
        if (engine::Button* button = _btn.Get())
            button->OnClick.Add([self] {
                if (auto* shown = self.Get()) shown->OnBtnClicked();
            });
    }
};
