#pragma once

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
