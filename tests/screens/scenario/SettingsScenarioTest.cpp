#include "GameSession.h"

#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/PreferencesFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/profile/ProfileManager.h"
#include "shell/audio/MusicButton.h"
#include "screens/settings/LangaugeSelection.h"
#include "screens/settings/UISettings.h"
#include "shell/localization/LocalizationManager.h"

#include <string>
#include <variant>

namespace scenario {
namespace {

// The settings screen from the home screen's gear: its four switches, kept
// in the preferences file in their stored form (1 = off), and the language
// list, whose choice changes every text at once and the next launch too.
class SettingsScenarioTest : public GameSession {
protected:
    void OpenSettings() {
        ASSERT_TRUE(TapNamed("BtnSettings"));
        ASSERT_TRUE(StepUntil([this] { return Open<UISettings>() != nullptr; }, 1)) << DescribeScreen();
        StepSeconds(0.5);
    }
    // A preference as written to the data folder; -1 when the file or the key is absent.
    int OnDisk(const std::string& key) {
        const auto text = engine::FileSystem::ReadAll(folder / "prefs.json");
        std::string reason;
        const auto values = text ? engine::PreferencesFormat::Read(*text, reason) : std::nullopt;
        if (!values) return -1;
        const auto found = values->find(key);
        const int* value = found != values->end() ? std::get_if<int>(&found->second) : nullptr;
        return value != nullptr ? *value : -1;
    }
};

struct SwitchCase {
    const char* Button;
    const char* Key;
    bool (Corvend::ProfileManager::*Enabled)() const;
};

TEST_F(SettingsScenarioTest, EachSwitchTurnsItsSettingOffAndOnAndTheFileKeepsItInverted) {
    TutorialAlreadySeen();
    Launch();
    StartToHome();
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    EXPECT_TRUE(Sees("SETTINGS") && Sees("SOUND") && Sees("MUSIC") && Sees("VIBRATION") && Sees("LANGUAGE"))
        << DescribeScreen();
    EXPECT_TRUE(Sees("Version : 1.0.0")) << DescribeScreen();

    const SwitchCase switches[] = {
        {"BtnSound", "isSoundEnabled", &Corvend::ProfileManager::IsSoundEnabled},
        {"BtnMusic", "isMusicEnabled", &Corvend::ProfileManager::IsMusicEnabled},
        {"BtnVibration", "isVibrationEnabled", &Corvend::ProfileManager::IsVibrationEnabled},
        {"BtnNotification", "isNotificationEnabled", &Corvend::ProfileManager::IsNotificationEnabled},
    };
    Corvend::ProfileManager* profile = Corvend::ProfileManager::Instance();
    ASSERT_NE(profile, nullptr);
    for (const SwitchCase& row : switches) {
        SCOPED_TRACE(row.Button);
        EXPECT_TRUE((profile->*row.Enabled)()) << "on for a new player";
        ASSERT_TRUE(TapNamed(row.Button));
        EXPECT_FALSE((profile->*row.Enabled)());
        EXPECT_EQ(OnDisk(row.Key), 1) << "stored as 1 = off";
        ASSERT_TRUE(TapNamed(row.Button));
        EXPECT_TRUE((profile->*row.Enabled)());
        EXPECT_EQ(OnDisk(row.Key), 0);
    }

    // Music off survives the process.
    ASSERT_TRUE(TapNamed("BtnMusic"));
    ASSERT_TRUE(TapNamed("BtnClose"));
    EXPECT_TRUE(StepUntil([this] { return Open<UISettings>() == nullptr; }, 1)) << DescribeScreen();
    Close();
    Launch();
    StartToHome();
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    profile = Corvend::ProfileManager::Instance();
    ASSERT_NE(profile, nullptr);
    EXPECT_FALSE(profile->IsMusicEnabled());
    EXPECT_TRUE(profile->IsSoundEnabled());
    // The switch shows it: the music button's picture is its "off" one.
    auto* music = One<Corvend::MusicButton>();
    ASSERT_NE(music, nullptr);
    const engine::Image* picture = music->TargetButton ? music->TargetButton->TargetGraphic.Get() : nullptr;
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->GetSprite() == music->musicOffSprite);
    ASSERT_TRUE(TapNamed("BtnMusic"));
    EXPECT_TRUE(picture->GetSprite() == music->musicOnSprite);
    EXPECT_EQ(OnDisk("isMusicEnabled"), 0);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(SettingsScenarioTest, TheLanguageListSwitchesEveryTextAndTheNextLaunchKeepsIt) {
    TutorialAlreadySeen();
    Launch();
    StartToHome();
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    ASSERT_TRUE(TapLabel("LANGUAGE"));
    ASSERT_TRUE(StepUntil([this] { return Open<LangaugeSelection>() != nullptr; }, 1)) << DescribeScreen();
    StepSeconds(0.5);
    EXPECT_EQ(Open<UISettings>(), nullptr) << "the list replaces the settings screen";
    EXPECT_TRUE(Sees("English") && Sees("Español")) << DescribeScreen();

    ASSERT_TRUE(TapLabel("Español"));
    StepSeconds(0.5);
    // Every text on show follows, the list's own title and the home screen under it.
    EXPECT_TRUE(Sees("IDIOMA")) << DescribeScreen();
    EXPECT_TRUE(Sees("CLÁSICO") && Sees("AVENTURA")) << DescribeScreen();
    EXPECT_FALSE(Sees("CLASSIC")) << DescribeScreen();
    ASSERT_TRUE(TapNamed("BtnClose"));
    ASSERT_TRUE(StepUntil([this] { return Open<LangaugeSelection>() == nullptr; }, 1)) << DescribeScreen();

    // Screens opened later come up in the new language.
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    EXPECT_TRUE(Sees("AJUSTES") && Sees("SONIDO")) << DescribeScreen();

    Close();
    Launch();
    ASSERT_TRUE(StepUntil([this] { return Sees("Cargando..."); }, 5)) << "the loading screen speaks Spanish; " << DescribeScreen();
    // An app-open test ad over the loading screen is closed first, as a player would.
    ASSERT_TRUE(StepUntil([this] { return ButtonLabelled("CONTINUAR") != nullptr && !AdShowing(); }, 10))
        << DescribeScreen();
    ASSERT_TRUE(TapLabel("CONTINUAR"));
    ASSERT_TRUE(StepUntil([this] { return At(Home); }, 4)) << DescribeScreen();
    EXPECT_TRUE(Sees("CLÁSICO")) << DescribeScreen();
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

} // namespace
} // namespace scenario
