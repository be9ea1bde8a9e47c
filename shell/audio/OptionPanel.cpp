/*
 * Hides the theme button when themes are off or have no manager, and opens the settings screen on
 * a press.
 */
#include "shell/audio/OptionPanel.h"

#include "shell/audio/SettingsScreenHook.h"
#include "shell/audio/UIFeedback.h"
#include "shell/input/InputManager.h"
#include "shell/theme/ThemeManager.h"

namespace Corvend {

void OptionPanel::Start() {
    engine::GameObject* themeButton = themeSettingButton.Get();
    if (themeButton == nullptr) return;
    ThemeManager* themes = ThemeManager::Instance();
    if (themes == nullptr || !themes->UIThemeEnabled) themeButton->SetActive(false);
}

void OptionPanel::OnSettingsButtonPressed() {
    InputManager* input = InputManager::Instance();
    if (input != nullptr) {
        // A refused press stops here, before feedback or opening; with no InputManager the press
        // goes through ungated.
        if (!input->canInput(0.25f, true)) return;
        input->DisableTouchForDelay(0.25f);
    }
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    SettingsScreenHook::CallOpen();
}

} // namespace Corvend
