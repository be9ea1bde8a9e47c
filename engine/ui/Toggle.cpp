/*
 * Flips a switch on click and keeps its graphic's active state equal to isOn. Clicks and both
 * public setters end in Set, which first lets an active group refuse, then writes isOn, tells the
 * group, refreshes the graphic and raises the event. Enabling registers the toggle with its group;
 * disabling or destroying takes it out again.
 */
#include "engine/ui/Toggle.h"

#include "engine/input/PointerEventData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* value) {
    if (ToggleGroup* old = group.Get()) old->Unregister(*this);
    group = Weak<ToggleGroup>(value);
    if (value && IsActiveAndEnabled()) {
        value->Register(*this);
        if (isOn && value->IsActiveAndEnabled()) value->NotifyToggleOn(*this, true);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (!IsInteractable()) return;
    eventData.Use();
    SetIsOn(!isOn);
}

void Toggle::Start() { ShowGraphic(); }

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group.Get()) g->Register(*this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group.Get()) g->Unregister(*this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group.Get()) g->Unregister(*this);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn == value) {
        ShowGraphic();
        return;
    }
    ToggleGroup* g = group.Get();
    bool grouped = g && g->IsActiveAndEnabled() && IsActiveAndEnabled();
    if (grouped && !value && !g->AllowSwitchOff) {
        bool otherOn = false;
        for (Toggle* t : g->ActiveToggles()) otherOn = otherOn || t != this;
        if (!otherOn) return; // the group's last toggle on stays on
    }
    // Written before the group is told: the group switches the others off through their own Set,
    // which refuses the last one on, so this toggle must already count as on.
    isOn = value;
    if (grouped && isOn) g->NotifyToggleOn(*this, notify);
    ShowGraphic();
    if (notify) OnValueChanged.Invoke(isOn);
}

void Toggle::ShowGraphic() {
    if (GameObject* graphic = Graphic.Get())
        if (graphic->ActiveSelf() != isOn) graphic->SetActive(isOn);
}

} // namespace engine
