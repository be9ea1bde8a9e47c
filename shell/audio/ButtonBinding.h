#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

#include <functional>

namespace Corvend {

// A click listener on a button that is removed again when the binding goes,
// so a destroyed component is never called back.
class ButtonBinding {
public:
    ButtonBinding() = default;
    ~ButtonBinding() { Unbind(); }
    ButtonBinding(const ButtonBinding&) = delete;
    ButtonBinding& operator=(const ButtonBinding&) = delete;

    void Bind(engine::Button* button, std::function<void()> onClick);
    void Unbind();
    bool IsBound() const { return target.Get() != nullptr && listener != 0; }

private:
    engine::Weak<engine::Button> target;
    engine::Event<>::Id listener = 0;
};

} // namespace Corvend
