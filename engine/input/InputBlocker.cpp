/*
 * Marks the events it receives as used and does nothing more. The blocking comes from implementing
 * the handlers at all: ExecuteEvents::ExecuteHierarchy stops at the nearest object that handles an
 * event, so ancestors are not called.
 */
#include "engine/input/InputBlocker.h"

#include "engine/input/PointerEventData.h"

namespace engine {

void InputBlocker::OnPointerDown(PointerEventData& eventData) { eventData.Use(); }
void InputBlocker::OnPointerUp(PointerEventData& eventData) { eventData.Use(); }
void InputBlocker::OnPointerClick(PointerEventData& eventData) { eventData.Use(); }
void InputBlocker::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.Use(); }
void InputBlocker::OnBeginDrag(PointerEventData& eventData) { eventData.Use(); }
void InputBlocker::OnDrag(PointerEventData& eventData) { eventData.Use(); }
void InputBlocker::OnEndDrag(PointerEventData& eventData) { eventData.Use(); }
void InputBlocker::OnScroll(PointerEventData& eventData) { eventData.Use(); }

} // namespace engine
