/*
 * Turns the theme settings JSON into a list of theme entries and picks out the usable ones. Load
 * reads the asset's text and hands it to Parse, which checks the root, reads fields through Read
 * and loads theme assets along the way. A wrongly typed field costs only that field, whereas a
 * root that is not an object fails the whole parse.
 */
#include "shell/theme/UIThemeSettings.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace Corvend {
namespace {

using json = nlohmann::json;

// Leaves field as it was when the key is missing, null or of the wrong type, so the members'
// initial values serve as the defaults.
template <class T>
void Read(const json& object, const char* name, T& field) {
    auto found = object.find(name);
    if (found == object.end() || found->is_null()) return;
    try {
        field = found->get<T>();
    } catch (const json::exception&) {
        engine::Log::Warning(std::string("[UIThemeSettings] Parse: ") + name + " has the wrong type; its default is used");
    }
}

} // namespace

std::vector<const ThemeConfig*> UIThemeSettings::ValidThemes() const {
    std::vector<const ThemeConfig*> valid;
    // The results point into allThemeConfigs, so they dangle once that vector is changed or the
    // settings are destroyed.
    for (const ThemeConfig& config : allThemeConfigs)
        if (config.IsValid()) valid.push_back(&config);
    return valid;
}

std::optional<UIThemeSettings> UIThemeSettings::Parse(std::string_view text) {
    json root = engine::ReadBoundedJsonValue(text);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error("[UIThemeSettings] Parse: the settings are not a JSON object");
        return std::nullopt;
    }
    UIThemeSettings settings;
    Read(root, "useUIThemes", settings.useUIThemes);
    Read(root, "defaultTheme", settings.defaultTheme);
    // Entries naming the same asset share one theme.
    std::map<std::string, std::shared_ptr<const UITheme>> loaded;
    if (auto configs = root.find("allThemeConfigs"); configs != root.end() && configs->is_array()) {
        for (const json& entry : *configs) {
            if (!entry.is_object()) continue;
            ThemeConfig config;
            std::string themeAsset;
            Read(entry, "isEnabled", config.isEnabled);
            Read(entry, "themeName", config.themeName);
            Read(entry, "demoSprite", config.demoSprite);
            Read(entry, "uiTheme", themeAsset);
            Read(entry, "defaultStatus", config.defaultStatus);
            Read(entry, "unlockCost", config.unlockCost);
            if (!themeAsset.empty()) {
                // try_emplace adds an empty pointer only for a name not seen before, so two
                // entries naming "a" cause one Load and share its result.
                auto [it, added] = loaded.try_emplace(themeAsset);
                if (added) it->second = UITheme::Load(themeAsset);
                config.uiTheme = it->second;
            }
            settings.allThemeConfigs.push_back(std::move(config));
        }
    }
    return settings;
}

std::optional<UIThemeSettings> UIThemeSettings::Load() {
    std::optional<std::string> text = engine::Assets::ReadText(AssetName);
    if (!text) return std::nullopt;
    return Parse(*text);
}

} // namespace Corvend
