#pragma once

#include <string>
#include <vector>

// One catalogue shape: its id and its rowSize x columnSize grid, row-major,
// where a set entry is a tile and a clear one a hole.
class ShapeTemplate {
public:
    std::string id;
    int rowSize = 1;
    int columnSize = 1;
    std::vector<bool> tiles{true};
    bool isAdvanceShape = false;

    int Size() const { return rowSize * columnSize; }
    int TileCount() const;
    bool IsTile(int row, int column) const { return tiles[static_cast<size_t>(row * columnSize + column)]; }
};
