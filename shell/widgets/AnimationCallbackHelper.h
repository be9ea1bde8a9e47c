#pragma once

#include "engine/scene/Component.h"

#include <functional>

// Lets an animation event call back into code: the callback runs once, at the
// first InvokeCallback after it was set.
class AnimationCallbackHelper : public engine::Component {
public:
    std::function<void()> callback;

    void SetCallback(std::function<void()> value) { callback = std::move(value); }
    void InvokeCallback();
};
