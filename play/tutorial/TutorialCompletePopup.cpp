/*
 * Shows the closing panel with a short pop and, when its button is clicked, hides it and passes
 * control to the installed callback.
 */
#include "play/tutorial/TutorialCompletePopup.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "shell/audio/UIFeedback.h"

#include <utility>

namespace Corvend::Tutorial {

void TutorialCompletePopup::Awake() {
    if (engine::Button* button = btnContinue.Get()) button->OnClick.Add([this] { OnContinueClicked(); });
}

void TutorialCompletePopup::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    // The base opens the group first; the panel then starts at 0.6 of its size and overshoots
    // slightly before settling at 1.
    UIGroup::Show(std::move(data), std::move(onCompleted));
    if (engine::GameObject* pop = panel.Get()) {
        pop->GetTransform().SetLocalScale({0.6f, 0.6f, 1});
        engine::Tweens::Scale(*pop, engine::Vector3{1, 1, 1}, PopSeconds).SetEase(engine::Ease::OutBack);
    }
}

void TutorialCompletePopup::OnContinueClicked() {
    if (auto* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    // Hidden before the callback runs, so whatever that opens does not find this popup still
    // showing.
    Hide();
    // A copy: the callback may install another while it runs.
    if (const std::function<void()> next = OnContinue) next();
}

} // namespace Corvend::Tutorial
