#pragma once

#include "foundation/utils/EnumNames.h"

#include <cstdint>

// The modes a run is played in. Stored as numbers in preferences and the player
// record and as names in preference keys, so neither may change.
enum class GameMode : int32_t {
    Tutorial = 0,
    Mode9x9Normal = 1,
    Mode9X9LevelBase = 2,
    DailyPuzzle = 3,
};

template <>
struct EnumNames<GameMode> {
    static constexpr std::array<std::pair<GameMode, std::string_view>, 4> Entries{{
        {GameMode::Tutorial, "Tutorial"},
        {GameMode::Mode9x9Normal, "Mode9x9Normal"},
        {GameMode::Mode9X9LevelBase, "Mode9X9LevelBase"},
        {GameMode::DailyPuzzle, "DailyPuzzle"},
    }};
};
