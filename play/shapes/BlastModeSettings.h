#pragma once

#include <cstdint>

// Bomb-mode options of a board mode; carried, no play behaviour.
class BlastModeSettings {
public:
    int32_t blastModeCounter = 9;
    int32_t addBombAfterMoves = 5;
};
