/*
 * Checks the shipped theme data rather than code: the settings must load, their default must point
 * at a valid theme, and each theme must have the listed tags and existing sprite files. A renamed
 * sprite or a dropped tag shows up here.
 */
#include "engine/platform/Assets.h"
#include "shell/theme/UIThemeSettings.h"
#include "shell/theme/UITheme.h"

#include <gtest/gtest.h>

#include <string>

namespace shell_theme_tests {
namespace {

// Every theme the build can show: the default one and each valid entry's.
TEST(ShippedThemes, SettingsChooseAValidThemeAndEveryThemeHasTheListTagsAndItsSprites) {
    engine::Assets::SetRoot("");
    std::optional<Corvend::UIThemeSettings> settings = Corvend::UIThemeSettings::Load();
    ASSERT_TRUE(settings.has_value());
    std::vector<const Corvend::ThemeConfig*> valid = settings->ValidThemes();
    // The default is a position among the valid themes, not among the entries in the file. Its
    // sign is tested before the cast to size_t, which would turn a negative number into a huge
    // one.
    ASSERT_GE(settings->defaultTheme, 0);
    ASSERT_LT(static_cast<size_t>(settings->defaultTheme), valid.size());

    std::vector<std::pair<std::string, std::shared_ptr<const Corvend::UITheme>>> themes{
        {"DefaultTheme", Corvend::UITheme::Load(Corvend::UITheme::DefaultThemeAsset)}};
    for (const Corvend::ThemeConfig* config : valid) {
        themes.emplace_back(config->themeName, config->uiTheme);
        EXPECT_TRUE(engine::Assets::Exists("sprites/" + config->demoSprite + ".svg")) << config->demoSprite;
    }
    for (const auto& [name, theme] : themes) {
        SCOPED_TRACE(name);
        ASSERT_NE(theme, nullptr);
        // A tag may be a colour or a sprite; either kind passes.
        for (const char* tag : {"GPBG", "PopUpText", "PopUpButton", "UnlockThemeButton", "PopUpTitle"})
            EXPECT_TRUE(theme->FindColorTag(tag) || theme->FindSpriteTag(tag)) << tag;
        for (const Corvend::SpriteThemeTag& tag : theme->spriteTags)
            EXPECT_TRUE(engine::Assets::Exists("sprites/" + tag.tagSprite + ".svg") ||
                        engine::Assets::Exists("sprites/" + tag.tagSprite + ".png"))
                << tag.tagName << " -> " << tag.tagSprite;
    }
}

} // namespace
} // namespace shell_theme_tests
