#pragma once

#include "foundation/BlockID.h"
#include "play/levels/InitialShape.h"
#include "play/levels/PuzzleData.h"

#include <string>
#include <utility>
#include <vector>

// Plans a fresh puzzle board: the hives, the starting board and the random
// fill of goal cells and plain blocks, as cell numbers row x side + column.
// Plain rules, so the plan can be checked without a scene.
class PuzzleBoardBuilder {
public:
    struct Placement {
        int Cell = 0;
        BlockID Id = BlockID::Empty;
        // Hit points of a remove-block cell, moves of a time bomb; 0 otherwise.
        int Hp = 0;
        std::string SpriteTag;
    };
    struct Hive {
        std::string Id;
        // Top-left, top-right, bottom-left, bottom-right.
        std::vector<int> Cells;
    };
    struct Plan {
        // Only hives that found room; a hive without cells is not made.
        std::vector<Hive> Hives;
        std::vector<Placement> Placements;
    };

    // `initialShape` is the starting board the puzzle asks for (null: none).
    static Plan Build(int side, const LevelDesign::PuzzleData& puzzle, const LevelDesign::InitialShape* initialShape);

};
