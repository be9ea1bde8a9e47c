#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/RaycastResult.h"

#include <vector>

namespace engine {

class GameObject;

// What the event system knows about one pointer, handed to every handler.
// Positions are screen pixels, y-up; WorldPosition is the same point in the
// UI world space (where canvases are laid out and rects are hit-tested).
class PointerEventData {
public:
    int PointerId = -1;
    Vector2 Position;
    Vector2 WorldPosition;
    // Movement since the previous event of this pointer.
    Vector2 Delta;
    Vector2 PressPosition;
    Vector2 ScrollDelta;

    RaycastResult PointerCurrentRaycast;
    RaycastResult PointerPressRaycast;

    // The object under the pointer that last received an enter, and the chain it entered.
    Weak<GameObject> PointerEnter;
    std::vector<Weak<GameObject>> Hovered;
    // The object that took the press (its down or click handler) and the object actually hit.
    Weak<GameObject> PointerPress;
    Weak<GameObject> RawPointerPress;
    Weak<GameObject> LastPress;
    // The object that handles dragging for this press.
    Weak<GameObject> PointerDrag;

    bool EligibleForClick = false;
    int ClickCount = 0;
    float ClickTime = 0;
    bool Dragging = false;
    // A handler of the potential drag may clear it to drag from the first movement (sliders do).
    bool UseDragThreshold = true;

    // Marks the event as handled; the other handlers on the same object, called
    // after this one, can check it. Each dispatch starts unused.
    void Use() { used = true; }
    bool Used() const { return used; }
    void Reset() { used = false; }

    bool IsPointerMoving() const { return Delta.x != 0 || Delta.y != 0; }

private:
    bool used = false;
};

} // namespace engine
