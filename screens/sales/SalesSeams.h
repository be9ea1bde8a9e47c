#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}
class IngameUILevelBaseMode;

// Puts the sales popups into the running game: the promotion rules after a
// run, the event popups and the starter pack on home, the developer panel's
// offer popups, the loyalty meter's introduction after the event popups, and
// the journey screen's jump-levels offer.
class SalesSeams {
public:
    static void Install();
    static void Reset();

    // The jump-levels button on the journey goal panel, offered each time the panel shows its level.
    static void AddJumpLevels(IngameUILevelBaseMode& panel);
    // In the goal panel's top right corner, facing the pause button.
    static constexpr engine::Vector2 JumpLevelsOffset{434, 44};
};
