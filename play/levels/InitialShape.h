#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace LevelDesign {

// A starting board of the catalogue; one of the three kinds below.
class InitialShape {
public:
    virtual ~InitialShape() = default;
    std::string Id;
};

// A random board: between MinCount and MaxCount plain blocks, from difficulty step Difficulty on.
class InitialShapeRandom : public InitialShape {
public:
    int32_t MinCount = 0;
    int32_t MaxCount = 0;
    int32_t Difficulty = 0;
};

struct InitialBlock {
    int32_t Col = 0;
    int32_t Row = 0;
    int32_t ColorId = 0;
};

// A designed board, cell by cell.
class InitialShapePredefined : public InitialShape {
public:
    std::vector<InitialBlock> Blocks;
};

// One of several designed boards, chosen at random; no ids means any designed board.
class InitialShapeRandomShape : public InitialShape {
public:
    std::vector<std::string> ShapeIds;
};

} // namespace LevelDesign
