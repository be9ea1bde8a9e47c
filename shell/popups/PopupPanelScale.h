#pragma once

#include <functional>

namespace engine {
class GameObject;
}

// The scale pop of the standard popups' panels: in from 0 with OutBack, out
// from 1 to half size with InBack. Each start first stops the panel's running
// tweens, so a reopened popup is never closed by the end of an earlier closing.
class PopupPanelScale {
public:
    static void In(engine::GameObject& panel, float duration, std::function<void()> onComplete);
    static void Out(engine::GameObject& panel, float duration, std::function<void()> onComplete);
};
