/*
 * Builds the popup by hand on an inactive object, shows it with made-up level data and checks
 * whether it opens, what it writes and how it treats touch. Input availability and the popup's
 * hooks are static, so they outlive a test and are put back around it. Time moves through the
 * frame driver, which is how the tests wait out the short touch block that follows a show. Which
 * gems count as already announced is remembered from one show to the next, so the order of Show
 * calls within a test matters.
 */
#include "engine/input/EventSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/levels/LevelUpNotifyPopup.h"
#include "shell/input/InputManager.h"
#include "LevelupFixture.h"

namespace levels_tests {
namespace {

using Corvend::InputManager;

// The base constructor runs first, so the scene exists and the preferences point at the test's own
// file before the popup is built.
class LevelUpNotifyPopupTest : public LevelupFixture {
protected:
    LevelUpNotifyPopupTest() {
        // A gate left closed by an earlier test would make the first Show refuse.
        InputManager::isTouchAvailable = true;
        scene->CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        engine::GameObject& root = scene->CreateObject("LevelUpNotifyPopup");
        popup = &root.AddComponent<LevelUpNotifyPopup>();
        popup->imgGem = &root.CreateChild("Gem").AddComponent<engine::Image>();
        popup->txtNewLevelValue = &root.CreateChild("Level").AddComponent<engine::Text>();
        button = &root.CreateChild("Close").AddComponent<engine::Button>();
        popup->btnClose = button;
        root.SetActive(false);
        // With 0 here the popup refuses to open, so the tutorial counts as seen unless a test says
        // otherwise.
        engine::Preferences::Instance().SetInt("gem_tutorial", 1);
        // The static hook holds a pointer to this fixture, so it must be reset before the fixture
        // is gone.
        LevelUpNotifyPopup::RequestInterstitial = [this] { ++Interstitials; };
        driver.Step();
    }
    ~LevelUpNotifyPopupTest() override {
        LevelUpNotifyPopup::ResetHooks();
        InputManager::isTouchAvailable = true;
    }

    // Just the level and the gem kinds vary; the other fields of a gem entry are the same
    // constants for all tests.
    static std::shared_ptr<LevelUpNotifyPopup::Data> Announce(int level, const Gems& gems) {
        auto data = std::make_shared<LevelUpNotifyPopup::Data>();
        data->NewLevel = level;
        for (BlockID id : gems) data->SpawnGems.push_back({0, id, false, {}});
        return data;
    }
    // Waits before hiding because Hide does nothing while touch is still held back from showing,
    // then gives the hide another 0.3 seconds before the caller looks.
    void Close() {
        driver.StepSeconds(0.3);
        popup->Hide();
        driver.StepSeconds(0.3);
    }
    std::string LevelText() const { return popup->txtNewLevelValue->GetText(); }

    LevelUpNotifyPopup* popup = nullptr;
    engine::Button* button = nullptr;
    int Interstitials = 0;
};

TEST_F(LevelUpNotifyPopupTest, AnnouncesEachNewGemKindOncePerRun) {
    popup->Show(Announce(2, {BlockID::Sapphire, BlockID::Gold}), nullptr);
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(LevelText(), "2");
    EXPECT_TRUE(button->Interactable());
    EXPECT_FALSE(InputManager::isTouchAvailable) << "touch is held back for a moment";
    Close();
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(Interstitials, 1);

    // The same two kinds in another order bring nothing new. In the next show Gold is old but Ruby
    // is new, and one new kind is enough to open.
    popup->Show(Announce(3, {BlockID::Gold, BlockID::Sapphire}), nullptr);
    EXPECT_FALSE(popup->IsOpen()) << "nothing new";
    popup->Show(Announce(4, {BlockID::Gold, BlockID::Ruby}), nullptr);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(LevelText(), "4");
}

TEST_F(LevelUpNotifyPopupTest, RefusedConditionsShowNothing) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::shared_ptr<UIGroupData> data;
    };
    const std::vector<Case> cases = {
        {"disabled", [this] { popup->SetEnable(false); }, Announce(2, {BlockID::Gold})},
        {"gem tutorial not seen", [] { engine::Preferences::Instance().SetInt("gem_tutorial", 0); },
         Announce(2, {BlockID::Gold})},
        {"another group's data", [] {}, std::make_shared<UIGroupData>()},
        {"no data", [] {}, nullptr},
    };
    // Both settings are restored before prepare runs, so a case fails for its own condition and
    // not for one left by the case before it.
    for (const Case& c : cases) {
        popup->SetEnable(true);
        engine::Preferences::Instance().SetInt("gem_tutorial", 1);
        c.prepare();
        popup->Show(c.data, nullptr);
        EXPECT_FALSE(popup->IsOpen()) << c.what;
        // A refused show must leave touch alone, or the player would be blocked with no popup on
        // screen.
        EXPECT_TRUE(InputManager::isTouchAvailable) << c.what;
    }
    popup->SetEnable(true);
    engine::Preferences::Instance().SetInt("gem_tutorial", 1);
    // Gold was part of two refused cases, so opening here proves that a refusal does not record
    // the gem.
    popup->Show(Announce(2, {BlockID::Gold}), nullptr);
    EXPECT_TRUE(popup->IsOpen()) << "the refusals marked nothing as announced";
}

TEST_F(LevelUpNotifyPopupTest, AnnouncementRefusedByTheTouchGateComesAgain) {
    InputManager::Instance()->DisableTouchForDelay(0.5f);
    popup->Show(Announce(2, {BlockID::Diamond}), nullptr);
    EXPECT_FALSE(popup->IsOpen());
    // Steps past the 0.5 second block. Diamond still counts as new, so the later level announces
    // it.
    driver.StepSeconds(0.6);
    popup->Show(Announce(3, {BlockID::Diamond}), nullptr);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(LevelText(), "3");
}

TEST_F(LevelUpNotifyPopupTest, HidingWaitsForTheGateAndSkipsTheAdWhenAdsAreRemoved) {
    LevelUpNotifyPopup::IsAdsRemoved = [] { return true; };
    popup->Show(Announce(2, {BlockID::Gold}), nullptr);
    // Comes straight after Show with no time stepped, so this call is ignored; Close then waits
    // long enough for its own Hide to work.
    popup->Hide();
    EXPECT_TRUE(popup->IsOpen()) << "the gate is still closed from showing";
    Close();
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(Interstitials, 0);
}

TEST_F(LevelUpNotifyPopupTest, ResetForgetsTheRunAndMarksTheCurrentLevelsGems) {
    // The single inner level brings Sapphire and Gold, which are the kinds Reset marks as
    // announced for a run at level 1.
    Design({1000}, {BlockID::Sapphire, BlockID::Gold});
    StartRun(GameMode::Mode9x9Normal);
    popup->Show(Announce(2, {BlockID::Ruby}), nullptr);
    // Leaves the popup closed, so the checks below see the result of their own Show.
    Close();
    popup->Reset();
    popup->Show(Announce(2, {BlockID::Sapphire, BlockID::Gold}), nullptr);
    EXPECT_FALSE(popup->IsOpen()) << "the first level's gems count as announced";
    popup->Show(Announce(3, {BlockID::Ruby}), nullptr);
    EXPECT_TRUE(popup->IsOpen()) << "the previous run's announcements are forgotten";
}

} // namespace
} // namespace levels_tests
