#pragma once

#include "engine/core/HookSlot.h"
#include "engine/core/Event.h"
#include "play/board/GameOverReason.h"

#include <functional>

// What the offered shapes ask of the run controller, which arrives later. The
// run controller raises OnShapePlacedEvent (its shape-placed event) from
// OnShapePlaced after a placement and answers the rescue path.
class ShapeHooks {
public:
    // The run controller's shape-placed event; the row subscribes while enabled.
    static inline engine::Event<> OnShapePlacedEvent;
    // Called by a placed shape; empty raises OnShapePlacedEvent directly. Both are optional: the play
    // scene's run controller fills them while a run is up.
    static inline engine::HookSlot<void()> OnShapePlaced{"ShapeHooks::OnShapePlaced", "play",
                                                         engine::HookNeed::Optional};
    // Starts the rescue path when no offered shape fits; empty does nothing.
    static inline engine::HookSlot<void(GameOverReason reason)> TryRescueGame{"ShapeHooks::TryRescueGame", "play",
                                                                              engine::HookNeed::Optional};

    static void Reset();

    static void CallOnShapePlaced();
    static void CallTryRescueGame(GameOverReason reason);
};
