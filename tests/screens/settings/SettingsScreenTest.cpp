/*
 * Checks the settings screen through its buttons: opening and closing, the four on/off switches,
 * the two links and the touch gate. Tests load the home scene, open the screen through its hook,
 * tap by object name, and then look at the profile, the stored preferences, the pictures or the
 * recorded links. Switches and links are table-driven, so a new one needs a row rather than a new
 * test. A value that must exist when the screen starts is stored before LoadMain.
 */
#include "screens/settings/SettingsFixture.h"

#include "foundation/profile/ProfileManager.h"
#include "screens/settings/LangaugeSelection.h"
#include "screens/settings/UISettings.h"
#include "shell/audio/SettingsScreenHook.h"

#include <functional>

namespace settings_tests {
namespace {

using Corvend::ProfileManager;

class SettingsScreenTest : public SettingsFixture {
protected:
    // Dereferences a pointer the scene builder fills, so it is valid after LoadMain.
    const engine::GameObject& Screen() const { return Screens.Settings->GetGameObject(); }
    // Uses the hook rather than the fixture's Open, so the wiring behind the hook is tested too,
    // and then runs one frame before the screen is inspected.
    void OpenSettings() {
        Corvend::SettingsScreenHook::CallOpen();
        driver.Step();
    }
};

TEST_F(SettingsScreenTest, TheSettingsButtonOpensTheScreenWithTheVersion) {
    LoadMain();
    EXPECT_FALSE(IsOpen(Screens.Settings));
    OpenSettings();
    ASSERT_TRUE(IsOpen(Screens.Settings));
    EXPECT_EQ(TextIn(Screen(), "TxtVersion"), "Version : 2.3.4");

    Tap(Screen(), "BtnClose");
    EXPECT_FALSE(IsOpen(Screens.Settings));
    EXPECT_NE(std::find(Crumbs.begin(), Crumbs.end(), "hide_ui: UISettings"), Crumbs.end());
}

// The bare scene holds no settings screens, so both openers have to report false instead of
// failing on a missing screen.
TEST_F(SettingsScreenTest, OpeningIsHarmlessInAScreenWithoutSettings) {
    driver.LoadEmptyScene("Bare");
    EXPECT_FALSE(SettingsSeams::OpenSettings());
    EXPECT_FALSE(SettingsSeams::OpenRateUs());
}

struct SwitchCase {
    std::string Name;
    std::string Button;
    std::string Key;
    // Gives the profile's view, where true means enabled; the stored number runs the other way.
    std::function<bool(const ProfileManager&)> Reads;
    // The object whose picture tells the state, and what its sprite holds when off.
    std::string Picture;
};

class SettingsSwitchTest : public SettingsScreenTest, public ::testing::WithParamInterface<SwitchCase> {
protected:
    // Whether the switch shows "off": the sound switch swaps panels, the others their picture.
    bool ShowsOff(const SwitchCase& c) const {
        // For sound this name is a panel rather than an image. The two panels must disagree, since
        // both shown or both hidden would be neither on nor off.
        if (c.Picture == "PnlSoundOff") {
            const engine::GameObject* off = Screen().FindDeep("PnlSoundOff");
            const engine::GameObject* on = Screen().FindDeep("PnlSoundOn");
            EXPECT_NE(off->ActiveSelf(), on->ActiveSelf());
            return off->ActiveSelf();
        }
        return SpriteOf(*Screen().FindDeep(c.Button), c.Picture).find("_off") != std::string::npos;
    }
};

// The keys say "enabled", yet 1 is stored for off. From a fresh start the switch is on; the first
// tap stores 1 and the second stores 0. Reading with a default of -1 tells a key that was never
// written from a stored 0.
TEST_P(SettingsSwitchTest, ASwitchIsStoredAsOneForOffAndZeroForOn) {
    const SwitchCase& c = GetParam();
    LoadMain();
    OpenSettings();
    ProfileManager& profile = *ProfileManager::Instance();
    ASSERT_TRUE(c.Reads(profile));
    EXPECT_FALSE(ShowsOff(c));

    Tap(Screen(), c.Button);
    EXPECT_FALSE(c.Reads(profile));
    EXPECT_EQ(Prefs().GetInt(c.Key, -1), 1);
    EXPECT_TRUE(ShowsOff(c));

    Tap(Screen(), c.Button);
    EXPECT_TRUE(c.Reads(profile));
    EXPECT_EQ(Prefs().GetInt(c.Key, -1), 0);
    EXPECT_FALSE(ShowsOff(c));
}

TEST_P(SettingsSwitchTest, AStoredOneOpensTheScreenWithTheSwitchOff) {
    const SwitchCase& c = GetParam();
    // Written before the scene loads, so that the profile starts from it. One tap then has to turn
    // the switch on, which stores 0.
    Prefs().SetInt(c.Key, 1);
    LoadMain();
    OpenSettings();
    EXPECT_FALSE(c.Reads(*ProfileManager::Instance()));
    EXPECT_TRUE(ShowsOff(c));

    Tap(Screen(), c.Button);
    EXPECT_EQ(Prefs().GetInt(c.Key, -1), 0);
    EXPECT_FALSE(ShowsOff(c));
}

// The last argument turns each row's Name into part of the test's name, so names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsSwitchTest,
    ::testing::Values(
        SwitchCase{"Sound", "BtnSound", "isSoundEnabled", [](const ProfileManager& p) { return p.IsSoundEnabled(); },
                   "PnlSoundOff"},
        SwitchCase{"Music", "BtnMusic", "isMusicEnabled", [](const ProfileManager& p) { return p.IsMusicEnabled(); },
                   "Picture"},
        SwitchCase{"Vibration", "BtnVibration", "isVibrationEnabled",
                   [](const ProfileManager& p) { return p.IsVibrationEnabled(); }, "Picture"},
        SwitchCase{"Notification", "BtnNotification", "isNotificationEnabled",
                   [](const ProfileManager& p) { return p.IsNotificationEnabled(); }, "Picture"}),
    [](const auto& info) { return info.param.Name; });

struct LinkCase {
    std::string Name;
    std::string Button;
    std::string Url;
};

class SettingsLinkTest : public SettingsScreenTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(SettingsLinkTest, ALinkOpensTwoTenthsOfASecondAfterTheTap) {
    LoadMain();
    OpenSettings();
    // Clicks directly because Tap also steps 0.3 seconds, which would run past the delay and hide
    // whether the link opened at once.
    pointer.Click(*Screen().FindDeep(GetParam().Button));
    EXPECT_TRUE(Opened.empty()) << "not at once";
    driver.StepSeconds(0.25);
    // Comparing the whole list also catches a link that opens twice.
    EXPECT_EQ(Opened, std::vector<std::string>{GetParam().Url});
    EXPECT_TRUE(IsOpen(Screens.Settings));
}

// The links of the shipped settings asset.
INSTANTIATE_TEST_SUITE_P(Settings, SettingsLinkTest,
                         ::testing::Values(LinkCase{"Support", "BtnSupport", "https://corvend.example/tilvaro/support"},
                                           LinkCase{"PrivacyPolicy", "BtnPrivacyPolicy",
                                                    "https://corvend.example/tilvaro/privacy"}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(SettingsScreenTest, AHandlerRefusedByTheTouchGateDoesNothing) {
    LoadMain();
    OpenSettings();
    // With the gate closed, the handlers are called directly, so it is their own check of the gate
    // that is tested. The half second stepped afterwards is longer than the 0.2 second link delay,
    // so a link that got through would be recorded by then.
    Corvend::InputManager::Instance()->DisableTouchForDelay(1);
    Screens.Settings->OnSupportButtonPressed();
    Screens.Settings->OnSelectLanguageButtonPressed();
    Screens.Settings->OnCloseButtonPressed();
    driver.StepSeconds(0.5);
    EXPECT_TRUE(Opened.empty());
    EXPECT_TRUE(IsOpen(Screens.Settings));
    EXPECT_FALSE(IsOpen(Screens.Languages));
}

} // namespace
} // namespace settings_tests
