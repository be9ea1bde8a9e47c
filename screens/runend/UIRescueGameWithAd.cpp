#include "screens/runend/UIRescueGameWithAd.h"

#include "engine/input/Camera.h"
#include "engine/scene/GameObject.h"
#include "foundation/utils/Utils.h"
#include "screens/runend/RunEndServices.h"

void UIRescueGameWithAd::Awake() {
    RescueGame::Awake();
    if (engine::GameObject* placement = _adPlacement.Get())
        _renderingCam = Utils::GetRenderingCamera(placement->GetTransform());
}

void UIRescueGameWithAd::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    RescueGame::Show(std::move(data), std::move(onCompleted));
    engine::GameObject* placement = _adPlacement.Get();
    RunEndServices::CallShowCanvasAd(
        Placement, placement != nullptr ? &placement->GetTransform() : nullptr, _renderingCam.Get(),
        [] { RunEndServices::CallLogEvent("native_immersive_level_fail_ad_shown"); },
        [] { RunEndServices::CallLogEvent("native_immersive_level_fail_ad_not_shown"); });
}

void UIRescueGameWithAd::OnDisable() {
    RescueGame::OnDisable();
    if (RunEndServices::CallHasImmersiveAds()) RunEndServices::CallRequestCanvasAd(Placement);
}
