/*
 * Keeps the text of a number entry and redraws it after every edit. One static weak handle, shared
 * by all fields, names the one with the focus, and TypeIntoFocused sends keypad keys there.
 * Characters are not checked here, so "1-2" can be entered; turning the text into a number is left
 * to the reader of text().
 */
#include "screens/developer/DeveloperInputField.h"

#if TILVARO_DEVELOPER

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

constexpr engine::Color Idle = engine::Color::FromRgba8(0xEE, 0xF0, 0xFA);
constexpr engine::Color Active = engine::Color::FromRgba8(0xFF, 0xE8, 0x9A);
constexpr engine::Color Ink = engine::Color::FromRgba8(0x26, 0x30, 0x4A);
constexpr engine::Color Faint = engine::Color::FromRgba8(0x9A, 0xA2, 0xB8);

} // namespace

void DeveloperInputField::SetText(std::string text) {
    value = std::move(text);
    // Longer text is cut to its first ten characters, while Type ignores keys once the field is
    // full.
    if (value.size() > MaxLength) value.resize(MaxLength);
    Refresh();
}

void DeveloperInputField::Type(char c) {
    if (value.size() >= MaxLength) return;
    value.push_back(c);
    Refresh();
}

void DeveloperInputField::Backspace() {
    if (!value.empty()) value.pop_back();
    Refresh();
}

void DeveloperInputField::Focus() {
    DeveloperInputField* previous = focused.Get();
    // The focus moves before either field redraws, because Refresh asks IsFocused for the frame
    // colour; the other order would leave the previous field highlighted.
    focused = this;
    if (previous != nullptr && previous != this) previous->Refresh();
    Refresh();
}

bool DeveloperInputField::IsFocused() const { return focused.Get() == this; }

DeveloperInputField* DeveloperInputField::Focused() { return focused.Get(); }

void DeveloperInputField::TypeIntoFocused(char key) {
    DeveloperInputField* field = focused.Get();
    if (field == nullptr) return;
    if (key == '<')
        field->Backspace();
    else
        field->Type(key);
}

void DeveloperInputField::OnDisable() {
    // Gives up only its own focus, so disabling one field leaves another's alone. Keys then go
    // nowhere until a field is tapped.
    if (IsFocused()) focused.Reset();
}

void DeveloperInputField::Refresh() {
    if (engine::Text* label = textComponent.Get()) {
        label->SetText(value.empty() ? placeholder : value);
        label->SetColor(value.empty() ? Faint : Ink);
    }
    if (engine::Image* image = frame.Get()) image->SetColor(IsFocused() ? Active : Idle);
}

#endif
