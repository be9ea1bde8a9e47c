/*
 * Switches a card between its loading, failed and ad panels, with each Show call turning one on
 * and the other two off. With a placement set, Update applies its status again every frame and so
 * overrides a state set by hand; without one, the last call stands.
 */
#include "screens/ads/UINativeAdView.h"

#include "engine/scene/GameObject.h"
#include "shop/GMAImmersiveAdAppLoaderPlacement.h"

namespace {

// Skips a panel that is gone or already in the wanted state, so the calls from Update don't toggle
// objects every frame.
void Show(const engine::Weak<engine::GameObject>& panel, bool shown) {
    if (engine::GameObject* object = panel.Get(); object != nullptr && object->ActiveSelf() != shown)
        object->SetActive(shown);
}

} // namespace

void UINativeAdView::ShowLoading() {
    Show(loading, true);
    Show(failed, false);
    Show(face, false);
}

void UINativeAdView::ShowAd() {
    Show(loading, false);
    Show(failed, false);
    Show(face, true);
}

void UINativeAdView::ShowFailed() {
    Show(loading, false);
    Show(failed, true);
    Show(face, false);
}

bool UINativeAdView::IsShowingAd() const {
    const engine::GameObject* shown = face.Get();
    return shown != nullptr && shown->ActiveSelf();
}

void UINativeAdView::OnEnable() {
    if (!IsShowingAd()) ShowLoading();
}

void UINativeAdView::Update() {
    const GMAImmersiveAdAppLoaderPlacement* placement = appLoader.Get();
    if (placement == nullptr) return;
    switch (placement->CurrentStatus) {
    case GMAImmersiveAdAppLoaderPlacement::Status::Loaded: ShowAd(); break;
    case GMAImmersiveAdAppLoaderPlacement::Status::Failed: ShowFailed(); break;
    default: ShowLoading(); break;
    }
}
