/*
 * Reads a theme from a JSON asset and finds its entries by tag name. Load turns the asset name
 * into a file path, reads the text and passes it to Parse, which builds the two tag lists. Parsing
 * is lenient: a bad entry costs only itself, and a missing or non-array list stays empty while the
 * theme is still returned. Only an unreadable file or a root that is not an object gives null.
 */
#include "shell/theme/UITheme.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/ui/RichText.h"

#include <nlohmann/json.hpp>

namespace Corvend {
namespace {

using json = nlohmann::json;

// Checks the type before get, which would throw on a non-string; a numeric member thus reads as an
// empty string, just like a missing one.
std::string StringMember(const json& entry, const char* name) {
    auto found = entry.find(name);
    return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

// Scans in file order, so the first of two entries with the same name wins. The pointer refers
// into the theme's own list and must not outlive the theme.
const ColorThemeTag* UITheme::FindColorTag(std::string_view tag) const {
    for (const ColorThemeTag& entry : colorTags)
        if (entry.tagName == tag) return &entry;
    return nullptr;
}

const SpriteThemeTag* UITheme::FindSpriteTag(std::string_view tag) const {
    for (const SpriteThemeTag& entry : spriteTags)
        if (entry.tagName == tag) return &entry;
    return nullptr;
}

std::string UITheme::FileOf(std::string_view assetName) {
    constexpr std::string_view prefix = "UIThemes/";
    std::string_view name = assetName;
    // The prefix is optional: "UIThemes/DefaultTheme" and "DefaultTheme" both become
    // "themes/DefaultTheme.json".
    if (name.substr(0, prefix.size()) == prefix) name.remove_prefix(prefix.size());
    return "themes/" + std::string(name) + ".json";
}

std::shared_ptr<const UITheme> UITheme::Parse(std::string_view text, std::string_view assetName) {
    std::string where = "[UITheme] Parse " + std::string(assetName) + ": ";
    json root = engine::ReadBoundedJsonValue(text);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error(where + "not a JSON object");
        return nullptr;
    }
    auto theme = std::make_shared<UITheme>();
    if (auto colors = root.find("colorTags"); colors != root.end() && colors->is_array()) {
        for (const json& entry : *colors) {
            if (!entry.is_object()) continue;
            std::string name = StringMember(entry, "tagName");
            std::string value = StringMember(entry, "tagColor");
            std::optional<engine::Color> color = engine::RichText::ParseColor(value);
            // A colour entry needs both a name and a readable colour; dropping it makes later
            // lookups report the tag as missing, which leaves targets' colours alone.
            if (name.empty() || !color) {
                engine::Log::Warning(where + "colour tag \"" + name + "\" with colour \"" + value + "\" is skipped");
                continue;
            }
            theme->colorTags.push_back({name, *color});
        }
    }
    if (auto sprites = root.find("spriteTags"); sprites != root.end() && sprites->is_array()) {
        for (const json& entry : *sprites) {
            if (!entry.is_object()) continue;
            std::string name = StringMember(entry, "tagName");
            if (name.empty()) {
                engine::Log::Warning(where + "a sprite tag without a name is skipped");
                continue;
            }
            // An entry without a sprite name is kept with an empty one: the tag is then found, and
            // users of the theme handle the empty name themselves.
            theme->spriteTags.push_back({name, StringMember(entry, "tagSprite")});
        }
    }
    return theme;
}

std::shared_ptr<const UITheme> UITheme::Load(std::string_view assetName) {
    std::string file = FileOf(assetName);
    std::optional<std::string> text = engine::Assets::ReadText(file);
    // Returns null without logging here, unlike the parse failure in Parse.
    if (!text) return nullptr;
    return Parse(*text, assetName);
}

} // namespace Corvend
