/*
 * Finds the cell under a world point without testing the whole board. The constructor derives a
 * world-to-grid transform from three corner cells; a lookup uses it to guess a row and column,
 * then lets the colliders of that cell and its neighbours decide. If no usable transform can be
 * built, lookups test the cells one after another.
 */
#include "play/board/CellLocator.h"

#include "engine/input/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "play/board/Block.h"

#include <cmath>

CellLocator::CellLocator(const std::vector<BlockList>& rows) : rows(rows) {
    const size_t side = rows.size();
    if (side < 2 || rows.front().size() < 2) return;
    for (const BlockList& row : rows)
        if (row.size() != rows.front().size()) return;
    const size_t columns = rows.front().size();
    origin = rows.front().front()->WorldPosition().XY();
    const engine::Vector2 lastColumn = rows.front().back()->WorldPosition().XY();
    const engine::Vector2 lastRow = rows.back().front()->WorldPosition().XY();
    // An average step that spreads the sub-grid gaps. Nine cells with step 11 and two extra gaps
    // of 2 span 92, so the step is 11.5; column 3 lies at 35, and 35 / 11.5 = 3.04 still rounds to
    // 3.
    const engine::Vector2 columnStep = (lastColumn - origin) / static_cast<float>(columns - 1);
    const engine::Vector2 rowStep = (lastRow - origin) / static_cast<float>(side - 1);
    const engine::Matrix2D toWorld{columnStep.x, columnStep.y, rowStep.x, rowStep.y, 0, 0};
    // Steps that are zero or parallel cannot be inverted, so the locator stays in its scanning
    // mode.
    if (std::fabs(toWorld.Determinant()) < 1e-6f) return;
    toGrid = toWorld.Inverse();
    regular = true;
}

bool CellLocator::Hits(const Block& cell, engine::Vector2 worldPoint) {
    const engine::BoxCollider2D* collider = cell.thisCollider.Get();
    return collider != nullptr && collider->IsActiveAndEnabled() && !collider->IsDestroying() &&
           !collider->GetGameObject().IsDestroying() && collider->OverlapPoint(worldPoint);
}

Block* CellLocator::Find(engine::Vector2 worldPoint) const {
    if (!regular) {
        for (const BlockList& row : rows)
            for (Block* cell : row)
                if (Hits(*cell, worldPoint)) return cell;
        return nullptr;
    }
    const engine::Vector2 at = toGrid.ApplyVector(worldPoint - origin);
    const int column = static_cast<int>(std::lround(at.x));
    const int row = static_cast<int>(std::lround(at.y));
    const int side = static_cast<int>(rows.size());
    const int columns = static_cast<int>(rows.front().size());
    // Nearest first; the gaps between sub-grids move a cell by a fraction of a step at most.
    constexpr int Around[9][2] = {{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    for (const auto& step : Around) {
        const int r = row + step[0], c = column + step[1];
        // The guess itself may lie off the board while a neighbour is on it, so the search goes
        // on.
        if (r < 0 || c < 0 || r >= side || c >= columns) continue;
        Block* cell = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
        if (cell != nullptr && Hits(*cell, worldPoint)) return cell;
    }
    return nullptr;
}
