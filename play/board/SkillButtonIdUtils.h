#pragma once

#include "foundation/SkillButtonID.h"

#include <string>

// Booster names used by texts, analytics and sprite tags.
class SkillButtonIdUtils {
public:
    // "Undo", "Reroll", "Rotate", "Hammer", "Shake"; "Unknown" otherwise.
    static std::string GetSkillName(SkillButtonID id);
    // "booster_undo" and so on; "unknown_skill_id" otherwise.
    static std::string GetAnalyticsId(SkillButtonID id);
};
