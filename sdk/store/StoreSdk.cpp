/*
 * Translates the store's failure reasons to text and purchase reasons back again. Both directions
 * for purchase reasons search one table, so a name that NameOf gives leads back to the same
 * reason.
 */
#include "sdk/store/StoreSdk.h"

#include <array>
#include <utility>

namespace sdk {
namespace {
// A new purchase reason needs a row here and a larger array size; without a row it is named
// "Unknown".
constexpr std::array<std::pair<StoreSdk::PurchaseFailureReason, std::string_view>, 8> PurchaseReasons{{
    {StoreSdk::PurchaseFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    {StoreSdk::PurchaseFailureReason::ExistingPurchasePending, "ExistingPurchasePending"},
    {StoreSdk::PurchaseFailureReason::ProductUnavailable, "ProductUnavailable"},
    {StoreSdk::PurchaseFailureReason::SignatureInvalid, "SignatureInvalid"},
    {StoreSdk::PurchaseFailureReason::UserCancelled, "UserCancelled"},
    {StoreSdk::PurchaseFailureReason::PaymentDeclined, "PaymentDeclined"},
    {StoreSdk::PurchaseFailureReason::DuplicateTransaction, "DuplicateTransaction"},
    {StoreSdk::PurchaseFailureReason::Unknown, "Unknown"},
}};
} // namespace

std::string_view StoreSdk::NameOf(PurchaseFailureReason reason) {
    for (const auto& [value, name] : PurchaseReasons)
        if (value == reason) return name;
    return "Unknown";
}

std::string_view StoreSdk::NameOf(InitializationFailureReason reason) {
    // AppNotKnown leaves the switch and shares the final return with values outside the enum.
    switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: break;
    }
    return "AppNotKnown";
}

StoreSdk::PurchaseFailureReason StoreSdk::PurchaseFailureFromName(std::string_view name) {
    // The match is exact, including case: "usercancelled" gives Unknown.
    for (const auto& [value, text] : PurchaseReasons)
        if (text == name) return value;
    return PurchaseFailureReason::Unknown;
}

} // namespace sdk
