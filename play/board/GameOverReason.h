#pragma once

#include <cstdint>

// Why the rescue path of a run started.
enum class GameOverReason : int32_t {
    GRID_FILLED = 0,
    TIME_OVER = 1,
    BOMB_EXPLODED = 2,
};
