#pragma once

#include "play/shapes/ShapeBits.h"

#include <optional>
#include <utility>
#include <vector>

namespace playability {

// A board as the player sees it: side x side cells, true where something sits.
using Occupancy = std::vector<std::vector<bool>>;
// The offered shapes' tiles by slot, as offered; none for an empty slot.
using Offer = std::vector<std::optional<ShapeBits>>;

struct Placement {
    int Slot = -1;
    // (row, column) of every tile; row 0 is the top of the board.
    std::vector<std::pair<int, int>> Cells;
    // Rows and columns (and sub-grids, where they clear) the placement completes.
    int Lines = 0;
    // Sides of the placed tiles that touch a filled cell or the board's edge.
    int Contacts = 0;
    // Row of the lowest tile: larger sits lower on the board.
    int Depth = 0;
};

// The simple player of the playability runs. It never turns a shape and uses
// no booster: every offered shape, as offered, at every cell; the placement
// that completes the most lines, then the snuggest fit, then the lowest cells,
// then the first slot, then the first anchor in reading order.
class GreedyPlayer {
public:
    // `subGridSide` > 0 counts full sub-grids of that side as lines too.
    static std::vector<Placement> AllPlacements(const Occupancy& board, const Offer& slots, int subGridSide = 0);
    static std::optional<Placement> Choose(const Occupancy& board, const Offer& slots, int subGridSide = 0);
};

} // namespace playability
