/*
 * Passes a click on an open list back to its dropdown, and does nothing once that dropdown is
 * gone.
 */
#include "engine/ui/DropdownItem.h"

#include "engine/input/PointerEventData.h"
#include "engine/ui/Dropdown.h"

namespace engine {

void DropdownItem::OnPointerClick(PointerEventData& eventData) {
    Dropdown* dropdown = owner.Get();
    if (!dropdown) return;
    eventData.Use();
    if (index < 0)
        dropdown->Hide();
    else
        dropdown->Choose(index);
}

} // namespace engine
