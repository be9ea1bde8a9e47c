/*
 * Finds every spot where an offered shape fits on the board and picks the best by a fixed ranking.
 * AllPlacements builds one Counts from the board, tries each slot's shape at each cell as anchor,
 * and scores the fits through that Counts. Choose then makes a single pass over the resulting
 * list. Nothing is kept between calls, so the same board and offer give the same choice.
 */
#include "GreedyPlayer.h"

#include <algorithm>
#include <tuple>

namespace playability {

namespace {

// The board flattened, with the filled count of every row, column and sub-grid,
// so a candidate is scored by looking at its own tiles only.
class Counts {
public:
    Counts(const Occupancy& board, int subGridSide)
        : side(static_cast<int>(board.size())), subGrid(subGridSide > 0 && side % subGridSide == 0 ? subGridSide : 0),
          filled(static_cast<size_t>(side * side)), rows(static_cast<size_t>(side)), columns(static_cast<size_t>(side)),
          grids(subGrid > 0 ? static_cast<size_t>((side / subGrid) * (side / subGrid)) : 0) {
        for (int r = 0; r < side; ++r)
            for (int c = 0; c < side; ++c) {
                if (!board[static_cast<size_t>(r)][static_cast<size_t>(c)]) continue;
                filled[static_cast<size_t>(r * side + c)] = 1;
                ++rows[static_cast<size_t>(r)];
                ++columns[static_cast<size_t>(c)];
                if (subGrid > 0) ++grids[static_cast<size_t>(GridOf(r, c))];
            }
    }

    int Side() const { return side; }
    bool Filled(int r, int c) const { return filled[static_cast<size_t>(r * side + c)] != 0; }

    // Only lines that hold a placed tile can be completed by it; the placed
    // cells are free, so a line completes when its filled cells and its new
    // tiles add up to the whole line.
    int CompletedLines(const std::vector<std::pair<int, int>>& cells) const {
        // Counts how many of the candidate's own tiles fall in each line, leaving the shared
        // counts untouched, so one Counts serves all candidates.
        std::vector<int> newInRow(static_cast<size_t>(side)), newInColumn(static_cast<size_t>(side)),
            newInGrid(grids.size());
        for (auto [r, c] : cells) {
            ++newInRow[static_cast<size_t>(r)];
            ++newInColumn[static_cast<size_t>(c)];
            if (subGrid > 0) ++newInGrid[static_cast<size_t>(GridOf(r, c))];
        }
        int lines = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            // The test for new tiles keeps out lines that were already full before this placement.
            // With side 9, a row holding 6 filled cells completes when 3 new tiles land in it.
            lines += newInRow[i] > 0 && rows[i] + newInRow[i] == side ? 1 : 0;
            lines += newInColumn[i] > 0 && columns[i] + newInColumn[i] == side ? 1 : 0;
        }
        for (size_t i = 0; i < grids.size(); ++i)
            lines += newInGrid[i] > 0 && grids[i] + newInGrid[i] == subGrid * subGrid ? 1 : 0;
        return lines;
    }

    // Counts tile sides, not distinct neighbours: a filled cell touched by two tiles counts twice,
    // and a single tile in the corner of an empty board scores 2.
    int Contacts(const std::vector<std::pair<int, int>>& cells) const {
        auto own = [&](int r, int c) {
            return std::find(cells.begin(), cells.end(), std::pair{r, c}) != cells.end();
        };
        int contacts = 0;
        for (auto [r, c] : cells)
            for (auto [dr, dc] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
                const int nr = r + dr, nc = c + dc;
                if (nr < 0 || nc < 0 || nr >= side || nc >= side || (Filled(nr, nc) && !own(nr, nc))) ++contacts;
            }
        return contacts;
    }

private:
    // Numbers sub-grids row by row from the top left; with side 9 and subGrid 3, cell (4, 7) gives
    // 1 * 3 + 2 = 5. Needs subGrid above 0, as it divides by it.
    int GridOf(int r, int c) const { return (r / subGrid) * (side / subGrid) + c / subGrid; }

    int side;
    int subGrid;
    std::vector<char> filled;
    std::vector<int> rows, columns, grids;
};

} // namespace

std::vector<Placement> GreedyPlayer::AllPlacements(const Occupancy& board, const Offer& slots, int subGridSide) {
    const Counts counts(board, subGridSide);
    const int side = counts.Side();
    std::vector<Placement> placements;
    for (int slot = 0; slot < static_cast<int>(slots.size()); ++slot) {
        const std::optional<ShapeBits>& shape = slots[static_cast<size_t>(slot)];
        if (!shape || shape->Tiles().empty()) continue;
        for (int r = 0; r < side; ++r)
            for (int c = 0; c < side; ++c) {
                Placement placement{slot, {}, 0, 0, 0};
                bool fits = true;
                for (auto [dr, dc] : shape->Tiles()) {
                    const int tr = r + dr, tc = c + dc;
                    // The bounds tests must come before Filled, which indexes without checking.
                    // Only the upper bounds are tested, so tile offsets must not be negative.
                    if (tr >= side || tc >= side || counts.Filled(tr, tc)) {
                        fits = false;
                        break;
                    }
                    placement.Cells.emplace_back(tr, tc);
                    placement.Depth = std::max(placement.Depth, tr);
                }
                if (!fits) continue;
                placement.Lines = counts.CompletedLines(placement.Cells);
                placement.Contacts = counts.Contacts(placement.Cells);
                placements.push_back(std::move(placement));
            }
    }
    return placements;
}

std::optional<Placement> GreedyPlayer::Choose(const Occupancy& board, const Offer& slots, int subGridSide) {
    std::optional<Placement> best;
    // Placements come slot by slot in reading order, so keeping the first of
    // equals leaves the earlier slot and anchor.
    for (Placement& candidate : AllPlacements(board, slots, subGridSide)) {
        // Tuples compare left to right, so (1, 2, 8) beats (0, 9, 8): contacts matter only when
        // lines tie, and depth only when both do.
        if (best && std::tie(candidate.Lines, candidate.Contacts, candidate.Depth) <=
                        std::tie(best->Lines, best->Contacts, best->Depth))
            continue;
        best = std::move(candidate);
    }
    return best;
}

} // namespace playability
