#pragma once

#include "foundation/utils/EnumNames.h"

#include <cstdint>
#include <string_view>

// The booster buttons of the play screen; the names are stored as text in
// design data and remote values ("UNDO", "REROLL", ...).
enum class SkillButtonID : int32_t {
    UNDO = 0,
    REROLL = 1,
    ROTATE = 2,
    BREAK = 3,
    SHAKE = 4,
};

template <>
struct EnumNames<SkillButtonID> {
    static constexpr std::array<std::pair<SkillButtonID, std::string_view>, 5> Entries{{
        {SkillButtonID::UNDO, "UNDO"},
        {SkillButtonID::REROLL, "REROLL"},
        {SkillButtonID::ROTATE, "ROTATE"},
        {SkillButtonID::BREAK, "BREAK"},
        {SkillButtonID::SHAKE, "SHAKE"},
    }};
};

// The analytics name of a booster; the hammer is the break booster.
constexpr std::string_view SkillAnalyticsId(SkillButtonID id) {
    switch (id) {
    case SkillButtonID::UNDO: return "booster_undo";
    case SkillButtonID::REROLL: return "booster_reroll";
    case SkillButtonID::ROTATE: return "booster_rotate";
    case SkillButtonID::BREAK: return "booster_hammer";
    case SkillButtonID::SHAKE: return "booster_shake";
    }
    return "unknown_skill_id";
}
