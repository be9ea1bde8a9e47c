/*
 * Connects hooks that the purchase, booster, store and ad code call to the shop's screens. Install
 * sets the purchase feedback, the way into the shop and, where the registered services are the
 * local ones, their presenters; Uninstall takes them away again. The callbacks capture no screen
 * or manager but look up what they need when called, so they can be set before any UI exists.
 */
#include "shop/ui/ShopPresentation.h"

#include "foundation/core/SceneObjects.h"
#include "play/boosterui/BoosterUIHooks.h"
#include "sdk/ads/LocalAdMediation.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/store/LocalStore.h"
#include "shell/popups/UILoading.h"
#include "shell/popups/UINotifyPopup.h"
#include "shell/ui/UIManager.h"
#include "shop/PurchaseFeedback.h"
#include "shop/ui/ButtonShop.h"
#include "shop/ui/ShopOverlay.h"
#include "shop/ui/ShopTexts.h"
#include "shop/ui/UIShop.h"

#include <memory>

namespace {

// The cast gives null when another kind of store is registered, and likewise for the ads below;
// the local hooks are then skipped.
sdk::LocalStore* LocalStore() { return dynamic_cast<sdk::LocalStore*>(&sdk::SdkRegistry::Store()); }
sdk::LocalAdMediation* LocalAds() { return dynamic_cast<sdk::LocalAdMediation*>(&sdk::SdkRegistry::AdMediation()); }

void InstallFeedback() {
    PurchaseFeedback::ShowWaitOverlay = [] {
        if (UIManager* ui = UIManager::Instance()) ui->ShowUIGroupOverlay<UILoading>();
    };
    PurchaseFeedback::HideWaitOverlay = [] {
        if (UIManager* ui = UIManager::Instance()) ui->HideUIGroup<UILoading>();
    };
    PurchaseFeedback::ShowNotice = [](const std::string& text) {
        UIManager* ui = UIManager::Instance();
        if (ui == nullptr) return;
        auto data = std::make_shared<UINotifyPopup::Data>();
        data->Text = ShopTexts::Notice(text);
        ui->ShowUIGroupOverlay<UINotifyPopup>(data);
    };
    PurchaseFeedback::RefreshShopButton = [] {
        // Only the first live shop button found is refreshed.
        auto buttons = SceneObjects::FindLive<ButtonShop>();
        if (!buttons.empty()) buttons.front()->UpdateUI();
    };
}

} // namespace

void ShopPresentation::Install() {
    InstallFeedback();
    BoosterUIHooks::ShowShop = [](const std::string& focusItemId, std::function<void()> onHide) {
        auto data = std::make_shared<UIShop::Data>();
        data->FocusItemId = focusItemId;
        // Copied, not moved, because the callback is still needed below if the shop does not open.
        data->OnHide = onHide;
        // No shop to open: the caller's closing runs now.
        if (!UIShop::Open(data) && onHide) onHide();
    };
    if (sdk::LocalStore* store = LocalStore()) store->ConfirmationSheet = &ShopOverlay::PresentSheet;
    if (sdk::LocalAdMediation* ads = LocalAds()) {
        ads->Presenter = &ShopOverlay::PresentAd;
        ads->BannerPresenter = &ShopOverlay::ShowBanner;
    }
}

void ShopPresentation::Uninstall() {
    PurchaseFeedback::Reset();
    BoosterUIHooks::ShowShop = nullptr;
    if (sdk::LocalStore* store = LocalStore()) store->ConfirmationSheet = nullptr;
    if (sdk::LocalAdMediation* ads = LocalAds()) {
        ads->Presenter = nullptr;
        ads->BannerPresenter = nullptr;
    }
}
