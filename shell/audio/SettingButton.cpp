/*
 * Opens the settings screen on a click that passes the touch gate. Binding in OnEnable and
 * unbinding in OnDisable keeps the handler attached only while the component is enabled.
 */
#include "shell/audio/SettingButton.h"

#include "engine/scene/GameObject.h"
#include "shell/audio/SettingsScreenHook.h"
#include "shell/audio/UIFeedback.h"
#include "shell/input/InputManager.h"

namespace Corvend {

void SettingButton::OnEnable() {
    // A button set beforehand is kept.
    if (!TargetButton) TargetButton = GetGameObject().GetComponent<engine::Button>();
    click.Bind(TargetButton.Get(), [this] { OnClick(); });
}

void SettingButton::OnDisable() { click.Unbind(); }

void SettingButton::OnClick() {
    if (InputManager* input = InputManager::Instance(); input != nullptr && !input->canInput(0.25f, true)) return;
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    SettingsScreenHook::CallOpen();
}

} // namespace Corvend
