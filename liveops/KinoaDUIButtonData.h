#pragma once

#include "engine/core/Math.h"
#include "sdk/liveops/InAppMessage.h"
#include "sdk/store/StoreSdk.h"

#include <string>

namespace InGameEvents {

// One custom button of an event popup, with the custom fields the game reads.
class KinoaDUIButtonData {
public:
    explicit KinoaDUIButtonData(sdk::InAppCustomButton data);

    // "WebLinkClick", "DeepLinkClick", "Close", "CollectResource", "SoftBilling",
    // "Billing", "ShowAd", "PromiseRewards", "UpdateAppVersion" or "None".
    std::string ClickActionType = "None";
    bool HasCustomPosition = false;
    engine::Vector2 AnchorPosition;
    sdk::StoreSdk::ProductType StoreProductType = sdk::StoreSdk::ProductType::Consumable;
    std::string PurchaseAdjustToken;
    // Web and deep links only.
    std::string Link;

    const sdk::InAppCustomButton& Data() const { return _data; }
    // The label as plain text.
    std::string ButtonText() const;
    std::string StoreProductId() const;
    std::string StoreDiscountProductId() const;

private:
    sdk::InAppCustomButton _data;
};

} // namespace InGameEvents
