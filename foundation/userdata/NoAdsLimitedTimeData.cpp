/*
 * Grants ad-free time and tells whether it still runs. AddLimitedTime extends ExpiredDate or,
 * without trusted time, adds to PendingSeconds. StartPendingTime later turns those seconds into an
 * expiry; AddLimitedTime and IsExpired both call it before they use the date.
 */
#include "foundation/userdata/NoAdsLimitedTimeData.h"

#include "engine/core/Log.h"
#include "foundation/time/DateTimeManager.h"
#include "foundation/time/TimeUtils.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {
// The grant runs on from its expiry while that is still ahead, else from now.
DateTime ExtensionStart(const std::string& expiredDate) {
    const DateTime now = DateTimeManager::Now();
    // With now at 12:00, an expiry of 13:00 gives 13:00 and one of 11:00 gives 12:00, so a lapsed
    // gap does not use up new time.
    return expiredDate.empty() ? now : std::max(now, TimeUtils::ToDateTime(expiredDate));
}
} // namespace

void NoAdsLimitedTimeData::AddLimitedTime(int64_t totalSeconds) {
    if (totalSeconds <= 0) return;
    if (!DateTimeManager::IsUpToDate()) {
        int64_t sum = 0;
        // A negative stored value counts as 0, and a sum too large for 64 bits stays at the
        // maximum.
        if (__builtin_add_overflow(std::max<int64_t>(PendingSeconds, 0), totalSeconds, &sum))
            sum = std::numeric_limits<int64_t>::max();
        PendingSeconds = sum;
        engine::Log::Info("[NoAdsLimitedTimeData] AddLimitedTime: trusted time is not known yet, " +
                          std::to_string(totalSeconds) + " s kept until it is");
        return;
    }
    // The waiting seconds go in first so that both grants add up: 60 pending and 30 new, with no
    // earlier expiry, end 90 s from now.
    StartPendingTime();
    ExpiredDate = TimeUtils::ToTicksAsString(ExtensionStart(ExpiredDate).AddSeconds(totalSeconds));
}

// Needs trusted time, which both callers check first.
void NoAdsLimitedTimeData::StartPendingTime() const {
    if (PendingSeconds <= 0) {
        PendingSeconds = 0;
        return;
    }
    ExpiredDate = TimeUtils::ToTicksAsString(ExtensionStart(ExpiredDate).AddSeconds(PendingSeconds));
    // Without this the next read would add the same seconds again.
    PendingSeconds = 0;
}

bool NoAdsLimitedTimeData::IsExpired() const {
    if (!DateTimeManager::IsUpToDate()) return true;
    StartPendingTime();
    if (ExpiredDate.empty()) return true;
    return DateTimeManager::Now() > TimeUtils::ToDateTime(ExpiredDate);
}

bool NoAdsLimitedTimeData::IsActivated() const { return DateTimeManager::IsUpToDate() && !IsExpired(); }
