/*
 * Turns the JSON text of the settings asset into a LocalizationSettings. Load fetches the text and
 * hands it to Parse, which goes through the root members and then the language entries, taking
 * each value by way of Read. Only a text that is not a JSON object fails as a whole; a bad member
 * or entry costs just itself and a warning.
 */
#include "shell/localization/LocalizationSettings.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Corvend {
namespace {

using json = nlohmann::json;

// A member of the wrong type is reported and keeps its default rather than failing the whole asset.
template <class T>
void Read(const json& object, const char* name, T& field, const std::string& where) {
    auto found = object.find(name);
    // An absent or null member keeps its default without a warning.
    if (found == object.end() || found->is_null()) return;
    try {
        // The conversion throws before the assignment, so the string "yes" for useLocalization
        // leaves the field true.
        field = found->get<T>();
    } catch (const json::exception&) {
        engine::Log::Warning("[LocalizationSettings] Parse: " + where + "." + name + " has the wrong type; its default is used");
    }
}

} // namespace

std::optional<LocalizationSettings> LocalizationSettings::Parse(std::string_view text) {
    json root = engine::ReadBoundedJsonValue(text);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error("[LocalizationSettings] Parse: the settings are not a JSON object");
        return std::nullopt;
    }
    LocalizationSettings settings;
    Read(root, "useLocalization", settings.useLocalization, "$");
    Read(root, "defaultLangauge", settings.defaultLangauge, "$");
    Read(root, "localizeToSystemDetectedLanguage", settings.localizeToSystemDetectedLanguage, "$");
    auto languages = root.find("localizedLanguages");
    // Without an array here the settings are still returned, with an empty language list.
    if (languages != root.end() && languages->is_array()) {
        for (size_t i = 0; i < languages->size(); ++i) {
            const json& entry = (*languages)[i];
            std::string where = "$.localizedLanguages[" + std::to_string(i) + "]";
            if (!entry.is_object()) {
                engine::Log::Warning("[LocalizationSettings] Parse: " + where + " is not an object; skipped");
                // Later entries move up: if entry 0 is skipped, entry 1 becomes
                // localizedLanguages[0], while warnings keep the index used in the asset.
                continue;
            }
            LocalizedLanguage lang;
            Read(entry, "languageName", lang.languageName, where);
            Read(entry, "isLanguageEnabled", lang.isLanguageEnabled, where);
            Read(entry, "langaugeDisplayName", lang.langaugeDisplayName, where);
            Read(entry, "languageCode", lang.languageCode, where);
            Read(entry, "languageFlag", lang.languageFlag, where);
            Read(entry, "localizedTextFile", lang.localizedTextFile, where);
            settings.localizedLanguages.push_back(std::move(lang));
        }
    }
    return settings;
}

std::optional<LocalizationSettings> LocalizationSettings::Load() {
    std::optional<std::string> text = engine::Assets::ReadText(AssetName);
    if (!text) return std::nullopt;
    return Parse(*text);
}

} // namespace Corvend
