/*
 * Writes analytics calls to the shared journal, tagged with their sink. Both event forms end in
 * the same overload, so an event without parameters is written with an empty params object and an
 * empty order list.
 */
#include "sdk/analytics/LocalFirebaseAnalytics.h"

#include "sdk/core/JournalWriter.h"

namespace sdk {

void LocalFirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    JournalWriter::Append("analytics.jsonl", {{"sink", "firebase"}, {"kind", "collection"}, {"enabled", enabled}});
}

void LocalFirebaseAnalytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void LocalFirebaseAnalytics::LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : parameters) params[p.Name] = p.ValueJson();
    nlohmann::json line{{"sink", "firebase"}, {"kind", "event"}, {"name", name}};
    // Converting to plain json sorts the keys, hence the separate order list: b=1, a=2 gives
    // params {"a":2,"b":1} and order ["b","a"]. A repeated name keeps its last value in params but
    // appears twice in order.
    line["params"] = nlohmann::json::parse(params.dump());
    // Keep the parameter order for readers of the journal.
    nlohmann::json order = nlohmann::json::array();
    for (const auto& p : parameters) order.push_back(p.Name);
    line["order"] = order;
    JournalWriter::Append("analytics.jsonl", std::move(line));
}

void LocalFirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    JournalWriter::Append("analytics.jsonl",
                          {{"sink", "firebase"}, {"kind", "user_property"}, {"name", name}, {"value", value}});
}

} // namespace sdk
