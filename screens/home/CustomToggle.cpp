/*
 * Swaps two panels as the toggle on the same object changes, listening from Awake until OnDestroy.
 */
#include "screens/home/CustomToggle.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"

void CustomToggle::Awake() {
    toggle = GetGameObject().GetComponent<engine::Toggle>();
    if (engine::Toggle* t = toggle.Get()) listener = t->OnValueChanged.Add([this](bool isOn) { OnValueChanged(isOn); });
}

void CustomToggle::OnDestroy() {
    // The listener captures a bare this, so it must be removed here; 0 means none was added.
    if (engine::Toggle* t = toggle.Get(); t != nullptr && listener != 0) t->OnValueChanged.Remove(listener);
    listener = 0;
}

void CustomToggle::OnValueChanged(bool isOn) {
    if (engine::GameObject* on = pnlOn.Get()) on->SetActive(isOn);
    if (engine::GameObject* off = pnlOff.Get()) off->SetActive(!isOn);
}
