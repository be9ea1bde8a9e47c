/*
 * Writes tracker calls as lines of a shared journal, through one helper that tags them with their
 * sink. Lines are appended without checking readiness; initialising writes its line at once and
 * sets the ready flag later through the scheduler.
 */
#include "sdk/analytics/LocalByteBrew.h"

#include "sdk/core/JournalWriter.h"
#include "sdk/core/SdkScheduler.h"

namespace sdk {
namespace {
// Takes the line by value so it can add the tag and then move the result into the journal.
void Write(nlohmann::json line) {
    line["sink"] = "bytebrew";
    JournalWriter::Append("analytics.jsonl", std::move(line));
}
} // namespace

void LocalByteBrew::InitializeByteBrew() {
    Write({{"kind", "initialize"}});
    // Weak, so the pending answer does not keep the flag alive: if the object is destroyed first,
    // the lock fails and nothing is set.
    std::weak_ptr<std::atomic<bool>> flag = readyFlag;
    SdkScheduler::Soon([flag] {
        if (auto ready = flag.lock()) *ready = true;
    });
}

void LocalByteBrew::NewCustomEvent(const std::string& eventName) {
    Write({{"kind", "custom_event"}, {"name", eventName}});
}

void LocalByteBrew::NewCustomEvent(const std::string& eventName, const std::string& value) {
    Write({{"kind", "custom_event"}, {"name", eventName}, {"value", value}});
}

void LocalByteBrew::SetCustomUserDataAttribute(const std::string& key, const std::string& value) {
    Write({{"kind", "user_attribute"}, {"name", key}, {"value", value}});
}

void LocalByteBrew::TrackInAppPurchaseEvent(const std::string& store, const std::string& currency, float amount,
                                            const std::string& itemId, const std::string& category) {
    Write({{"kind", "purchase"},
           {"store", store},
           {"currency", currency},
           {"amount", amount},
           {"item_id", itemId},
           {"category", category}});
}

} // namespace sdk
