/*
 * Answers whether the starter pack offer is open by comparing its stored date texts with trusted
 * time; being activated also needs a start date.
 */
#include "foundation/userdata/StarterPackData.h"

#include "foundation/time/DateTimeManager.h"
#include "foundation/time/TimeUtils.h"

bool StarterPackData::IsExpired() const {
    if (ExpiredDate.empty()) return false;
    if (!DateTimeManager::IsUpToDate()) return true;
    // The comparison is strict, so the offer is still open at the exact expiry moment.
    return DateTimeManager::Now() > TimeUtils::ToDateTime(ExpiredDate);
}

bool StarterPackData::IsActivated() const { return !ActiveDate.empty() && !IsExpired(); }
