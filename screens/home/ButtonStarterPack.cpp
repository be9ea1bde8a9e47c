#include "screens/home/ButtonStarterPack.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/design/DesignData.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "screens/home/HomeServices.h"
#include "shop/sales/StarterPackCountdown.h"
#include "shop/sales/StarterPackPopup.h"

// The offer starting or being bought shows or hides every starter-pack button, also
// one never shown yet (so never awake).
ButtonStarterPack::ButtonStarterPack()
    : offerChanged(StarterPackPopup::OnOfferChanged.Add([this] { CheckActive(); })) {}

ButtonStarterPack::~ButtonStarterPack() { StarterPackPopup::OnOfferChanged.Remove(offerChanged); }

void ButtonStarterPack::Awake() {
    if (!button) button = GetGameObject().GetComponent<engine::Button>();
    click.Bind(button.Get(), [this] { ShowStarterPackPopup(); });
}

void ButtonStarterPack::OnDestroy() { click.Unbind(); }

bool ButtonStarterPack::IsOnOffer() { return StarterPackCountdown::IsOnOffer(); }

void ButtonStarterPack::CheckActive() {
    StopRoutine(CountdownRoutineName);
    const bool shown = IsOnOffer();
    GetGameObject().SetActive(shown);
    if (shown && GetGameObject().ActiveInHierarchy()) StartRoutine(CountdownRoutineName, CountdownRoutine());
}

void ButtonStarterPack::ShowStarterPackPopup() {
    // The popup passes the touch gate itself.
    HomeServices::CallOnTapStarterPackButton(TilvaroUserData::Instance().SecuredData.JourneyLevel);
    HomeServices::CallOpenStarterPack();
}

engine::Routine ButtonStarterPack::CountdownRoutine() {
    const Design::DesignData* design = Design::DesignData::Instance();
    if (design == nullptr || !design->StarterPackData || !IsOnOffer()) {
        GetGameObject().SetActive(false);
        co_return;
    }
    // Read once; later steps count down a second at a time, as the popup's countdown does.
    double remaining = StarterPackCountdown::RemainingSeconds().value_or(0);
    while (true) {
        if (remaining <= 0) {
            GetGameObject().SetActive(false);
            co_return;
        }
        if (engine::Text* text = txtCountdown.Get()) text->SetText(StarterPackCountdown::Format(remaining));
        co_await engine::WaitForSeconds(1.0);
        remaining -= 1;
    }
}
