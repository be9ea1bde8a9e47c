#pragma once

#include "engine/input/IRaycastTarget.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

namespace engine {

// Eats every pointer event over its object's rect: nothing below it is hit and
// nothing above it in the tree hears about the press. Used to shut the UI
// behind an overlay without drawing anything.
class InputBlocker : public Component,
                     public IRaycastTarget,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
public:
    bool IsRaycastTarget() const override { return true; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;
};

} // namespace engine
