/*
 * Turns game analytics calls into JSON lines in analytics.jsonl. Each call builds an object with a
 * "kind" and passes it to Write, which adds the sink name and appends it. Events are written
 * whether or not Initialize has run, since the flag it sets is read only by IsInitialized.
 */
#include "sdk/analytics/LocalGameAnalytics.h"

#include "sdk/core/JournalWriter.h"

namespace sdk {
namespace {
void Write(nlohmann::json line) {
    line["sink"] = "gameanalytics";
    JournalWriter::Append("analytics.jsonl", std::move(line));
}
} // namespace

void LocalGameAnalytics::SubscribeToAdImpressions() { Write({{"kind", "subscribe_ad_impressions"}}); }

void LocalGameAnalytics::Initialize() {
    initialized = true;
    Write({{"kind", "initialize"}});
}

void LocalGameAnalytics::NewDesignEvent(const std::string& eventId) {
    Write({{"kind", "design_event"}, {"name", eventId}});
}

void LocalGameAnalytics::NewDesignEvent(const std::string& eventId, const nlohmann::ordered_json& customFields) {
    // ordered_json and json are different types, so the fields are converted through text. The
    // copy sorts its keys, and the caller's order is lost.
    Write({{"kind", "design_event"}, {"name", eventId}, {"fields", nlohmann::json::parse(customFields.dump())}});
}

void LocalGameAnalytics::NewDesignEvent(const std::string& eventId, double value,
                                        const nlohmann::ordered_json& customFields) {
    Write({{"kind", "design_event"},
           {"name", eventId},
           {"value", value},
           {"fields", nlohmann::json::parse(customFields.dump())}});
}

} // namespace sdk
