#pragma once

#include "engine/core/Object.h"
#include "engine/input/IRaycastTarget.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

namespace engine {

class Dropdown;

// One entry of an open dropdown list, or, with index -1, the screen-wide blocker
// under the list that closes it on a click anywhere else.
class DropdownItem : public Component, public IRaycastTarget, public IPointerClickHandler {
public:
    DropdownItem(Dropdown& owner, int index) : owner(&owner), index(index) {}

    int Index() const { return index; }
    bool IsRaycastTarget() const override { return true; }
    void OnPointerClick(PointerEventData& eventData) override;

private:
    Weak<Dropdown> owner;
    int index;
};

} // namespace engine
