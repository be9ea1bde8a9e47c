/*
 * Holds at most one click listener, removing the old one before adding another.
 */
#include "shell/audio/ButtonBinding.h"

namespace Corvend {

void ButtonBinding::Bind(engine::Button* button, std::function<void()> onClick) {
    Unbind();
    // Binding to null therefore just leaves the binding empty.
    if (button == nullptr) return;
    target = button;
    listener = button->OnClick.Add(std::move(onClick));
}

void ButtonBinding::Unbind() {
    if (engine::Button* button = target.Get()) button->OnClick.Remove(listener);
    target.Reset();
    listener = 0;
}

} // namespace Corvend
