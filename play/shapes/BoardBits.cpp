/*
 * Keeps the free cells as bits and precomputes, for each box size, the anchors that keep the box
 * on the board.
 */
#include "play/shapes/BoardBits.h"

void BoardBits::Resize(int value) {
    side = value;
    free = 0;
    for (auto& row : inBoard)
        for (Word& mask : row) mask = 0;
    if (!Supported()) return;
    for (int rows = 1; rows <= side; ++rows) {
        for (int columns = 1; columns <= side; ++columns) {
            // On side 9 a 2 x 3 box can start in rows 0 to 7 and columns 0 to 6, which sets 56
            // bits.
            Word mask = 0;
            for (int r = 0; r + rows <= side; ++r)
                for (int c = 0; c + columns <= side; ++c) mask |= Word{1} << (r * side + c);
            inBoard[rows - 1][columns - 1] = mask;
        }
    }
}

void BoardBits::SetFree(int row, int column, bool isFree) {
    if (!Supported() || row < 0 || column < 0 || row >= side || column >= side) return;
    // Word{1} makes the shift 128 bits wide, as side 11 reaches bit 120. On side 9, cell (2, 4) is
    // bit 22.
    const Word bit = Word{1} << (row * side + column);
    free = isFree ? (free | bit) : (free & ~bit);
}

bool BoardBits::IsFree(int row, int column) const {
    if (!Supported() || row < 0 || column < 0 || row >= side || column >= side) return false;
    return ((free >> (row * side + column)) & 1) != 0;
}

BoardBits::Word BoardBits::AnchorsFor(int rows, int columns) const {
    if (rows < 1 || columns < 1 || rows > side || columns > side) return 0;
    return inBoard[rows - 1][columns - 1];
}
