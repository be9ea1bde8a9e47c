/*
 * Decides from the request's "level" value whether a popup may open: first against the listed
 * placements, then by a repeating step counted from the last of them.
 */
#include "offers/package/Flow/LevelCondition.h"

#include <algorithm>

namespace Pemrak::ExternalOffers::Flow {

bool LevelCondition::IsOpen(const OfferConditionContext& context) const {
    int32_t level = 0;
    if (!context.TryGetInt("level", level)) return false;
    const std::vector<int32_t>& placements = context.Config.LevelPlacements;
    // Steps below 2 become 1, which opens at every level and keeps the modulo away from zero.
    const int64_t every = context.Config.RepeatEveryNLevels < 2 ? 1 : context.Config.RepeatEveryNLevels;
    // 64-bit arithmetic: the difference of two 32-bit levels may not fit 32 bits.
    if (placements.empty()) return int64_t(level) % every == 0;
    if (std::find(placements.begin(), placements.end(), level) != placements.end()) return true;
    // back() is taken as the last placement without sorting. With placements 3 and 7 and a step of
    // 5, levels 3, 7, 12 and 17 open; level 5 does not, because 7 is still ahead.
    const int64_t last = placements.back();
    if (last >= level) return false;
    return (int64_t(level) - last) % every == 0;
}

} // namespace Pemrak::ExternalOffers::Flow
