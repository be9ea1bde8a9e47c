#pragma once

#include <cstdint>

// Time-limit options of a board mode; carried, no play behaviour.
class TimeModeSettings {
public:
    int32_t initialTime = 60;
    int32_t addSecondsOnLineBreak = 10;
};
