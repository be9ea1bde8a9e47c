/*
 * Tells whether a shape could go anywhere on the current board, without moving the shape itself.
 * The usual path copies the free cells into a bit board and tests the shape's precomputed
 * orientations against it. A board size the bit board does not support goes to a slower scan,
 * which moves a temporary probe over the free cells and looks up what lies under its tiles.
 * FitsOnSyncedBoard reads the last copy, so SyncBoard must run again after the board changes.
 */
#include "play/shapes/BlockShapePlacementChecker.h"

#include "engine/input/BoxCollider2D.h"
#include "engine/input/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "play/board/Block.h"
#include "play/board/GamePlay.h"
#include "play/shapes/BlockShape.h"
#include "play/shapes/GameModeSettings.h"

#include <algorithm>

// The number of rows gives the side of a square. With 8 rows, cells past the eighth column are
// left out, and places missing from a shorter row stay not free. Without a board the side is 0.
void BlockShapePlacementChecker::SyncBoard() {
    GamePlay* gamePlay = GamePlay::Instance();
    const int side = gamePlay != nullptr ? static_cast<int>(gamePlay->allRows.size()) : 0;
    // The side's anchor masks are built once; a sync only rewrites the free bits.
    if (board.Side() != side)
        board.Resize(side);
    else
        board.Clear();
    // Read after the resize, as the answer depends on the new side; CheckShapeCanbePlaced uses it
    // to choose its path.
    boardSupported = board.Supported();
    if (!boardSupported) return;
    for (int r = 0; r < side; ++r) {
        const BlockList& row = gamePlay->allRows[static_cast<size_t>(r)];
        const int columns = std::min(side, static_cast<int>(row.size()));
        for (int c = 0; c < columns; ++c)
            if (row[static_cast<size_t>(c)]->IsAvailable()) board.SetFree(r, c, true);
    }
}

// Where the player may turn shapes, one fitting orientation out of four is enough; otherwise only
// the angle the shape has now counts. Since it does not sync, several shapes can be tested after
// one SyncBoard, provided boardSupported is true.
bool BlockShapePlacementChecker::FitsOnSyncedBoard(const BlockShape& shape) const {
    if (shape.ModeSettings().allowRotation) {
        for (int turns = 0; turns < 4; ++turns)
            if (shape.Orientation(turns).FitsAnywhere(board)) return true;
        return false;
    }
    return shape.Orientation(ShapeBits::QuarterTurnsOf(shape.GetTransform().LocalEulerAngles().z)).FitsAnywhere(board);
}

bool BlockShapePlacementChecker::CheckShapeCanbePlaced(BlockShape& shape) {
    SyncBoard();
    // Boards too large for the bit board take the probing scan.
    if (!boardSupported) return CheckShapeCanbePlacedByScan(shape);
    return FitsOnSyncedBoard(shape);
}

// Puts the probe's first tile on each free cell in turn, for each allowed angle, and stops at the
// first place where all tiles find a cell of their own. With no board or no tiles the answer is
// false.
bool BlockShapePlacementChecker::CheckShapeCanbePlacedByScan(BlockShape& shape) {
    activeBlocks.clear();
    engine::GameObject& clone = GetGameObject().CreateChild(shape.id + "-probe");
    clone.GetTransform().SetPosition({0, 0, 0});
    clone.GetTransform().SetLocalScale({1, 1, 1});
    clone.GetTransform().SetLocalEulerAngles(shape.GetTransform().LocalEulerAngles());
    shapeClone = &clone.GetTransform();
    // The probe needs positions only, so its tiles are bare transforms.
    const ShapeTemplate& shapeTemplate = shape.Template();
    const std::vector<engine::Vector2> centres = BlockShape::TileLayout(shapeTemplate, shape.ModeSettings());
    for (int r = 0; r < shapeTemplate.rowSize; ++r) {
        for (int c = 0; c < shapeTemplate.columnSize; ++c) {
            if (!shapeTemplate.IsTile(r, c)) continue;
            engine::GameObject& tile = clone.CreateChild("tile");
            tile.GetTransform().SetLocalPosition(centres[static_cast<size_t>(r * shapeTemplate.columnSize + c)]);
            activeBlocks.push_back(&tile.GetTransform());
        }
    }

    std::vector<float> orientations;
    if (shape.ModeSettings().allowRotation)
        orientations = {0, 90, 180, 270};
    else
        orientations = {clone.GetTransform().LocalEulerAngles().z};

    bool fits = false;
    GamePlay* gamePlay = GamePlay::Instance();
    if (gamePlay != nullptr && !activeBlocks.empty()) {
        for (float z : orientations) {
            clone.GetTransform().SetLocalEulerAngles({0, 0, z});
            for (const BlockList& row : gamePlay->allRows) {
                for (Block* cell : row) {
                    if (!cell->IsAvailable()) continue;
                    if (CheckCanPlaceShapeAtPosition(cell->GetTransform().Position())) {
                        fits = true;
                        break;
                    }
                }
                if (fits) break;
            }
            if (fits) break;
        }
    }
    // The pointers into the probe are dropped before it is destroyed, so a later
    // CheckCanPlaceShapeAtPosition returns false instead of following them.
    activeBlocks.clear();
    shapeClone = nullptr;
    GetRuntime().DestroyImmediate(clone);
    return fits;
}

bool BlockShapePlacementChecker::CheckCanPlaceShapeAtPosition(engine::Vector3 worldPosition) {
    if (shapeClone == nullptr || activeBlocks.empty()) return false;
    const engine::Vector3 first = activeBlocks.front()->Position();
    // The move is measured from where the first tile is now, so the probe need not go back between
    // calls. With the probe at (0, 0), its first tile at (-12, 12) and a target of (50, 40), it
    // moves by (62, 28).
    shapeClone->SetPosition(shapeClone->Position() + (worldPosition - first));
    std::vector<Block*> cells;
    cells.reserve(activeBlocks.size());
    for (engine::Transform* tile : activeBlocks) {
        Block* cell = GetHittingBlock(*tile);
        // A tile off the board or two tiles over the same cell rule the place out.
        if (cell == nullptr || std::find(cells.begin(), cells.end(), cell) != cells.end()) return false;
        cells.push_back(cell);
    }
    return cells.size() == activeBlocks.size();
}

// A ray of zero direction tests just the tile's centre; a collider without a Block on its object
// counts as a miss.
Block* BlockShapePlacementChecker::GetHittingBlock(const engine::Transform& tile) const {
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(GetRuntime(), tile.Position().XY(), {0, 0}, 1);
    engine::BoxCollider2D* collider = hit.Collider.Get();
    return collider != nullptr ? collider->GetGameObject().GetComponent<Block>() : nullptr;
}
