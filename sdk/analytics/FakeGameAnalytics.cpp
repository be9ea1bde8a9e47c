/*
 * Records analytics calls for tests and simulates start-up through two switches. Design events are
 * recorded whether or not Initialize has succeeded.
 */
#include "sdk/analytics/FakeGameAnalytics.h"

namespace sdk {
namespace {
// Flattens an object into an array of pairs, since a plain json object sorts its keys: fields b=1,
// a=2 become [["b",1],["a",2]]. The dump and parse convert each value from the ordered type to the
// plain one.
nlohmann::json Pairs(const nlohmann::ordered_json& fields) {
    nlohmann::json out = nlohmann::json::array();
    for (auto it = fields.begin(); it != fields.end(); ++it) out.push_back({it.key(), nlohmann::json::parse(it.value().dump())});
    return out;
}
} // namespace

void FakeGameAnalytics::SubscribeToAdImpressions() { Calls.Record("SubscribeToAdImpressions"); }

void FakeGameAnalytics::Initialize() {
    Calls.Record("Initialize");
    // With InitializeSucceeds false the flag is left as it was, not cleared.
    if (InitializeSucceeds) Initialized = true;
}

void FakeGameAnalytics::NewDesignEvent(const std::string& eventId) {
    Calls.Record("NewDesignEvent", {{"name", eventId}, {"fields", nlohmann::json::array()}});
}

void FakeGameAnalytics::NewDesignEvent(const std::string& eventId, const nlohmann::ordered_json& customFields) {
    Calls.Record("NewDesignEvent", {{"name", eventId}, {"fields", Pairs(customFields)}});
}

void FakeGameAnalytics::NewDesignEvent(const std::string& eventId, double value,
                                       const nlohmann::ordered_json& customFields) {
    Calls.Record("NewDesignEvent", {{"name", eventId}, {"value", value}, {"fields", Pairs(customFields)}});
}

} // namespace sdk
