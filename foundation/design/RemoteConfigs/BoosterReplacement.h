#pragma once

#include "foundation/ItemId.h"
#include "foundation/SkillButtonID.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace RemoteConfigs {

// The remote list of boosters in use, where an entry may retire another
// booster and stand in for it; and the rewrite of reward lists that follows.
class BoosterReplacement {
public:
    struct Plan {
        std::vector<SkillButtonID> InUse;
        // Retired booster and its replacement, in the order they were named; one per retired booster.
        std::vector<std::pair<SkillButtonID, SkillButtonID>> Pending;
        // Set when an entry that is a bare value ended the list; InUse and Pending hold what came before it.
        std::string Error;
    };

    // Nothing when the text is not a list. Logs entries whose id names no
    // booster and second replacements of the same booster.
    static std::optional<Plan> Read(const nlohmann::json& root);

    // Every booster line of a replaced booster becomes a line of its
    // replacement with the same amount; other lines are copied as they are.
    static std::vector<Design::Item> RewriteRewards(const std::vector<Design::Item>& rewards,
                                                    const std::map<SkillButtonID, SkillButtonID>& replaced);
};

} // namespace RemoteConfigs
