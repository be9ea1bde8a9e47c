/*
 * Shows the profile's vibration status and lets a click toggle it. The click does not touch the
 * picture: Show runs from the status event and from OnEnable.
 */
#include "screens/settings/VibrationButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "foundation/profile/ProfileManager.h"
#include "shell/ui/UIButtonGate.h"

using Corvend::ProfileManager;

void VibrationButton::Start() {
    // A button assigned beforehand wins; otherwise the one on this object is used.
    if (!TargetButton) TargetButton = GetGameObject().GetComponent<engine::Button>();
    click.Bind(TargetButton.Get(), [this] { OnClick(); });
}

void VibrationButton::OnEnable() {
    // Changes made while the component was disabled were not heard, so the current status is read
    // right after subscribing.
    listener = ProfileManager::OnVibrationStatusChangedEvent.Add([this](bool on) { Show(on); });
    if (ProfileManager* profile = ProfileManager::Instance()) Show(profile->IsVibrationEnabled());
}

void VibrationButton::OnDisable() {
    ProfileManager::OnVibrationStatusChangedEvent.Remove(listener);
    listener = 0;
}

void VibrationButton::OnClick() {
    if (!UIButtonGate::Pass()) return;
    if (ProfileManager* profile = ProfileManager::Instance()) profile->TogglVibrationStatus();
}

void VibrationButton::Show(bool on) {
    engine::Button* target = TargetButton.Get();
    // The image is looked for in order: the button's target graphic, the button's object, this
    // object. With none found, nothing is drawn.
    engine::Image* image = target != nullptr ? target->TargetGraphic.Get() : nullptr;
    if (image == nullptr && target != nullptr) image = target->GetGameObject().GetComponent<engine::Image>();
    if (image == nullptr) image = GetGameObject().GetComponent<engine::Image>();
    if (image != nullptr) image->SetSprite(on ? vibrationOnSprite : vibrationOffSprite);
}
