#pragma once

#include "engine/core/HookSlot.h"
#include "engine/core/Object.h"
#include "shell/ui/UIGroup.h"

#include <functional>
#include <memory>

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace Corvend::Tutorial {

// The popup that closes the tutorial. What comes after it is up to whoever
// opened the tutorial, so its button only hides it and calls OnContinue.
class TutorialCompletePopup : public UIGroup {
public:
    // Installed by the app; empty does nothing beyond hiding the popup.
    static inline engine::HookSlot<void()> OnContinue{"TutorialCompletePopup::OnContinue", "screens"};
    static void Reset() { OnContinue = nullptr; }

    engine::Weak<engine::GameObject> panel;
    engine::Weak<engine::Button> btnContinue;

    // Opens and pops the panel in.
    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    void OnContinueClicked();

    static constexpr float PopSeconds = 0.3f;

protected:
    void Awake() override;
};

} // namespace Corvend::Tutorial
