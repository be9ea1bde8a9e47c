/*
 * Routes shape requests to the installed hooks, with the placed event as fallback.
 */
#include "play/shapes/ShapeHooks.h"

void ShapeHooks::Reset() {
    OnShapePlacedEvent.Clear();
    OnShapePlaced = nullptr;
    TryRescueGame = nullptr;
}

void ShapeHooks::CallOnShapePlaced() {
    // A filled hook replaces the direct raise, so listeners then depend on the hook to raise the
    // event.
    if (OnShapePlaced)
        OnShapePlaced();
    else
        OnShapePlacedEvent.Invoke();
}

void ShapeHooks::CallTryRescueGame(GameOverReason reason) {
    if (TryRescueGame) TryRescueGame(reason);
}
