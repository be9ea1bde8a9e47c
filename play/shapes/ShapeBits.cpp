/*
 * Turns a catalogue grid into tile offsets and tests where they fit on a board. Construction
 * shifts the offsets to start at (0, 0) and measures their box, so a turned copy goes through the
 * constructor again. The fit test then slides the whole board word once per tile instead of
 * visiting cells.
 */
#include "play/shapes/ShapeBits.h"

#include "play/shapes/ShapeTemplate.h"

#include <algorithm>
#include <climits>
#include <cmath>

ShapeBits::ShapeBits(std::vector<Offset> offsets) : tiles(std::move(offsets)) {
    if (tiles.empty()) return;
    int minRow = INT_MAX, minColumn = INT_MAX, maxRow = INT_MIN, maxColumn = INT_MIN;
    for (const auto& [r, c] : tiles) {
        minRow = std::min(minRow, r);
        minColumn = std::min(minColumn, c);
        maxRow = std::max(maxRow, r);
        maxColumn = std::max(maxColumn, c);
    }
    // Offsets (-2, 0) and (0, 0) become (0, 0) and (2, 0), giving 3 rows and 1 column.
    for (auto& [r, c] : tiles) {
        r -= minRow;
        c -= minColumn;
    }
    rows = maxRow - minRow + 1;
    columns = maxColumn - minColumn + 1;
}

ShapeBits ShapeBits::FromTemplate(const ShapeTemplate& shape, int quarterTurns) {
    std::vector<Offset> offsets;
    for (int r = 0; r < shape.rowSize; ++r)
        for (int c = 0; c < shape.columnSize; ++c)
            if (shape.IsTile(r, c)) offsets.emplace_back(r, c);
    return ShapeBits(std::move(offsets)).Turned(quarterTurns);
}

int ShapeBits::QuarterTurnsOf(float zDegrees) {
    const int turns = static_cast<int>(std::lround(zDegrees / 90.0f));
    // The remainder of a negative number is negative in C++, hence the added 4: -90 degrees gives
    // -1, then 3.
    return ((turns % 4) + 4) % 4;
}

ShapeBits ShapeBits::Turned(int quarterTurns) const {
    std::vector<Offset> turned = tiles;
    const int turns = ((quarterTurns % 4) + 4) % 4;
    // Rows grow downwards on a y-up screen, so a counter-clockwise turn takes (r, c) to (-c, r).
    for (int i = 0; i < turns; ++i)
        for (auto& [r, c] : turned) {
            // The old column is needed for the new row, so it is read before c is overwritten. A
            // flat row of three ends at rows 0, -1 and -2; the constructor lifts it back to 0..2.
            const int row = -c;
            c = r;
            r = row;
        }
    return ShapeBits(std::move(turned));
}

BoardBits::Word ShapeBits::Anchors(const BoardBits& board) const {
    if (tiles.empty() || !board.Supported()) return 0;
    const int side = board.Side();
    BoardBits::Word anchors = board.AnchorsFor(rows, columns);
    const BoardBits::Word free = board.Free();
    for (const auto& [r, c] : tiles) {
        // Moves each tile's cell onto its anchor's bit: with side 9, tile (1, 2) shifts by 11. An
        // anchor survives only if every tile finds a free cell.
        anchors &= free >> (r * side + c);
        if (anchors == 0) break;
    }
    return anchors;
}

bool ShapeBits::NaiveFitsAnywhere(const BoardBits& board) const {
    if (tiles.empty()) return false;
    const int side = board.Side();
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            bool fits = true;
            for (const auto& [r, c] : tiles) {
                // Anchors near the edge reach past the board here, so this relies on IsFree
                // refusing such cells.
                if (!board.IsFree(row + r, column + c)) {
                    fits = false;
                    break;
                }
            }
            if (fits) return true;
        }
    }
    return false;
}
