#pragma once

#if TILVARO_DEVELOPER

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

// A number entry of the developer panel: tapping it gives it the focus, and the
// panel's keypad types into the field that has it.
class DeveloperInputField : public engine::Component {
public:
    static constexpr size_t MaxLength = 10;

    engine::Weak<engine::Text> textComponent;
    engine::Weak<engine::Image> frame;
    std::string placeholder;

    const std::string& text() const { return value; }
    void SetText(std::string text);
    void Type(char c);
    void Backspace();

    void Focus();
    bool IsFocused() const;
    static DeveloperInputField* Focused();
    // Keypad keys: digits, '-' and '<' (erase one); nothing without a focused field.
    static void TypeIntoFocused(char key);

protected:
    void OnDisable() override;

private:
    void Refresh();

    std::string value;
    static inline engine::Weak<DeveloperInputField> focused;
};

#endif
