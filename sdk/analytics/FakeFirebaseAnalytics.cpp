/*
 * Records analytics calls for tests in two parallel forms: JSON in Calls and typed values in
 * Parameters. Both LogEvent overloads add one entry to each, so the nth LogEvent record matches
 * Parameters[n].
 */
#include "sdk/analytics/FakeFirebaseAnalytics.h"

namespace sdk {

void FakeFirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    Calls.Record("SetAnalyticsCollectionEnabled", {{"enabled", enabled}});
}

void FakeFirebaseAnalytics::LogEvent(const std::string& name) {
    Parameters.push_back({});
    Calls.Record("LogEvent", {{"name", name}, {"params", nlohmann::json::array()}, {"plain", true}});
}

void FakeFirebaseAnalytics::LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) {
    // Kept typed because JSON comparison treats the integer 1 and the float 1.0 as equal.
    Parameters.push_back(parameters);
    nlohmann::json params = nlohmann::json::array();
    for (const auto& p : parameters) params.push_back({p.Name, p.ValueJson()});
    Calls.Record("LogEvent", {{"name", name}, {"params", params}, {"plain", false}});
}

void FakeFirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    Calls.Record("SetUserProperty", {{"name", name}, {"value", value}});
}

} // namespace sdk
