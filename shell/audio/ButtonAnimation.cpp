/*
 * Answers a button's click with a press trigger on the animator and the shared press feedback.
 */
#include "shell/audio/ButtonAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "shell/audio/UIFeedback.h"

namespace Corvend {

void ButtonAnimation::Awake() {
    button = GetGameObject().GetComponent<engine::Button>();
    // Without an animator only the animation is dropped; the feedback still plays.
    if (GetGameObject().GetComponent<engine::Animator>() == nullptr) doAnimate = false;
}

void ButtonAnimation::Start() {
    // Capturing this is sound because click is a member and unbinds when destroyed.
    click.Bind(button.Get(), [this] { OnPressed(); });
}

void ButtonAnimation::OnPressed() {
    if (doAnimate)
        if (auto* animator = GetGameObject().GetComponent<engine::Animator>()) animator->SetTrigger(PressTrigger);
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
}

} // namespace Corvend
