#pragma once

#include "play/shapes/ShapeInfo.h"

#include <vector>

// The offered row of a saved running game, as far as the row needs it.
class SavedShapeRow {
public:
    std::vector<ShapeInfo> currentShapesInfo;
    int totalShapesPlaced = 0;
};
