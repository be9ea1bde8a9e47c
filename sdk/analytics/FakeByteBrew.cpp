/*
 * Turns tracker calls into named records that a test can inspect in Calls. Recording does not
 * depend on Initialized, so events sent before readiness show up too.
 */
#include "sdk/analytics/FakeByteBrew.h"

namespace sdk {

// Leaves out the "value" key, which keeps this form distinct from an event sent with an empty
// value.
void FakeByteBrew::NewCustomEvent(const std::string& eventName) { Calls.Record("NewCustomEvent", {{"name", eventName}}); }

void FakeByteBrew::NewCustomEvent(const std::string& eventName, const std::string& value) {
    Calls.Record("NewCustomEvent", {{"name", eventName}, {"value", value}});
}

void FakeByteBrew::SetCustomUserDataAttribute(const std::string& key, const std::string& value) {
    Calls.Record("SetCustomUserDataAttribute", {{"name", key}, {"value", value}});
}

void FakeByteBrew::TrackInAppPurchaseEvent(const std::string& store, const std::string& currency, float amount,
                                           const std::string& itemId, const std::string& category) {
    // The amount is a float: 4.99 arrives as the nearest float, which does not equal the double
    // 4.99.
    Calls.Record("TrackInAppPurchaseEvent", {{"store", store},
                                             {"currency", currency},
                                             {"amount", amount},
                                             {"item_id", itemId},
                                             {"category", category}});
}

} // namespace sdk
