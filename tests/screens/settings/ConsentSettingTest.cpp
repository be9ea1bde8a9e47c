/*
 * Drives the consent screen through its buttons and checks what it leaves in the preferences and
 * which pages it opens. The flag is written when the screen is first created, so the tests load
 * the main scene, open the screen and step a frame before looking.
 */
#include "screens/settings/SettingsFixture.h"

#include "screens/settings/ConsentSetting.h"

namespace settings_tests {
namespace {

class ConsentSettingTest : public SettingsFixture {
protected:
    const engine::GameObject& Screen() const { return Screens.Consent->GetGameObject(); }
};

TEST_F(ConsentSettingTest, TheScreenMarksConsentAsRequiredWhenItIsCreated) {
    LoadMain();
    EXPECT_FALSE(Prefs().HasKey(ConsentSetting::ConsentRequiredKey)) << "built closed, not created yet";
    Open<ConsentSetting>();
    driver.Step();
    EXPECT_EQ(Prefs().GetInt(ConsentSetting::ConsentRequiredKey), 1);
}

TEST_F(ConsentSettingTest, BothAnswersOnlyCloseTheScreen) {
    // The scene is loaded again for the second answer, because the first one has closed the
    // screen.
    for (const char* answer : {"BtnContinue", "BtnNotNow"}) {
        LoadMain();
        Open<ConsentSetting>();
        driver.Step();
        Tap(Screen(), answer);
        EXPECT_FALSE(IsOpen(Screens.Consent)) << answer;
        EXPECT_EQ(Prefs().GetInt(ConsentSetting::ConsentRequiredKey), 1) << answer;
        EXPECT_TRUE(Opened.empty()) << answer;
    }
}

TEST_F(ConsentSettingTest, ThePrivacyPolicyOpensAfterItsDelay) {
    LoadMain();
    Open<ConsentSetting>();
    driver.Step();
    // The raw click lets the test look before the delay has run out.
    pointer.Click(*Screen().FindDeep("BtnPrivacyPolicy"));
    EXPECT_TRUE(Opened.empty());
    driver.StepSeconds(0.25);
    EXPECT_EQ(Opened, std::vector<std::string>{"https://corvend.example/tilvaro/privacy"});
    EXPECT_TRUE(IsOpen(Screens.Consent));
}

} // namespace
} // namespace settings_tests
