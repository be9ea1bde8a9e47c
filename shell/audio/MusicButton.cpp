/*
 * Draws a music switch from the profile's setting and toggles that setting on a click. A click
 * goes through the touch gate, plays the press feedback and changes the profile; OnClick does not
 * redraw, since Show is reached only from OnEnable and from the status event. The subscription
 * lasts from OnEnable to OnDisable.
 */
#include "shell/audio/MusicButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "foundation/profile/ProfileManager.h"
#include "shell/audio/UIFeedback.h"
#include "shell/input/InputManager.h"

namespace Corvend {

void MusicButton::Start() {
    if (!TargetButton) TargetButton = GetGameObject().GetComponent<engine::Button>();
    click.Bind(TargetButton.Get(), [this] { OnClick(); });
}

void MusicButton::OnEnable() {
    // The listener holds a bare this, so OnDisable has to remove it before the component goes.
    listener = ProfileManager::OnMusicStatusChangedEvent.Add([this](bool on) { Show(on); });
    // Reading the setting now makes up for changes missed while disabled.
    if (ProfileManager* profile = ProfileManager::Instance()) Show(profile->IsMusicEnabled());
}

void MusicButton::OnDisable() {
    ProfileManager::OnMusicStatusChangedEvent.Remove(listener);
    listener = 0;
}

void MusicButton::OnClick() {
    if (InputManager* input = InputManager::Instance(); input != nullptr && !input->canInput(0.25f, true)) return;
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    if (ProfileManager* profile = ProfileManager::Instance()) profile->ToggleMusicStatus();
}

void MusicButton::Show(bool on) {
    engine::Button* target = TargetButton.Get();
    engine::Image* image = target != nullptr ? target->TargetGraphic.Get() : nullptr;
    if (image == nullptr && target != nullptr) image = target->GetGameObject().GetComponent<engine::Image>();
    if (image == nullptr) image = GetGameObject().GetComponent<engine::Image>();
    if (image != nullptr) image->SetSprite(on ? musicOnSprite : musicOffSprite);
}

} // namespace Corvend
