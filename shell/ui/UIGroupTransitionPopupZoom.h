#pragma once

#include "shell/ui/UIGroupTransition.h"

// Grows the content from half size to full, and shrinks it back to half from
// whatever scale it has.
class UIGroupTransitionPopupZoom : public UIGroupTransition {
public:
    static constexpr float SmallScale = 0.5f;

    void Show(std::function<void()> onComplete) override;
    void Hide(std::function<void()> onComplete) override;
};
