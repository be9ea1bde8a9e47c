#pragma once

#include "play/shapes/BoardBits.h"

#include <utility>
#include <vector>

// A shape's tiles as (row, column) offsets from the top-left of their bounding
// box, in one orientation.
class ShapeBits {
public:
    using Offset = std::pair<int, int>;

    ShapeBits() = default;
    explicit ShapeBits(std::vector<Offset> tiles);
    // The tiles of a template in the orientation of a shape turned by `quarterTurns`.
    static ShapeBits FromTemplate(const class ShapeTemplate& shape, int quarterTurns = 0);
    // The quarter-turn nearest to a z rotation in degrees, in 0..3.
    static int QuarterTurnsOf(float zDegrees);

    // Turned by quarter-turns counter-clockwise (positive z), as the shape's
    // transform turns it on the y-up screen.
    ShapeBits Turned(int quarterTurns) const;
    const std::vector<Offset>& Tiles() const { return tiles; }

    // The cells where the top-left of the bounding box can go with every tile free.
    BoardBits::Word Anchors(const BoardBits& board) const;
    bool FitsAnywhere(const BoardBits& board) const { return Anchors(board) != 0; }
    // Every cell, every tile, one at a time: the reference the bit test must equal.
    bool NaiveFitsAnywhere(const BoardBits& board) const;

private:
    std::vector<Offset> tiles;
    int rows = 0;
    int columns = 0;
};
