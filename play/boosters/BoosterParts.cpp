/*
 * Looks up parts of the play scene on demand and keeps no copy, so a call sees the scene as it is
 * now. The scene search gives null when nothing live is found, so callers have to check.
 */
#include "play/boosters/BoosterParts.h"

#include "foundation/core/SceneObjects.h"
#include "play/board/GamePlay.h"
#include "play/goals/GameplayManager.h"
#include "play/progress/GameProgressTracker.h"
#include "play/run/GamePlayUI.h"
#include "play/shapes/BlockShapesController.h"

namespace {

template <class T>
T* FirstLive() {
    auto found = SceneObjects::FindLive<T>();
    return found.empty() ? nullptr : found.front();
}

// When the object behind the handle is no longer live, the search takes over, so a stale reference
// in the run controller does not hide a replacement.
template <class T>
T* LiveOr(const engine::Weak<T>& handle) {
    T* object = handle.Get();
    return SceneObjects::IsLive(object) ? object : FirstLive<T>();
}

} // namespace

GamePlayUI* BoosterParts::Run() {
    if (GamePlayUI* run = GamePlayUI::Registered()) return run;
    return FirstLive<GamePlayUI>();
}

GamePlay* BoosterParts::Board() {
    if (GamePlayUI* run = Run()) return LiveOr(run->gamePlay);
    return FirstLive<GamePlay>();
}

BlockShapesController* BoosterParts::Tray() {
    if (GamePlayUI* run = Run()) return LiveOr(run->blockShapesController);
    return FirstLive<BlockShapesController>();
}

GameplayManager* BoosterParts::Goals() { return GameplayManager::Instance(); }

GameProgressTracker* BoosterParts::Tracker() {
    if (GameProgressTracker* tracker = GameProgressTracker::Registered()) return tracker;
    return FirstLive<GameProgressTracker>();
}
