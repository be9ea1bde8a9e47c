/*
 * Writes a subscription entry to the log for debugging, one field per line, with date texts made
 * readable.
 */
#include "foundation/userdata/SubscriptionUserData.h"

#include "engine/core/Log.h"
#include "foundation/time/TimeUtils.h"

namespace {
// An empty text is not converted, so a date that was not set shows as "(none)" and cannot be
// mistaken for a real one.
std::string DateText(const std::string& date) { return date.empty() ? "(none)" : TimeUtils::ToDateTime(date).ToString(); }
} // namespace

void SubscriptionUserData::PrintDebug(std::string_view prefix) const {
    // Copied into a string because a string_view cannot be joined with + here.
    const std::string lead(prefix);
    engine::Log::Info(lead + "SubscriptionId: " + SubscriptionId);
    engine::Log::Info(lead + "ActiveDate: " + DateText(ActiveDate));
    engine::Log::Info(lead + "ExpiredDate: " + DateText(ExpiredDate));
    engine::Log::Info(lead + "LastTimeReward: " + DateText(LastTimeReward));
    engine::Log::Info(lead + "Receipt: " +
                      (Receipt.empty() ? std::string("(none)") : "(" + std::to_string(Receipt.size()) + " characters)"));
    engine::Log::Info(lead + "IsActivated: " + (IsActivated ? "true" : "false"));
}
