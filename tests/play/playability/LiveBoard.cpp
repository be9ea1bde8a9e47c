/*
 * Translates between the live play scene and the plain data GreedyPlayer works on. Cells, Shapes
 * and SubGridSide take a snapshot of the board and tray for Choose and AllPlacements. DropPoint
 * turns a chosen placement back into a position for the finger, and Landed checks the board after
 * the drop.
 */
#include "LiveBoard.h"

#include "play/board/Block.h"
#include "play/board/GamePlay.h"
#include "play/shapes/BlockShape.h"
#include "play/shapes/BlockShapesController.h"
#include "play/shapes/ShapeBits.h"
#include "play/shapes/ShapeContainer.h"

#include <algorithm>

namespace playability {

Occupancy LiveBoard::Cells(const GamePlay& board) {
    const int side = board.BoardSize();
    Occupancy cells(static_cast<size_t>(side), std::vector<bool>(static_cast<size_t>(side)));
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            cells[static_cast<size_t>(r)][static_cast<size_t>(c)] = !board.GetBlock(r, c)->IsAvailable();
    return cells;
}

Offer LiveBoard::Shapes(const BlockShapesController& tray) {
    Offer slots;
    for (const ShapeContainer* slot : tray.allShapeContainers) {
        const BlockShape* shape = slot->blockShape.Get();
        if (shape == nullptr) {
            // An empty container still takes up an entry, so a placement's Slot is also the index
            // into allShapeContainers, which DropPoint relies on.
            slots.emplace_back();
            continue;
        }
        // The shape's turn is read from its z rotation, so the tiles match the way it lies in the
        // tray.
        slots.emplace_back(shape->Orientation(ShapeBits::QuarterTurnsOf(shape->GetTransform().LocalEulerAngles().z)));
    }
    return slots;
}

// The board keeps the side itself once built, not the mode's size value.
int LiveBoard::SubGridSide(const GamePlay& board) { return board.enable3X3 ? board.subGridSize : 0; }

std::optional<Placement> LiveBoard::Choose(const GamePlay& board, const BlockShapesController& tray) {
    return GreedyPlayer::Choose(Cells(board), Shapes(tray), SubGridSide(board));
}

std::vector<Placement> LiveBoard::AllPlacements(const GamePlay& board, const BlockShapesController& tray) {
    return GreedyPlayer::AllPlacements(Cells(board), Shapes(tray), SubGridSide(board));
}

engine::Vector2 LiveBoard::DropPoint(const GamePlay& board, const BlockShapesController& tray, const Placement& placement) {
    const ShapeContainer& slot = *tray.allShapeContainers.at(static_cast<size_t>(placement.Slot));
    const BlockShape& shape = *slot.blockShape.Get();
    // Finds the box around the target cells' centres; Cells must not be empty, or these start
    // values would go into the result.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (auto [r, c] : placement.Cells) {
        const engine::Vector3 p = board.GetBlock(r, c)->GetTransform().Position();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const float unit = slot.GetTransform().LossyScale().y;
    // Aims at the middle of that box, lowered by the drag offset scaled to world units. Centres at
    // x 2 and 4 give x 3.
    return {(minX + maxX) * 0.5f, (minY + maxY) * 0.5f - shape.dragOffset * unit};
}

engine::Vector2 LiveBoard::FirstTileDropPoint(const BlockShape& shape, engine::Vector3 cell, float unit) {
    const std::vector<engine::Vector2> layout = BlockShape::TileLayout(shape.Template(), shape.ModeSettings());
    engine::Vector2 first;
    for (int i = 0; i < shape.Template().Size(); ++i)
        if (shape.Template().tiles[static_cast<size_t>(i)]) {
            first = layout[static_cast<size_t>(i)];
            break;
        }
    // Works back from one cell: with cell.y 5, first.y 1, dragOffset 2 and unit 0.5, y is 5 - 3 *
    // 0.5 = 3.5.
    return {cell.x - first.x * unit, cell.y - (first.y + shape.dragOffset) * unit};
}

bool LiveBoard::Landed(const GamePlay& board, const Placement& placement) {
    // A completed line may already have been cleared, leaving the placed cells free again, so
    // their state can't tell whether the drop landed.
    if (placement.Lines > 0) return true;
    for (auto [r, c] : placement.Cells)
        if (board.GetBlock(r, c)->IsAvailable()) return false;
    return true;
}

} // namespace playability
