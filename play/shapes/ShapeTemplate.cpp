/*
 * Counts set entries only: a 2x2 grid with one hole gives 3, while Size gives 4.
 */
#include "play/shapes/ShapeTemplate.h"

#include <algorithm>

int ShapeTemplate::TileCount() const { return static_cast<int>(std::count(tiles.begin(), tiles.end(), true)); }
