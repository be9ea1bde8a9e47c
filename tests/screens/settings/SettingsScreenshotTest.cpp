/*
 * Draws the settings screens, and the developer panel in developer builds, and checks that each
 * picture shows a light panel over a dimmed scene. Each test prepares some state, loads the home
 * scene, opens one screen and hands over to a shared check that waits, draws and samples. State
 * that should appear in the picture has to be set before the screen opens.
 */
#include "screens/settings/SettingsFixture.h"

#include "screens/settings/ConsentSetting.h"
#include "screens/settings/LangaugeSelection.h"
#include "screens/settings/ReviewAppScreen.h"
#include "screens/settings/SelectRatingStars.h"
#include "screens/settings/UISettings.h"
#include "support/ScreenShot.h"

#if TILVARO_DEVELOPER
#include "screens/developer/Cheat.h"
#endif

namespace settings_tests {
namespace {

// Each settings screen over the home scene's background, drawn headless at half the reference size.
class SettingsScreenshotTest : public SettingsFixture {
protected:
    // A fatal failure in SetUp keeps the test body from running, so nothing is drawn when the
    // renderer is not ready.
    void SetUp() override { ASSERT_TRUE(shot.Ready()); }

    // The light panel covers the middle; the dimmed scene shows at the edges.
    void ExpectPanelOverDimmedScene(const std::string& name) {
        driver.StepSeconds(0.5);
        // The point is in reference units, twice the picture's size: x is 540 - 400 = 140, left of
        // the middle, and y is 960, half the height.
        EXPECT_TRUE(shot.PanelOverDimmed(shot.Shoot(driver.Runtime, name), {540 - 400, 960}));
    }

    testing_support::ScreenShot shot{540, 960};
};

TEST_F(SettingsScreenshotTest, SettingsScreen) {
    // A stored 1 means off, so the picture shows one switch in its off state beside the others.
    Prefs().SetInt("isMusicEnabled", 1);
    LoadMain();
    Open<UISettings>();
    ExpectPanelOverDimmedScene("settings_screen.png");
}

TEST_F(SettingsScreenshotTest, LanguageList) {
    LoadMain();
    Open<LangaugeSelection>();
    ExpectPanelOverDimmedScene("settings_language_list.png");
}

TEST_F(SettingsScreenshotTest, RateUsPopup) {
    LoadMain();
    Open<ReviewAppScreen>();
    // Gives the popup a frame to start before a star is set on it.
    driver.Step();
    Screens.Review->GetGameObject().FindDeep("Stars")->GetComponent<SelectRatingStars>()->ProcessStar(6);
    ExpectPanelOverDimmedScene("settings_rate_us.png");
}

TEST_F(SettingsScreenshotTest, ConsentScreen) {
    LoadMain();
    Open<ConsentSetting>();
    ExpectPanelOverDimmedScene("settings_consent.png");
}

#if TILVARO_DEVELOPER
TEST_F(SettingsScreenshotTest, DeveloperPanel) {
    LoadMain();
    // Set before Show, so the panel has these values to display when it opens.
    TilvaroUserData::Instance().CurrentDifficultyIndex = 2;
    TilvaroUserData::Instance().SecuredData.JourneyLevel = 5;
    Developer.Panel->Show();
    driver.Step();
    // The field is tapped before the keys, so that the digits 1 and 2 have somewhere to go.
    Tap(Developer.Panel->GetGameObject(), "InputLevel");
    Tap(Developer.Panel->GetGameObject(), "Key1");
    Tap(Developer.Panel->GetGameObject(), "Key2");
    ExpectPanelOverDimmedScene("developer_panel.png");
}
#endif

} // namespace
} // namespace settings_tests
