#pragma once

#include "shell/theme/ColorThemeTag.h"
#include "shell/theme/SpriteThemeTag.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvend {

// A theme asset: colours and pictures by tag.
struct UITheme {
    static constexpr std::string_view DefaultThemeAsset = "UIThemes/DefaultTheme";

    std::vector<ColorThemeTag> colorTags;
    std::vector<SpriteThemeTag> spriteTags;

    // First entry with exactly that name; null when none.
    const ColorThemeTag* FindColorTag(std::string_view tag) const;
    const SpriteThemeTag* FindSpriteTag(std::string_view tag) const;

    // "UIThemes/X" -> "themes/X.json" under the assets root.
    static std::string FileOf(std::string_view assetName);
    // Null (logged) when the text is not a theme object; bad entries are skipped with a log line.
    static std::shared_ptr<const UITheme> Parse(std::string_view text, std::string_view assetName);
    static std::shared_ptr<const UITheme> Load(std::string_view assetName);
};

} // namespace Corvend
