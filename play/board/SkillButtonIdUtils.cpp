#include "play/board/SkillButtonIdUtils.h"

std::string SkillButtonIdUtils::GetSkillName(SkillButtonID id) {
    switch (id) {
    case SkillButtonID::UNDO: return "Undo";
    case SkillButtonID::REROLL: return "Reroll";
    case SkillButtonID::ROTATE: return "Rotate";
    case SkillButtonID::BREAK: return "Hammer";
    case SkillButtonID::SHAKE: return "Shake";
    }
    return "Unknown";
}

std::string SkillButtonIdUtils::GetAnalyticsId(SkillButtonID id) {
    switch (id) {
    case SkillButtonID::UNDO: return "booster_undo";
    case SkillButtonID::REROLL: return "booster_reroll";
    case SkillButtonID::ROTATE: return "booster_rotate";
    case SkillButtonID::BREAK: return "booster_hammer";
    case SkillButtonID::SHAKE: return "booster_shake";
    }
    return "unknown_skill_id";
}
