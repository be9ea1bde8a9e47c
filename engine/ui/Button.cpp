/*
 * Ignores clicks while not interactable; otherwise uses up the event before raising OnClick.
 */
#include "engine/ui/Button.h"

#include "engine/input/PointerEventData.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (!IsInteractable()) return;
    eventData.Use();
    OnClick.Invoke();
}

} // namespace engine
