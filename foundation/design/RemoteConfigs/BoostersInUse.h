#pragma once

#include "foundation/SkillButtonID.h"

#include <map>
#include <vector>

namespace RemoteConfigs {

// The boosters the play screen offers, in order, and which retired booster
// each replacement stands in for.
struct BoostersInUse {
    std::vector<SkillButtonID> BoosterIdsInUse{SkillButtonID::UNDO, SkillButtonID::REROLL, SkillButtonID::ROTATE,
                                               SkillButtonID::BREAK};
    std::map<SkillButtonID, SkillButtonID> ReplacedBoosterIds;
};

} // namespace RemoteConfigs
