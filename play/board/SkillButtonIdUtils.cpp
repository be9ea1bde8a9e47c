/*
 * Maps a booster id to its display name and analytics id; BREAK reads "Hammer", and
 * BoostersBuilder lower-cases the name to pick the icon.
 */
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

std::string SkillButtonIdUtils::GetAnalyticsId(SkillButtonID id) { return std::string(SkillAnalyticsId(id)); }
