/*
 * Handles the close press: a refused input stops it, otherwise feedback plays and the panel is
 * deactivated.
 */
#include "screens/home/SelectMode.h"

#include "shell/audio/UIFeedback.h"
#include "shell/input/InputManager.h"
#include "shell/ui/UIExtentions.h"

namespace Corvend {

void SelectMode::OnCloseButtonPressed() {
    InputManager* input = InputManager::Instance();
    if (input != nullptr) {
        // The input check comes first, so a refused press neither plays feedback nor closes the
        // panel.
        if (!input->canInput(0.25f, true)) return;
        input->DisableTouchForDelay(0.25f);
    }
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    UIExtentions::Deactivate(GetGameObject());
}

} // namespace Corvend
