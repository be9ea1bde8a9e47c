/*
 * Hides its object whenever CheckActive runs, while Awake still wires the click to report the tap
 * and open the VIP popup.
 */
#include "screens/home/ButtonVIPOffer.h"

#include "engine/ui/Button.h"
#include "services/AnalyticController.h"
#include "shell/ui/UIManager.h"
#include "shop/sales/VIPOfferPopup.h"

#include "engine/scene/GameObject.h"

void ButtonVIPOffer::CheckActive() { GetGameObject().SetActive(false); }

void ButtonVIPOffer::Awake() {
    // The weak handle makes a click do nothing once this component is gone.
    engine::Weak<ButtonVIPOffer> self = this;
    if (engine::Button* button = GetGameObject().GetComponent<engine::Button>())
        button->OnClick.Add([self] {
            if (ButtonVIPOffer* vip = self.Get()) vip->ShowVIPOfferPopup();
        });
}

void ButtonVIPOffer::ShowVIPOfferPopup() {
    // Either service may be absent without stopping the other.
    if (AnalyticController* analytics = AnalyticController::Instance()) analytics->OnTapVipOfferButton();
    if (UIManager* ui = UIManager::Instance()) ui->ShowUIGroupOverlay<VIPOfferPopup>();
}
