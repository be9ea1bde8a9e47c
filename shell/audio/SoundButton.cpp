/*
 * Shows one of two panels for the profile's sound setting and toggles that setting on a click.
 * OnEnable subscribes to status changes and draws the current state. OnClick changes only the
 * profile, so the panels switch when the event reaches Show.
 */
#include "shell/audio/SoundButton.h"

#include "foundation/profile/ProfileManager.h"
#include "shell/audio/UIFeedback.h"
#include "shell/input/InputManager.h"

namespace Corvend {

void SoundButton::Start() {
    if (!TargetButton) TargetButton = GetGameObject().GetComponent<engine::Button>();
    click.Bind(TargetButton.Get(), [this] { OnClick(); });
}

void SoundButton::OnEnable() {
    listener = ProfileManager::OnSoundStatusChangedEvent.Add([this](bool on) { Show(on); });
    if (ProfileManager* profile = ProfileManager::Instance()) Show(profile->IsSoundEnabled());
}

void SoundButton::OnDisable() {
    ProfileManager::OnSoundStatusChangedEvent.Remove(listener);
    listener = 0;
}

void SoundButton::OnClick() {
    if (InputManager* input = InputManager::Instance(); input != nullptr && !input->canInput(0.25f, true)) return;
    if (ProfileManager* profile = ProfileManager::Instance()) profile->ToggleSoundStatus();
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
}

// The panels get opposite states, so one shows at a time; an unset panel is skipped.
void SoundButton::Show(bool on) {
    if (engine::GameObject* panel = pnlSoundOn.Get()) panel->SetActive(on);
    if (engine::GameObject* panel = pnlSoundOff.Get()) panel->SetActive(!on);
}

} // namespace Corvend
