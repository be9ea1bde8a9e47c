#pragma once

#include "foundation/GameMode.h"

#include <cstdint>

// Finished games of one mode.
struct Playtimes {
    GameMode Mode = GameMode::Tutorial;
    int32_t Times = 0;
};
