/*
 * Keeps a partner's home button dark until its integration has initialized, then either reveals it
 * and calls TryShowPopup or deactivates the whole object. The derived class must set _integration
 * before Start, since the routine hides the button when it finds none.
 */
#include "offers/ui/UIButtonShowAffiliateLinkPopup.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "foundation/userdata/TilvaroUserData.h"

void UIButtonShowAffiliateLinkPopup::Hide() { GetGameObject().SetActive(false); }

void UIButtonShowAffiliateLinkPopup::Start() { StartRoutine(WaitAndShow()); }

engine::Routine UIButtonShowAffiliateLinkPopup::WaitAndShow() {
    if (_integration == nullptr) {
        engine::Log::Error("AffiliateLinkIntegration is not initialized!");
        Hide();
        co_return;
    }
    if (engine::GameObject* visual = _visual.Get()) visual->SetActive(false);
    if (engine::Button* button = _btn.Get()) button->SetInteractable(false);
    while (!_integration->IsInitialized()) co_await engine::EndOfFrame();

    const auto& config = _integration->GetConfig();
    // Reaching ActiveLevel is enough: with ActiveLevel 5, a player at journey level 5 passes and
    // one at 4 does not.
    if (_integration->HasValidUrlConfig() && config.Enabled && !HasClaimedRewards() &&
        TilvaroUserData::Instance().SecuredData.JourneyLevel >= config.ActiveLevel) {
        if (engine::GameObject* visual = _visual.Get()) visual->SetActive(true);
        if (engine::Button* button = _btn.Get()) button->SetInteractable(true);
        TryShowPopup();
    } else {
        Hide();
    }
}
