/*
 * Connects the offers' logic to the user interface by filling static function hooks. Most opening
 * hooks copy their arguments into the target group's Data and ask the UIManager to show that
 * group, and the closing hooks hide it by type. Install sets the hooks and Uninstall clears the
 * same ones, so a hook added to one belongs in the other.
 */
#include "offers/ui/PartnerScreens.h"

#include "engine/scene/GameObject.h"
#include "foundation/core/SceneObjects.h"
#include "offers/AffiliateLinkIntegration.h"
#include "offers/MisplayHexIntegration.h"
#include "offers/ui/LocalMistplayMeterView.h"
#include "offers/ui/UIAlmedia.h"
#include "offers/ui/UIButtonShowMistplayIntro.h"
#include "offers/ui/UIFluent.h"
#include "offers/ui/UIHighlightMistplay.h"
#include "offers/ui/UIPopupMistplayIntro.h"
#include "offers/ui/UIVybs.h"
#include "sdk/offers/LocalMistplay.h"
#include "shell/popups/UIGetInteractiveInput.h"
#include "shell/popups/UILoading.h"
#include "shell/popups/UIShowRewards.h"
#include "shell/ui/UIManager.h"

#include <memory>

namespace {
// The manager is looked up at each call, not kept from Install, so the hooks follow whichever one
// exists then and do nothing when there is none.
template <class T>
void Hide() {
    if (UIManager* manager = UIManager::Instance()) manager->HideUIGroup<T>();
}
template <class T>
void Overlay(std::shared_ptr<UIGroupData> data = nullptr) {
    if (UIManager* manager = UIManager::Instance()) manager->ShowUIGroupOverlay<T>(std::move(data));
}

// Ids are compared exactly, including case; an unknown one opens nothing.
void OpenPartnerPopup(const std::string& id) {
    if (id == "almedia") Overlay<UIAlmedia>();
    else if (id == "fluent") Overlay<UIFluent>();
    else if (id == "vybs") Overlay<UIVybs>();
}
} // namespace

void PartnerScreens::Install() {
    AffiliateLinkIntegration<>::OpenPopup = &OpenPartnerPopup;
    sdk::LocalMistplay::Presenter = &LocalMistplayMeterView::Present;
    auto& screens = MisplayHexIntegration::Screens;
    screens.ShowHighlight = [](std::function<void()> onHide) {
        UIManager* manager = UIManager::Instance();
        // False tells the caller that no spotlight opened, either because there is no manager or
        // because it has no such group. In that case onHide is dropped without being called, so
        // the caller must not wait for it.
        if (manager == nullptr || manager->FindGroup<UIHighlightMistplay>() == nullptr) return false;
        auto data = std::make_shared<UIHighlightMistplay::Data>();
        data->OnHide = std::move(onHide);
        manager->ShowUIGroup<UIHighlightMistplay>(data);
        return true;
    };
    screens.HideHighlight = &Hide<UIHighlightMistplay>;
    screens.ShowIntro = [](const MisplayHexIntegration::IntroData& intro) {
        auto data = std::make_shared<UIPopupMistplayIntro::Data>();
        data->Current = intro.Current;
        data->Target = intro.Target;
        data->BoostersRewardAmount = intro.BoostersRewardAmount;
        Overlay<UIPopupMistplayIntro>(data);
    };
    screens.HideIntro = &Hide<UIPopupMistplayIntro>;
    screens.ShowRewards = [](const std::vector<Design::Item>& items) {
        auto data = std::make_shared<UIShowRewards::Data>();
        data->Items = items;
        Overlay<UIShowRewards>(data);
    };
    screens.ShowLoading = [](float timeOut) {
        auto data = std::make_shared<UILoading::Data>();
        data->TimeOut = timeOut;
        Overlay<UILoading>(data);
    };
    screens.HideLoading = &Hide<UILoading>;
    screens.ShowInteractiveInput = [](std::function<void()> onInteracted) {
        auto data = std::make_shared<UIGetInteractiveInput::Data>();
        data->Interactive = true;
        // The callback is moved into the data object, which carries it to the group.
        data->OnInteracted = std::move(onInteracted);
        Overlay<UIGetInteractiveInput>(data);
    };
    screens.HideInteractiveInput = &Hide<UIGetInteractiveInput>;
    screens.HideHomeButton = [] {
        // Switches off the whole object of each live button, not just its visual; finding none is
        // fine.
        for (UIButtonShowMistplayIntro* button : SceneObjects::FindLive<UIButtonShowMistplayIntro>())
            button->GetGameObject().SetActive(false);
    };
}

void PartnerScreens::Uninstall() {
    AffiliateLinkIntegration<>::OpenPopup = nullptr;
    sdk::LocalMistplay::Presenter = nullptr;
    auto& screens = MisplayHexIntegration::Screens;
    // These five hooks have the same type, which lets one list of pointers cover them. The others
    // take arguments or return a value and are cleared one by one.
    for (auto* hook : {&screens.HideHighlight, &screens.HideIntro, &screens.HideLoading, &screens.HideInteractiveInput,
                       &screens.HideHomeButton})
        *hook = nullptr;
    screens.ShowHighlight = nullptr;
    screens.ShowIntro = nullptr;
    screens.ShowRewards = nullptr;
    screens.ShowLoading = nullptr;
    screens.ShowInteractiveInput = nullptr;
}
