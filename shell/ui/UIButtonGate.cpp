/*
 * Asks the input manager whether a tap may go through and plays the press feedback if so; without
 * an input manager the tap passes, and without a feedback object it passes with no effect played.
 */
#include "shell/ui/UIButtonGate.h"

#include "shell/audio/UIFeedback.h"
#include "shell/input/InputManager.h"

bool UIButtonGate::Pass() {
    if (Corvend::InputManager* input = Corvend::InputManager::Instance(); input && !input->canInput(Delay, true))
        return false;
    if (Corvend::UIFeedback* feedback = Corvend::UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    return true;
}
