#pragma once

#include "engine/core/Object.h"
#include "shell/ui/CommonDialogueInfo.h"
#include "shell/ui/UIGroup.h"

#include <functional>
#include <memory>

namespace engine {
class Button;
class Text;
} // namespace engine

// The information and confirmation dialog. It never closes itself on a
// button's press: the button's action does, when it wants to.
class CommonMessageScreen : public UIGroup {
public:
    struct Data : UIGroupData {
        std::shared_ptr<CommonDialogueInfo> Info;
    };

    // Scene data.
    engine::Weak<engine::Text> txtTitle;
    engine::Weak<engine::Text> txtDescription;
    engine::Weak<engine::Button> btnConfirm;
    engine::Weak<engine::Button> btnPositive;
    engine::Weak<engine::Button> btnNegative;
    engine::Weak<engine::Text> btnConfirmText;
    engine::Weak<engine::Text> btnPositiveText;
    engine::Weak<engine::Text> btnNegativeText;

    // Held between shows: an info that leaves an action unset keeps the earlier one.
    std::function<void()> OnPositiveButtonPressedAction;
    std::function<void()> OnNegativeButtonPressedAction;
    std::function<void()> OnConfirmButtonPressedAction;

    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    void SetDialogueInfo(const CommonDialogueInfo& info);

    void OnCloseButtonPressed();
    void OnPositiveButtonPressed();
    void OnNegativeButtonPressed();
    void OnConfirmButtonPressed();
};
