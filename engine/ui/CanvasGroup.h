#pragma once

#include "engine/scene/Component.h"

namespace engine {

class GameObject;

// Fades and gates a UI subtree: its alpha multiplies the alpha of everything
// below it, and it can make the subtree non-interactable or let pointer events
// pass through it. Nested groups combine unless a group ignores its parents.
class CanvasGroup : public Component {
public:
    float Alpha = 1;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;

    // The combined values for `object`, walking its groups up to the canvas.
    static float EffectiveAlpha(const GameObject& object);
    static bool IsInteractable(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);
};

} // namespace engine
