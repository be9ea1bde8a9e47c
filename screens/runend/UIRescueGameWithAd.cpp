/*
 * Adds an ad to the revive offer: the base screen opens first, then an ad is requested for the
 * placement and its card follows the answer. The card goes from loading to either the ad or its
 * failed state. The callbacks hold only weak references to the card and the slot, so a late answer
 * to a destroyed screen does nothing.
 */
#include "screens/runend/UIRescueGameWithAd.h"

#include "engine/input/Camera.h"
#include "engine/scene/GameObject.h"
#include "foundation/utils/Utils.h"
#include "screens/ads/UINativeAdView.h"
#include "screens/runend/RunEndServices.h"
#include "shop/GMAImmersiveAdPlacement.h"

void UIRescueGameWithAd::Awake() {
    RescueGame::Awake();
    if (engine::GameObject* placement = _adPlacement.Get())
        _renderingCam = Utils::GetRenderingCamera(placement->GetTransform());
}

void UIRescueGameWithAd::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    RescueGame::Show(std::move(data), std::move(onCompleted));
    engine::GameObject* placement = _adPlacement.Get();
    UINativeAdView* card = placement != nullptr ? placement->GetComponent<UINativeAdView>() : nullptr;
    // Loading is shown before the request, so an answer that comes at once is not overwritten by
    // it.
    if (card != nullptr) card->ShowLoading();
    engine::Weak<UINativeAdView> shownCard(card);
    engine::Weak<GMAImmersiveAdPlacement> slot = placement ? placement->GetComponent<GMAImmersiveAdPlacement>() : nullptr;
    RunEndServices::CallShowCanvasAd(
        Placement, placement != nullptr ? &placement->GetTransform() : nullptr, _renderingCam.Get(),
        [slot, shownCard] {
            if (GMAImmersiveAdPlacement* tag = slot.Get()) tag->OnAdLoaded();
            if (UINativeAdView* shown = shownCard.Get()) shown->ShowAd();
        },
        [slot, shownCard] {
            if (GMAImmersiveAdPlacement* tag = slot.Get()) tag->OnAdFailedToLoad(GMAImmersiveAdPlacement::NoAdShown);
            if (UINativeAdView* shown = shownCard.Get()) shown->ShowFailed();
        });
}

void UIRescueGameWithAd::OnDisable() {
    RescueGame::OnDisable();
    // The next request for this placement is made as the screen goes away, and only when immersive
    // ads are available.
    if (RunEndServices::CallHasImmersiveAds()) RunEndServices::CallRequestCanvasAd(Placement);
}
