#pragma once

#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace Corvend {

// Applies localized texts to text widgets (plain and rich text alike).
class LocalizationExtentions {
public:
    // text := the key's localized text (empty when missing).
    static void SetTextWithTag(engine::Text& text, std::string_view key);
    // The localized text used as a format (see Format).
    static void SetFormattedTextWithTag(engine::Text& text, std::string_view key, const std::string& value1,
                                        const std::string& value2);

    // Texts the code sets: the key's localized text, or `fallback` (the English text) while the
    // player's table is not loaded or lacks the key; the second form fills {0} with `value`.
    static std::string TextOr(std::string_view key, std::string_view fallback);
    static std::string TextOr(std::string_view key, std::string_view fallback, const std::string& value);

    // Both values set: {0} := value1, {1} := value2; only one set: {0} := that one;
    // neither: the format unchanged. Placeholders without a value stay as written.
    static std::string Format(std::string_view format, const std::string& value1, const std::string& value2);
};

} // namespace Corvend
