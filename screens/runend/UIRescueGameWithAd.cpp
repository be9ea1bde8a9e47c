#include "screens/runend/UIRescueGameWithAd.h"

#include "engine/input/Camera.h"
#include "engine/scene/GameObject.h"
#include "foundation/utils/Utils.h"
#include "screens/ads/UINativeAdView.h"
#include "screens/runend/RunEndServices.h"

void UIRescueGameWithAd::Awake() {
    RescueGame::Awake();
    if (engine::GameObject* placement = _adPlacement.Get())
        _renderingCam = Utils::GetRenderingCamera(placement->GetTransform());
}

void UIRescueGameWithAd::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    RescueGame::Show(std::move(data), std::move(onCompleted));
    engine::GameObject* placement = _adPlacement.Get();
    UINativeAdView* card = placement != nullptr ? placement->GetComponent<UINativeAdView>() : nullptr;
    if (card != nullptr) card->ShowLoading();
    engine::Weak<UINativeAdView> shownCard(card);
    RunEndServices::CallShowCanvasAd(
        Placement, placement != nullptr ? &placement->GetTransform() : nullptr, _renderingCam.Get(),
        [shownCard] {
            RunEndServices::CallLogEvent("native_immersive_level_fail_ad_shown");
            if (UINativeAdView* shown = shownCard.Get()) shown->ShowAd();
        },
        [shownCard] {
            RunEndServices::CallLogEvent("native_immersive_level_fail_ad_not_shown");
            if (UINativeAdView* shown = shownCard.Get()) shown->ShowFailed();
        });
}

void UIRescueGameWithAd::OnDisable() {
    RescueGame::OnDisable();
    if (RunEndServices::CallHasImmersiveAds()) RunEndServices::CallRequestCanvasAd(Placement);
}
