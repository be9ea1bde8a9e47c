#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

#include <type_traits>

// The start of every button handler of the UI: the touch gate (0.25 s, closing
// input when it lets the tap through), then the press feedback.
class UIButtonGate {
public:
    static constexpr float Delay = 0.25f;

    // False when input is closed; the handler then does nothing.
    static bool Pass();

    // Taps on `button` that pass the gate call `handler` on `owner`, while it lives.
    template <class T, class Base>
    static void OnClick(engine::Button* button, T& owner, void (Base::*handler)()) {
        static_assert(std::is_base_of_v<Base, T>);
        if (button == nullptr) return;
        engine::Weak<T> self = &owner;
        button->OnClick.Add([self, handler] {
            if (T* target = self.Get(); target != nullptr && Pass()) (target->*handler)();
        });
    }
};
