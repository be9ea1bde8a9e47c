#pragma once

#include "engine/core/Event.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises OnClick when a press that began on it is released over it, while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> OnClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

} // namespace engine
