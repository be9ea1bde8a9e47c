/*
 * Runs the ad card beside the level row. Start puts the card into its loading state and launches a
 * routine that asks for the ad at the end of the frame. One of two callbacks then reports the
 * outcome to the slot's tag and switches the card's panels. OnDestroy requests the next ad.
 */
#include "screens/home/UILevelNodeGroupWithAd.h"

#include "engine/input/Camera.h"
#include "engine/scene/GameObject.h"
#include "foundation/utils/Utils.h"
#include "screens/home/HomeServices.h"
#include "shop/GMAImmersiveAdPlacement.h"

#include <string>

namespace {

void SetActive(const engine::Weak<engine::GameObject>& panel, bool active) {
    if (engine::GameObject* object = panel.Get()) object->SetActive(active);
}

} // namespace

void UILevelNodeGroupWithAd::Start() {
    SetActive(_pnlLoadingAd, true);
    SetActive(_pnlLoadAdFailed, false);
    SetActive(_adFace, false);
    // Set before the routine begins, so OnDestroy can tell a map that reached Start from one that
    // was never started.
    started = true;
    StartRoutine("ShowLevelMapAd", ShowAdAtEndOfFrame());
}

engine::Routine UILevelNodeGroupWithAd::ShowAdAtEndOfFrame() {
    co_await engine::EndOfFrame();
    engine::GameObject* placement = _adPlacement.Get();
    engine::Transform* reference = placement ? &placement->GetTransform() : nullptr;
    // The camera is looked up from the placement's transform; with no placement, both are passed
    // on as null.
    _renderingCam = reference ? Utils::GetRenderingCamera(*reference) : nullptr;
    // The callbacks can outlive the map, so they hold weak handles. The tag and the group are
    // checked separately, and either one is still told when the other is gone.
    engine::Weak<UILevelNodeGroupWithAd> self = this;
    engine::Weak<GMAImmersiveAdPlacement> slot = placement ? placement->GetComponent<GMAImmersiveAdPlacement>() : nullptr;
    HomeServices::CallShowCanvasAd(
        std::string(Placement), reference, _renderingCam.Get(),
        [self, slot] {
            if (GMAImmersiveAdPlacement* tag = slot.Get()) tag->OnAdLoaded();
            if (UILevelNodeGroupWithAd* group = self.Get()) group->OnAdShowed();
        },
        [self, slot] {
            if (GMAImmersiveAdPlacement* tag = slot.Get()) tag->OnAdFailedToLoad(GMAImmersiveAdPlacement::NoAdShown);
            if (UILevelNodeGroupWithAd* group = self.Get()) group->OnAdFailed();
        });
}

// The loading panel stays on, since the face is drawn over it.
void UILevelNodeGroupWithAd::OnAdShowed() { SetActive(_adFace, true); }

// The face is hidden as well, so a failure ends with only the failure panel on, whatever state the
// card was in.
void UILevelNodeGroupWithAd::OnAdFailed() {
    SetActive(_pnlLoadingAd, false);
    SetActive(_pnlLoadAdFailed, true);
    SetActive(_adFace, false);
}

void UILevelNodeGroupWithAd::OnDestroy() {
    // Without immersive ads, nothing is requested.
    if (started && HomeServices::CallHasImmersiveAds()) HomeServices::CallRequestCanvasAd(std::string(Placement));
}
