/*
 * Copies what an undo restores out of the live board, shape tray and level-up system into one
 * value object. Each source is checked on its own, so an absent one leaves its field
 * default-constructed while the others are still taken.
 */
#include "play/boosters/UndoSnapshot.h"

#include "foundation/core/SceneObjects.h"
#include "play/board/GamePlay.h"
#include "play/run/GamePlayUI.h"
#include "play/shapes/BlockShapesController.h"

namespace {

template <class T>
const T* Live(const engine::Weak<T>& handle) {
    const T* value = handle.Get();
    // The liveness test comes on top of the handle's own answer, and callers see both failures as
    // null.
    return SceneObjects::IsLive(value) ? value : nullptr;
}

} // namespace

std::unique_ptr<UndoSnapshot> UndoSnapshot::Take(const GamePlayUI& run) {
    auto snapshot = std::make_unique<UndoSnapshot>();
    if (const GamePlay* board = Live(run.gamePlay)) snapshot->cells = BoardProgress::GetCells(*board);
    if (const BlockShapesController* tray = Live(run.blockShapesController))
        snapshot->currentShapesInfo = tray->GetCurrentShapesInfo();
    if (const LevelupSystem* levels = Live(run.levelupSystem)) snapshot->levelupSystemData = levels->baseData;
    return snapshot;
}
