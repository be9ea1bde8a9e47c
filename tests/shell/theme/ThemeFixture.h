/*
 * Gives each theme test a private world: a temporary folder with preferences and small theme
 * files, an empty scene and a manual clock. A test first calls WriteSettings, then StartManager,
 * because the manager reads the settings and picks its theme as soon as it is added. Preferences,
 * the assets root, the theme events and the touch flag are shared by the whole process, so the
 * fixture resets them around each test.
 */
#pragma once

#include "engine/core/Math.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "shell/input/InputManager.h"
#include "shell/theme/ThemeManager.h"
#include "support/FrameDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace shell_theme_tests {

// A scene on a manual clock, its own preference file and an assets root with
// three small themes and their sprites:
//   Default  PopUpText #101010, GPBG -> bg_default
//   Ocean    PopUpText #0000FF (then a second PopUpText #FF0000), GPBG -> bg_ocean
//   Forest   PopUpText #00FF00, GPBG -> bg_forest, no "Title" colour
class ThemeFixture : public ::testing::Test {
public:
    // Differs from the theme colours below, so a target that still has it was not touched by a
    // theme.
    static constexpr engine::Color Designed{0.5f, 0.5f, 0.5f, 1};
    static constexpr engine::Color Blue = engine::Color::FromRgba8(0, 0, 255);
    static constexpr engine::Color Green = engine::Color::FromRgba8(0, 255, 0);
    // 16 is hexadecimal 10, which makes this the #101010 of the default theme.
    static constexpr engine::Color DefaultText = engine::Color::FromRgba8(16, 16, 16);

protected:

    ThemeFixture() {
        engine::Preferences::Open(folder / "prefs.json");
        engine::Preferences::Instance().DeleteAll();
        engine::Assets::SetRoot(folder / "assets");
        for (const char* dir : {"settings", "themes", "sprites"})
            std::filesystem::create_directories(folder / "assets" / dir);
        for (const char* sprite : {"bg_default", "bg_ocean", "bg_forest", "block_ocean", "block_forest"})
            Write(std::string("sprites/") + sprite + ".svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)");
        Write("themes/DefaultTheme.json",
              R"({"colorTags":[{"tagName":"PopUpText","tagColor":"#101010"},{"tagName":"Title","tagColor":"#101010"}],
                  "spriteTags":[{"tagName":"GPBG","tagSprite":"bg_default"}]})");
        // The second PopUpText shows that the first match wins, Title spells the same blue with an
        // alpha part, and Broken has a colour that cannot be parsed.
        Write("themes/Ocean.json",
              R"({"colorTags":[{"tagName":"PopUpText","tagColor":"#0000FF"},{"tagName":"PopUpText","tagColor":"#FF0000"},
                               {"tagName":"Title","tagColor":"#0000FFFF"},{"tagName":"Broken","tagColor":"blue-ish"}],
                  "spriteTags":[{"tagName":"GPBG","tagSprite":"bg_ocean"},{"tagName":"Block1","tagSprite":"block_ocean"}]})");
        Write("themes/Forest.json",
              R"({"colorTags":[{"tagName":"PopUpText","tagColor":"#00FF00"}],
                  "spriteTags":[{"tagName":"GPBG","tagSprite":"bg_forest"},{"tagName":"Block1","tagSprite":"block_forest"}]})");
        Clean();
        scene = &driver.LoadEmptyScene("Themes");
    }
    // The members are destroyed after this body, so the folder still exists while the preferences
    // are cleared.
    ~ThemeFixture() override {
        Clean();
        engine::Preferences::Instance().DeleteAll();
        engine::Assets::SetRoot("");
    }

    // The events are static and outlive a test, while the handlers that tests add capture local
    // variables by reference. A handler left behind would write to variables that are gone.
    static void Clean() {
        Corvend::ThemeManager::OnThemeInitializedEvent.Clear();
        Corvend::ThemeManager::OnThemeChangedEvent.Clear();
        Corvend::InputManager::isTouchAvailable = true;
    }

    void Write(const std::string& name, const std::string& content) { folder.Write("assets/" + name, content); }

    // Entries in order: a disabled one, Ocean, an unnamed one, one whose asset is
    // missing, a locked one (defaultStatus 0), Forest. The valid ones are Ocean, Forest.
    void WriteSettings(bool useThemes, int defaultTheme) {
        // The index is written as given, even when it is out of range: 2 is one past the two valid
        // themes. A uiTheme of "UIThemes/Ocean" is found in the file themes/Ocean.json.
        Write("settings/UIThemeSettings.json",
              std::string(R"({"useUIThemes":)") + (useThemes ? "true" : "false") +
                  R"(,"defaultTheme":)" + std::to_string(defaultTheme) + R"(,"allThemeConfigs":[
                {"isEnabled":false,"themeName":"Off","uiTheme":"UIThemes/Ocean","defaultStatus":1},
                {"isEnabled":true,"themeName":"Ocean","demoSprite":"block_ocean","uiTheme":"UIThemes/Ocean","defaultStatus":1,"unlockCost":0},
                {"isEnabled":true,"themeName":"","uiTheme":"UIThemes/Ocean","defaultStatus":1},
                {"isEnabled":true,"themeName":"Ghost","uiTheme":"UIThemes/Missing","defaultStatus":1},
                {"isEnabled":true,"themeName":"Locked","uiTheme":"UIThemes/Forest","defaultStatus":0,"unlockCost":500},
                {"isEnabled":true,"themeName":"Forest","demoSprite":"block_forest","uiTheme":"UIThemes/Forest","defaultStatus":1,"unlockCost":250}]})");
    }

    Corvend::ThemeManager& StartManager() {
        return scene->CreateObject("Themes").AddComponent<Corvend::ThemeManager>();
    }

    static bool SpriteIs(const engine::Sprite& sprite, const std::string& name) {
        // Only the end of the path is compared, as the assets root is a temporary folder.
        return sprite.Path().ends_with("sprites/" + name + ".svg");
    }
    static std::string StoredTheme() {
        // The fallback lets a test tell that no theme name was stored.
        return engine::Preferences::Instance().GetString(Corvend::ThemeManager::CurrentThemeNameKey, "<none>");
    }

    // Declared before the driver, so the folder is made first and removed after the driver and its
    // scene are gone.
    testing_support::TempFolder folder{"tilvaro-theme"};
    testing_support::FrameDriver driver;
    engine::Scene* scene = nullptr;
};

} // namespace shell_theme_tests
