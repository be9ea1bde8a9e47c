/*
 * Checks how the theme manager picks a theme at start, answers tag lookups and switches themes. A
 * table of start cases sets the settings and the stored name, then compares the chosen theme, the
 * stored name and the announcement. The other tests cover first-match lookups, SetTheme, and
 * settings that are absent or unreadable. Settings, stored name and event handlers must be in
 * place before StartManager, since the choice is made inside that call.
 */
#include "ThemeFixture.h"

#include "engine/core/Log.h"

namespace shell_theme_tests {
namespace {

using Corvend::ThemeManager;

struct ThemeStartCase {
    const char* name;
    bool useThemes;
    int defaultTheme;
    const char* storedName; // nullptr: none stored
    const char* expectedName;
    bool initialised;
    const char* storedAfter;
    const char* expectedBackground;
};

// GoogleTest finds this by its name and prints the case name in messages instead of the raw bytes
// of the struct.
void PrintTo(const ThemeStartCase& c, std::ostream* os) { *os << c.name; }

class ThemeStartTest : public ThemeFixture, public ::testing::WithParamInterface<ThemeStartCase> {};

TEST_P(ThemeStartTest, ChoosesStoresAndAnnounces) {
    const ThemeStartCase& c = GetParam();
    WriteSettings(c.useThemes, c.defaultTheme);
    if (c.storedName) engine::Preferences::Instance().SetString(ThemeManager::CurrentThemeNameKey, c.storedName);
    std::vector<std::string> announced;
    // Added before the manager starts, or the announcement made during its start would be missed.
    ThemeManager::OnThemeInitializedEvent.Add([&](const std::string& name) { announced.push_back(name); });

    ThemeManager& manager = StartManager();

    EXPECT_EQ(manager.UIThemeEnabled, c.useThemes);
    EXPECT_EQ(manager.hasInitialised, c.initialised);
    EXPECT_EQ(manager.GetCurrentThemeName(), c.expectedName);
    EXPECT_EQ(StoredTheme(), c.storedAfter);
    // A manager that did not initialise announces nothing, not even an empty name.
    EXPECT_EQ(announced, c.initialised ? std::vector<std::string>{c.expectedName} : std::vector<std::string>{});
    if (c.expectedBackground[0] == '\0') {
        EXPECT_EQ(manager.GetCurrentTheme(), nullptr);
        EXPECT_TRUE(manager.GetThemeSpriteWithTag("GPBG").Empty());
    } else {
        EXPECT_TRUE(SpriteIs(manager.GetThemeSpriteWithTag("GPBG"), c.expectedBackground));
    }
}

// The valid themes are Ocean at 0 and Forest at 1. Index 2 is out of range, so no theme is loaded
// and nothing is stored. An unknown stored name is overwritten by the default's. With themes off,
// the stored name and the index are both ignored and left alone, yet lookups read the default
// theme.
INSTANTIATE_TEST_SUITE_P(
    Theme, ThemeStartTest,
    ::testing::Values(
        ThemeStartCase{"FirstValidByDefault", true, 0, nullptr, "Ocean", true, "Ocean", "bg_ocean"},
        // Position 1 among the valid entries skips the disabled, unnamed, asset-less and locked ones.
        ThemeStartCase{"DefaultCountsValidEntriesOnly", true, 1, nullptr, "Forest", true, "Forest", "bg_forest"},
        ThemeStartCase{"StoredThemeKept", true, 0, "Forest", "Forest", true, "Forest", "bg_forest"},
        ThemeStartCase{"UnknownStoredThemeTakesDefault", true, 0, "Gone", "Ocean", true, "Ocean", "bg_ocean"},
        ThemeStartCase{"DefaultOutOfRange", true, 2, nullptr, "", false, "<none>", ""},
        ThemeStartCase{"ThemesOffReadDefaultTheme", false, 1, "Forest", "", false, "Forest", "bg_default"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThemeFixture, LookupsTakeTheFirstExactTagAndLogUnknownOnes) {
    WriteSettings(true, 0);
    // Capture begins before the manager starts, because the colour that cannot be parsed is logged
    // while the theme loads.
    engine::LogCapture log;
    ThemeManager& manager = StartManager();
    EXPECT_TRUE(log.Contains("Broken")) << "a colour that does not parse is skipped at load";

    EXPECT_EQ(manager.GetThemeColorWithTag("PopUpText"), Blue);
    EXPECT_EQ(manager.GetThemeColorWithTag("Title"), Blue);
    EXPECT_FALSE(manager.GetThemeColorWithTag("popuptext").has_value()) << "names match exactly";
    EXPECT_FALSE(manager.GetThemeColorWithTag("Broken").has_value());
    EXPECT_TRUE(SpriteIs(manager.GetBlockSpriteWithTag("Block1"), "block_ocean"));

    // Entries from loading and from the lookups above must not satisfy the checks below.
    log.Clear();
    EXPECT_TRUE(manager.GetThemeSpriteWithTag("NoSuchTag").Empty());
    EXPECT_FALSE(manager.GetThemeColorWithTag("NoSuchColour").has_value());
    EXPECT_TRUE(log.Contains("NoSuchTag"));
    EXPECT_TRUE(log.Contains("NoSuchColour"));
}

TEST_F(ThemeFixture, SetThemeStoresAndAnnounces) {
    WriteSettings(true, 0);
    ThemeManager& manager = StartManager();
    std::vector<std::string> changed;
    ThemeManager::OnThemeChangedEvent.Add([&](const std::string& name) { changed.push_back(name); });

    // A name and a theme are enough for SetTheme here; the config need not come from the settings.
    Corvend::ThemeConfig forest;
    forest.themeName = "Forest";
    forest.uiTheme = Corvend::UITheme::Load("UIThemes/Forest");
    manager.SetTheme(forest);

    EXPECT_EQ(changed, std::vector<std::string>{"Forest"});
    EXPECT_EQ(StoredTheme(), "Forest");
    EXPECT_EQ(manager.GetThemeColorWithTag("PopUpText"), Green);
    // Ocean and the default theme both have this tag, so an empty answer shows that a lookup falls
    // back to neither.
    EXPECT_FALSE(manager.GetThemeColorWithTag("Title").has_value());
}

TEST_F(ThemeFixture, MissingOrBrokenSettingsLoadNoTheme) {
    for (const char* settings : {"", "not json"}) {
        SCOPED_TRACE(settings);
        // Removed on each pass, so the pass that writes nothing finds no settings file.
        std::filesystem::remove(folder.Path() / "assets/settings/UIThemeSettings.json");
        if (settings[0] != '\0') Write("settings/UIThemeSettings.json", settings);
        engine::GameObject& object = scene->CreateObject("Themes");
        auto& manager = object.AddComponent<ThemeManager>();
        EXPECT_FALSE(manager.UIThemeEnabled);
        EXPECT_FALSE(manager.hasInitialised);
        EXPECT_EQ(manager.GetCurrentTheme(), nullptr);
        EXPECT_FALSE(manager.GetThemeColorWithTag("PopUpText").has_value());
        // The manager must be gone before the next pass adds its own; the step below gives the
        // removal a frame.
        driver.Runtime.Destroy(object);
        driver.Step();
    }
}

} // namespace
} // namespace shell_theme_tests
