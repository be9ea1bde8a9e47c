#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

#include <functional>

namespace engine {
class CanvasGroup;
class GameObject;
} // namespace engine

// An optional appear and disappear animation of a popup: the content panel
// moves or scales while the whole popup fades. `onComplete` runs when the fade ends.
class UIGroupTransition : public engine::Component {
public:
    engine::Weak<engine::GameObject> _pnlContent;
    engine::Weak<engine::CanvasGroup> _pnlPopup;
    float _duration = 0.3f;
    engine::Ease _ease = engine::Ease::Linear;

    virtual void Show(std::function<void()> onComplete) = 0;
    virtual void Hide(std::function<void()> onComplete) = 0;

protected:
    // Stops what an earlier show or hide left running, without completing it.
    void KillRunningTweens();
    // Sets the popup's alpha and fades it to `to`, calling `onComplete` at the end.
    void Fade(float from, float to, std::function<void()> onComplete);
};
