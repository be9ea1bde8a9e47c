/*
 * Reads a message button into the values a popup needs: position, store product type, purchase
 * token, click action and link. The constructor does this once, while the label and product ids
 * are read from the stored button on request. Fields that are absent or not understood leave the
 * defaults declared in the class.
 */
#include "liveops/KinoaDUIButtonData.h"

#include "engine/core/Log.h"
#include "liveops/InGameEventUtils.h"
#include "liveops/MessageContent.h"

namespace InGameEvents {
namespace {
using Kind = sdk::InAppClickConfig::Kind;

// Null stands for a click type without a name here; the constructor then logs it and
// `ClickActionType` stays "None".
const char* ActionTypeOf(Kind kind) {
    switch (kind) {
    case Kind::WebLink: return "WebLinkClick";
    case Kind::DeepLink: return "DeepLinkClick";
    case Kind::Close: return "Close";
    case Kind::CollectResource: return "CollectResource";
    case Kind::SoftBilling: return "SoftBilling";
    case Kind::Billing: return "Billing";
    case Kind::ShowAd: return "ShowAd";
    case Kind::PromiseRewards: return "PromiseRewards";
    case Kind::UpdateAppVersion: return "UpdateAppVersion";
    case Kind::Unknown: break;
    }
    return nullptr;
}

// Accepts the name or its number, so "1" and "NonConsumable" give the same type. With other text
// `type` is left untouched, which keeps the caller's Consumable default.
bool ParseProductType(const std::string& text, sdk::StoreSdk::ProductType& type) {
    using T = sdk::StoreSdk::ProductType;
    if (text == "Consumable" || text == "0") type = T::Consumable;
    else if (text == "NonConsumable" || text == "1") type = T::NonConsumable;
    else if (text == "Subscription" || text == "2") type = T::Subscription;
    else return false;
    return true;
}
} // namespace

KinoaDUIButtonData::KinoaDUIButtonData(sdk::InAppCustomButton data) : _data(std::move(data)) {
    HasCustomPosition = InGameEventUtils::TryParsePosition(sdk::CustomFieldText(_data.CustomFields, "position"), AnchorPosition);
    ParseProductType(sdk::CustomFieldText(_data.CustomFields, "store_product_type"), StoreProductType);
    PurchaseAdjustToken = sdk::CustomFieldText(_data.CustomFields, "purchase_adjust_token");
    // A button without a click keeps "None" and an empty link, and nothing is logged.
    if (!_data.Click) return;
    if (const char* type = ActionTypeOf(_data.Click->Type)) {
        ClickActionType = type;
        if (_data.Click->Type == Kind::WebLink || _data.Click->Type == Kind::DeepLink) Link = _data.Click->Link;
    } else {
        engine::Log::Info("The In-app click cannot be processed: Unknown click type.");
    }
}

std::string KinoaDUIButtonData::ButtonText() const { return MessageContent::PlainText(_data.Label); }

// Uses the Android package id; empty when the button has no packages.
std::string KinoaDUIButtonData::StoreProductId() const { return _data.Packages ? _data.Packages->AndroidPackageID : std::string(); }

std::string KinoaDUIButtonData::StoreDiscountProductId() const {
    return _data.Packages ? _data.Packages->AndroidDiscountPackageID : std::string();
}

} // namespace InGameEvents
