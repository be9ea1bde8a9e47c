/*
 * Looks up localized text by key and fills in up to two values. The methods that write into a
 * label give it empty text when there is no manager, while TextOr falls back to the caller's text
 * when the key or the manager is missing. Values are put in by Format in both cases.
 */
#include "shell/localization/LocalizationExtentions.h"

#include "engine/ui/Text.h"
#include "shell/localization/LocalizationManager.h"

namespace Corvend {
namespace {

std::string TextOf(std::string_view key) {
    LocalizationManager* manager = LocalizationManager::Instance();
    return manager ? manager->GetTextWithTag(key) : std::string();
}

} // namespace

void LocalizationExtentions::SetTextWithTag(engine::Text& text, std::string_view key) { text.SetText(TextOf(key)); }

std::string LocalizationExtentions::TextOr(std::string_view key, std::string_view fallback) {
    // Looked up without making a manager: one made now would not have loaded its table yet.
    const LocalizationManager* manager = LocalizationManager::Registered();
    if (manager != nullptr && manager->HasTextWithTag(key)) return manager->GetTextWithTag(key);
    return std::string(fallback);
}

std::string LocalizationExtentions::TextOr(std::string_view key, std::string_view fallback, const std::string& value) {
    return Format(TextOr(key, fallback), value, std::string());
}

void LocalizationExtentions::SetFormattedTextWithTag(engine::Text& text, std::string_view key,
                                                     const std::string& value1, const std::string& value2) {
    text.SetText(Format(TextOf(key), value1, value2));
}

// A lone value fills {0} whichever argument held it: "Level {0}" with "" and "5" gives "Level 5".
// With both empty the format comes back as it is, doubled braces included.
std::string LocalizationExtentions::Format(std::string_view format, const std::string& value1,
                                           const std::string& value2) {
    const std::string* first = nullptr;
    const std::string* second = nullptr;
    if (!value1.empty() && !value2.empty()) {
        first = &value1;
        second = &value2;
    } else if (!value1.empty()) {
        first = &value1;
    } else if (!value2.empty()) {
        first = &value2;
    } else {
        return std::string(format);
    }

    std::string out;
    out.reserve(format.size() + first->size() + (second ? second->size() : 0));
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Checked before placeholders, so "{{0}}" gives "{0}" and not a value.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c; // "{{" and "}}" are literal braces in a format
            ++i;
            continue;
        }
        // Matches a one-character placeholder such as {0}. When no value belongs to it, as with
        // {1} and a single value, the brace falls through to the plain copy below and the text
        // stays unchanged.
        if (c == '{' && i + 2 < format.size() && format[i + 2] == '}') {
            char digit = format[i + 1];
            const std::string* value = digit == '0' ? first : digit == '1' ? second : nullptr;
            if (value != nullptr) {
                out += *value;
                // Skips the digit and the closing brace; the loop's own step passes the opening
                // one.
                i += 2;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace Corvend
