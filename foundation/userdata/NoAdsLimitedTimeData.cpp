#include "foundation/userdata/NoAdsLimitedTimeData.h"

#include "foundation/time/DateTimeManager.h"
#include "foundation/time/TimeUtils.h"

#include <algorithm>

void NoAdsLimitedTimeData::AddLimitedTime(int64_t totalSeconds) {
    const DateTime now = DateTimeManager::Now();
    const DateTime from = ExpiredDate.empty() ? now : std::max(now, TimeUtils::ToDateTime(ExpiredDate));
    ExpiredDate = TimeUtils::ToTicksAsString(from.AddSeconds(totalSeconds));
}

bool NoAdsLimitedTimeData::IsExpired() const {
    if (ExpiredDate.empty()) return true;
    return DateTimeManager::Now() > TimeUtils::ToDateTime(ExpiredDate);
}

bool NoAdsLimitedTimeData::IsActivated() const { return DateTimeManager::IsUpToDate() && !IsExpired(); }
