#pragma once

#include "play/shapes/BlastModeSettings.h"
#include "play/shapes/TimeModeSettings.h"

#include <cstdint>

// Board side choice of a mode record; any other value reads as 9 cells.
enum BoardSize : int32_t {
    BoardSize_6X6 = 0,
    BoardSize_8X8 = 1,
    BoardSize_9X9 = 2,
    BoardSize_12X12 = 3,
};

// The values of one board mode: board size and layout, and how the offered
// shapes behave. Play always runs with the 9x9 record.
class GameModeSettings {
public:
    bool modeEnabled = true;
    int32_t boardSize = BoardSize_9X9;
    // 0 gives sub-grids of 3, 1 of 4, anything else of 9.
    int32_t subGridSize = 0;
    // Canvas units: one cell and one shape tile.
    float blockSize = 104.f;
    float subGridSpace = 8.f;
    float boardGridThickness = 24.f;
    float blockSpace = 4.f;
    bool standardShapeAllowed = true;
    bool advancedShapeAllowed = false;
    bool allowRotation = false;
    bool alwaysKeepFilled = false;
    float shapeInactiveSize = 0.5f;
    // World units a dragged shape rides above the pointer.
    float shapeDragPositionOffset = 1.0f;
    bool addTimeLimits = false;
    bool addBombs = false;
    TimeModeSettings timeSettings;
    BlastModeSettings blastSettings;
    bool allowRescueGame = true;
    bool saveProgress = true;
};
