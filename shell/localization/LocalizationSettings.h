#pragma once

#include "shell/localization/LocalizedLanguage.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Corvend {

// The settings asset "LocalizationSettings" (assets/settings/LocalizationSettings.json).
struct LocalizationSettings {
    static constexpr std::string_view AssetName = "settings/LocalizationSettings.json";

    bool useLocalization = true;
    std::vector<LocalizedLanguage> localizedLanguages;
    // Index into the usable languages, not into localizedLanguages.
    int defaultLangauge = 0;
    bool localizeToSystemDetectedLanguage = false;

    // nullopt (logged) when the text is not a settings object.
    static std::optional<LocalizationSettings> Parse(std::string_view text);
    // nullopt (logged) when the asset is missing or broken.
    static std::optional<LocalizationSettings> Load();
};

} // namespace Corvend
