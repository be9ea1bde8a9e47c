/*
 * Groups the starting boards by kind in separate typed lists, so entries are stored by value
 * without slicing.
 */
#pragma once

#include "play/levels/InitialShape.h"

#include <vector>

namespace LevelDesign {

struct InitialShapesConfig {
    std::vector<InitialShapeRandom> InitialShapesRandom;
    std::vector<InitialShapePredefined> InitialShapesPredefined;
    std::vector<InitialShapeRandomShape> InitialShapesRandomShape;
};

} // namespace LevelDesign
