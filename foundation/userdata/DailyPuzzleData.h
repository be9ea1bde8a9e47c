#pragma once

#include "foundation/SkillButtonID.h"

#include <cstdint>
#include <string>

// The day's puzzle, kept in the player record. The daily puzzle's manager
// owns it and names it as its nested DailyPuzzleData.
struct DailyPuzzleData {
    // Tick-count text of the local midnight of the puzzle's day.
    std::string CreateTime;
    bool IsCompleted = false;
    int32_t RandomLevel = 0;
    SkillButtonID Reward = SkillButtonID::UNDO;
};
