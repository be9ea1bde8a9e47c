/*
 * Keeps a button's look and clickability in step with whether the services hub reports an ad unit
 * ready. The state is read afresh on waking, on each enabling and whenever the ad manager reports
 * a loaded ad; nothing polls in between. These paths all go through UpdateAdAvailableStatus.
 */
#include "shop/AdButtonHelper.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "services/DarvostServices.h"
#include "services/IRvController.h"
#include "shop/AppLovinManager.h"
#include "shop/UIGreyscale.h"

using Darvost::Services::AppLovinManager;

namespace {

// A missing hub or controller counts as not ready, so the button turns grey instead of failing.
bool AnyUnitReady() {
    DarvostServices* hub = DarvostServices::Instance();
    return hub != nullptr && hub->RvController != nullptr && hub->RvController->IsAnyUnitReady();
}

} // namespace

void AdButtonHelper::Awake() {
    // Looked up before the first update, which needs the button to set its clickability.
    button = GetGameObject().GetComponent<engine::Button>();
    UpdateAdAvailableStatus();
}

void AdButtonHelper::OnEnable() { UpdateAdAvailableStatus(); }

void AdButtonHelper::Start() {
    AppLovinManager* ads = AppLovinManager::Instance();
    if (ads == nullptr) {
        engine::Log::Error("AdManager is null");
        return;
    }
    // The listener holds a weak reference, so an ad that loads after this object is gone changes
    // nothing.
    engine::Weak<AdButtonHelper> self = this;
    listener = ads->OnRewardedAdLoaded.Add([self] {
        if (AdButtonHelper* helper = self.Get()) helper->UpdateAdAvailableStatus();
    });
}

void AdButtonHelper::OnDestroy() {
    // The ad manager outlives every scene; it may still be gone at the very end.
    if (AppLovinManager* ads = AppLovinManager::Instance(); ads != nullptr && listener != 0)
        ads->OnRewardedAdLoaded.Remove(listener);
    listener = 0;
}

void AdButtonHelper::UpdateAdAvailableStatus() {
    const bool ready = AnyUnitReady();
    // The grey first: the button's own tint then sits on top of it.
    for (const auto& effect : visualObjectsEffected)
        if (UIGreyscale* grey = effect.Get()) grey->SetEffectFactor(ready ? 0.f : 1.f);
    // With applyButtonInteractable off, the grey still follows the ads but the button's
    // clickability is left alone.
    if (engine::Button* b = button.Get(); b != nullptr && applyButtonInteractable) b->SetInteractable(ready);
}
