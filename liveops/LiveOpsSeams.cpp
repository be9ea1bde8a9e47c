/*
 * Connects lower layers to the LiveOps services by filling their hooks with functions, so those
 * layers need not include LiveOps code. Install fills the hooks and Uninstall clears the same set.
 * Most hooks look up their service when called, not when installed. The shop hook also translates
 * the parsed feature setting into the view that the design data reads.
 */
#include "liveops/LiveOpsSeams.h"

#include "foundation/design/DesignData.h"
#include "foundation/design/LiveOpsShopHooks.h"
#include "foundation/userdata/PlayerStateMirror.h"
#include "play/goals/GoalHooks.h"
#include "liveops/KinoaEventSink.h"
#include "liveops/KinoaFeaturesSettingsService.h"
#include "liveops/KinoaGameEventsService.h"
#include "liveops/KinoaIntegration.h"
#include "liveops/KinoaPlayerStateMirror.h"
#include "liveops/KinoaShopSettingsData.h"
#include "services/AnalyticsManager.h"
#include "services/DarvostServices.h"
#include "shop/PurchaseHandler.h"

#include <memory>

namespace {
// The design data's view of the LiveOps "shop_items" setting.
std::optional<Design::LiveOpsShopHooks::ShopItemsSetting> FindShopItemsSetting() {
    const sdk::KinoaSdk::FeatureSettings* setting =
        KinoaFeaturesSettingsService::Instance().Find(KinoaShopSettingsData::Discriminator);
    // No value means the setting is absent; a setting whose status is not Ok is still returned,
    // with StatusOk false.
    if (setting == nullptr) return std::nullopt;
    Design::LiveOpsShopHooks::ShopItemsSetting view;
    view.StatusOk = setting->Status == sdk::KinoaSdk::FeatureSettingsStatus::Ok;
    auto entries = KinoaFeatureSettingsData::ParseEntries(setting->Data);
    // Counts every parsed entry, whatever its type, while ShopEntries takes shop entries only:
    // three entries with one of another type give a DataCount of 3 and two ShopEntries.
    view.DataCount = entries.size();
    for (const auto& entry : entries) {
        const auto* shop = dynamic_cast<const KinoaShopSettingsData*>(entry.get());
        if (shop == nullptr) continue;
        view.ShopEntries.push_back({shop->CreateRemoteShopItem(), shop->ProductId, shop->DiscountProductId});
    }
    return view;
}
} // namespace

void LiveOpsSeams::Install() {
    Design::LiveOpsShopHooks::FindShopItemsSetting = FindShopItemsSetting;
    // The end of the LiveOps start-up takes the "shop_items" settings into the design data, when it exists.
    KinoaIntegration::ApplyFeatureSettings = [] {
        // The design data is looked up on each call, so it may be created after Install or be gone
        // again by then.
        if (Design::DesignData* design = Design::DesignData::Instance()) design->ApplyKinoaFeatureSettings();
    };
    GoalHooks::SendLevelUpEvent = [](int journeyLevel) { KinoaIntegration::Instance().SendLevelUpEvent(journeyLevel); };
    // The sink and the player state mirror are objects handed over as shared pointers; the other
    // hooks are plain functions.
    AnalyticsManager::SetLiveOpsSink(std::make_shared<KinoaEventSink>());
    DarvostServices::UANetworkHandler = [](const std::string& network) {
        KinoaIntegration::Instance().UpdateUANetwork(network);
    };
    PlayerStateMirror::Install(std::make_shared<KinoaPlayerStateMirror>());
    PurchaseHandler::LiveOpsPaymentEvent = [](const std::string& productId, double amount, const std::string& currency) {
        KinoaGameEventsService::Instance().SendPaymentEvent(productId, amount, currency);
    };
}

// Undoes Install hook by hook, in the same order. A hook added there needs its counterpart here,
// or it would keep calling into LiveOps after this.
void LiveOpsSeams::Uninstall() {
    Design::LiveOpsShopHooks::FindShopItemsSetting = nullptr;
    KinoaIntegration::ApplyFeatureSettings = nullptr;
    GoalHooks::SendLevelUpEvent = nullptr;
    AnalyticsManager::SetLiveOpsSink(nullptr);
    DarvostServices::UANetworkHandler = nullptr;
    PlayerStateMirror::Reset();
    PurchaseHandler::LiveOpsPaymentEvent = nullptr;
}
