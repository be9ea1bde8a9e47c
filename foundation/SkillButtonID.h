#pragma once

#include "foundation/utils/EnumNames.h"

#include <cstdint>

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
