#pragma once

#include "shell/theme/ThemeConfig.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Corvend {

// The settings asset "UIThemeSettings" (assets/settings/UIThemeSettings.json).
struct UIThemeSettings {
    static constexpr std::string_view AssetName = "settings/UIThemeSettings.json";

    bool useUIThemes = false;
    // Position among the valid entries (ThemeConfig::IsValid), not in the array.
    int defaultTheme = 0;
    std::vector<ThemeConfig> allThemeConfigs;

    // The valid entries in array order.
    std::vector<const ThemeConfig*> ValidThemes() const;

    // nullopt (logged) when the text is not a settings object; each entry's theme asset is read.
    static std::optional<UIThemeSettings> Parse(std::string_view text);
    static std::optional<UIThemeSettings> Load();
};

} // namespace Corvend
