#pragma once

#include "foundation/SkillButtonID.h"

#include <cstdint>

// The stock of one booster.
struct BoosterItem {
    SkillButtonID Id = SkillButtonID::UNDO;
    int32_t Amount = 0;
};
