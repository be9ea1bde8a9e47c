/*
 * Refills an item from elapsed time, with the interval, the amount per step and the threshold
 * taken from the design data. UpdateItemAmount turns the time since LastRestoreTime into whole
 * steps, adds their gain to Amount and moves LastRestoreTime on. Without trusted time or a usable
 * rule it returns false and leaves Amount alone.
 */
#include "foundation/userdata/RestorableItemData.h"

#include "engine/core/Log.h"
#include "foundation/design/DesignData.h"
#include "foundation/time/DateTimeManager.h"
#include "foundation/time/TimeUtils.h"
#include "foundation/utils/EnumText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace UserDataPack::Structures {

namespace {
// Null also when there is no design data or no table in it; the caller treats that like a missing
// rule.
const Design::Structures::RestorableItem* RuleFor(Design::ItemId id) {
    const Design::DesignData* design = Design::DesignData::Instance();
    if (design == nullptr || !design->RestorableItems) return nullptr;
    return design->RestorableItems->Get(id);
}
} // namespace

bool RestorableItemData::UpdateItemAmount() {
    if (!DateTimeManager::IsUpToDate()) return false;
    const DateTime now = DateTimeManager::Now();
    // The first check only starts the clock, so nothing is earned before a full interval has
    // passed.
    if (LastRestoreTime.empty()) LastRestoreTime = TimeUtils::ToTicksAsString(now);

    const Design::Structures::RestorableItem* rule = RuleFor(ItemId);
    // Refusing an interval of 0 or less also protects the division further down.
    if (rule == nullptr || rule->RestoreTimeInSeconds <= 0) {
        engine::Log::Error("Restorable item design not found for " + EnumText::Name(ItemId));
        return false;
    }
    if (Amount >= rule->StopRestoreThreshold) return false;

    const double elapsed = (now - TimeUtils::ToDateTime(LastRestoreTime)).TotalSeconds();
    // A negative elapsed time, from a LastRestoreTime ahead of now, ends here too.
    if (elapsed < rule->RestoreTimeInSeconds) return false;

    // In 64 bits and saturating: a refill time far in the past (an unreadable
    // date reads as year 1) must fill up to the threshold, not wrap.
    const int64_t steps = static_cast<int64_t>(std::floor(elapsed)) / rule->RestoreTimeInSeconds;
    int64_t gained = 0;
    if (__builtin_mul_overflow(steps, static_cast<int64_t>(rule->RestoreAmount), &gained))
        gained = rule->RestoreAmount > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    int64_t total = 0;
    if (__builtin_add_overflow(static_cast<int64_t>(Amount), gained, &total))
        total = gained > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    total = std::min<int64_t>(total, rule->StopRestoreThreshold);
    Amount = static_cast<int32_t>(std::max<int64_t>(total, std::numeric_limits<int32_t>::min()));

    // With 600 s per step, 1 per step, a threshold of 5, Amount 3 and 1500 s elapsed, 2 steps give
    // 5 and 300 s carry over, so LastRestoreTime becomes 300 s before now.
    const double carried = elapsed - static_cast<double>(steps) * rule->RestoreTimeInSeconds;
    LastRestoreTime = TimeUtils::ToTicksAsString(now.AddSeconds(-carried));
    return true;
}

} // namespace UserDataPack::Structures
