#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class GameObject;
class ToggleGroup;

// A switch flipped by a click. Its Graphic (the check mark) is active while it
// is on. In a group, turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> OnValueChanged;
    Weak<GameObject> Graphic;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* Group() const { return group.Get(); }
    void SetGroup(ToggleGroup* value);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool isOn = false;
    Weak<ToggleGroup> group;
};

} // namespace engine
