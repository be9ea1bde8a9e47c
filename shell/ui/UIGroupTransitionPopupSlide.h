#pragma once

#include "shell/ui/UIGroupTransition.h"

// Slides the content in from the left (x -1000 to 0) and back out; the way out
// keeps the tweening library's default ease.
class UIGroupTransitionPopupSlide : public UIGroupTransition {
public:
    static constexpr float OffscreenX = -1000;

    void Show(std::function<void()> onComplete) override;
    void Hide(std::function<void()> onComplete) override;
};
