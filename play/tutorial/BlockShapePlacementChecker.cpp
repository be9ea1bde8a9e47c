/*
 * Answers whether a tutorial shape still has a place to go. Each question first copies the board's
 * targetable cells into bits, then tests the play shape's orientations against them, so the answer
 * follows the board as it is at that moment.
 */
#include "play/tutorial/BlockShapePlacementChecker.h"

#include "engine/input/BoxCollider2D.h"
#include "engine/scene/Transform.h"
#include "foundation/core/SceneObjects.h"
#include "play/board/Block.h"
#include "play/shapes/BlockShape.h"
#include "play/shapes/ShapeBits.h"
#include "play/tutorial/BlockShape.h"
#include "play/tutorial/GamePlay.h"

namespace Corvend::Tutorial {

void BlockShapePlacementChecker::SyncBoard() {
    GamePlay* tutorialBoard = gamePlay.Get();
    if (!SceneObjects::IsLive(tutorialBoard)) tutorialBoard = GamePlay::Registered();
    const int side = tutorialBoard != nullptr ? tutorialBoard->BoardSize() : 0;
    // Without a live board the side is 0 and the cell loop never runs, so the null board is not
    // touched.
    board.Resize(side);
    for (int r = 0; r < side && board.Supported(); ++r) {
        for (int c = 0; c < side; ++c) {
            const ::Block* cell = tutorialBoard->GetBlock(r, c);
            const engine::BoxCollider2D* collider = cell != nullptr ? cell->thisCollider.Get() : nullptr;
            // A missing cell or collider counts as taken, the same as a filled cell.
            board.SetFree(r, c, collider != nullptr && collider->Enabled() && cell->IsAvailable());
        }
    }
}

bool BlockShapePlacementChecker::CheckShapeCanbePlaced(const BlockShape& shape) {
    SyncBoard();
    const ::BlockShape& play = shape.Shape();
    // With rotation allowed, one fitting orientation out of four is enough; otherwise only the
    // turn the shape has now counts.
    if (play.ModeSettings().allowRotation) {
        for (int turns = 0; turns < 4; ++turns)
            if (play.Orientation(turns).FitsAnywhere(board)) return true;
        return false;
    }
    return play.Orientation(ShapeBits::QuarterTurnsOf(play.GetTransform().LocalEulerAngles().z)).FitsAnywhere(board);
}

} // namespace Corvend::Tutorial
