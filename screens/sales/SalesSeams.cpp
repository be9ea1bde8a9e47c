/*
 * Connects the sales popups to the rest of the game by filling static function hooks that home,
 * the end screens, the developer panel and the event popups own. Those places call through the
 * hooks and need not know the popup classes. Each hook finds its manager when it is called, not
 * when it is installed. The jump-levels button is attached separately, to one given goal panel.
 */
#include "screens/sales/SalesSeams.h"

#include "engine/scene/GameObject.h"
#include "offers/MisplayHexIntegration.h"
#include "screens/developer/Cheat.h"
#include "screens/goalpanel/IngameUILevelBaseMode.h"
#include "screens/home/HomeServices.h"
#include "screens/runend/RunEndServices.h"
#include "shell/ui/UIManager.h"
#include "shop/EventPopupManager.h"
#include "shop/PromotionPopupManager.h"
#include "shop/sales/SalesPopupGate.h"
#include "shop/sales/SalesPopupsBuilder.h"
#include "shop/sales/StarterPackPopup.h"
#include "shop/sales/UIButtonJumpLevels.h"
#include "shop/sales/UIPopupHighRoller.h"
#include "shop/sales/UIPopupShopItem.h"
#include "shop/sales/UIPopupTheHammer.h"

#include <memory>
#include <typeindex>

namespace {

void OpenStarterPackFromHome() {
    UIManager* ui = UIManager::Instance();
    // The hook can be called while no UI manager exists; the request is then dropped.
    if (ui == nullptr) return;
    auto data = std::make_shared<StarterPackPopup::Data>();
    data->Screen = "home";
    ui->ShowUIGroupOverlay<StarterPackPopup>(data);
}

// The developer panel's offer popups by their group's name.
void OpenShopPopup(const std::string& popup, const std::string& shopItemId) {
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr) return;
    if (popup == "UIPopupTheHammer") {
        ui->ShowUIGroupOverlay<UIPopupTheHammer>();
    } else if (popup == "UIPopupHighRoller") {
        ui->ShowUIGroupOverlay<UIPopupHighRoller>();
    } else {
        // Any name other than the two above ends up here, so an unknown popup name opens the shop
        // item popup with the given id.
        auto data = std::make_shared<UIPopupShopItem::Data>();
        data->ShopItemId = shopItemId;
        // The amount is hidden for the "no_ads" item alone; other ids keep it.
        data->HideItemAmount = shopItemId == "no_ads";
        ui->ShowUIGroupOverlay<UIPopupShopItem>(data);
    }
}

} // namespace

void SalesSeams::Install() {
    RunEndServices::CheckAndShowPromotionPopup = [] { PromotionPopupManager::Instance().CheckAndShowPromotionPopup(); };
    HomeServices::CheckAndShowEventPopups = [] { EventPopupManager::Instance().CheckAndShowEventPopups(); };
    HomeServices::OpenStarterPack = &OpenStarterPackFromHome;
    Cheat::OpenShopPopup = &OpenShopPopup;
    EventPopupManager::ShowLoyaltyIntro = [](int journeyLevelCompletedCount) {
        // The meter integration is optional: without an instance the introduction is skipped and
        // the completed count goes unused.
        if (MisplayHexIntegration* meter = MisplayHexIntegration::Instance())
            meter->CheckAndShowMistplayIntroPopup(journeyLevelCompletedCount);
    };
}

void SalesSeams::Reset() {
    // Clears the same five hooks that Install sets; a hook added there needs its line here, or it
    // stays in place after a reset. Buttons already added to goal panels are not touched.
    RunEndServices::CheckAndShowPromotionPopup = nullptr;
    HomeServices::CheckAndShowEventPopups = nullptr;
    HomeServices::OpenStarterPack = nullptr;
    Cheat::OpenShopPopup = nullptr;
    EventPopupManager::ShowLoyaltyIntro = nullptr;
}

void SalesSeams::AddJumpLevels(IngameUILevelBaseMode& panel) {
    UIButtonJumpLevels& jump = SalesPopupsBuilder::BuildJumpLevelsButton(panel.GetGameObject(), JumpLevelsOffset);
    // The panel's hook holds the button weakly, so it does nothing once the button has been
    // destroyed, even if the panel lives on.
    panel.btnJumpLevels = [weak = engine::Weak<UIButtonJumpLevels>(&jump)] {
        if (UIButtonJumpLevels* button = weak.Get()) button->TryShow();
    };
}
