/*
 * Checks the gem info and gem tutorial popups, which share one close button rule, and when the
 * tutorial is offered. Each popup case runs for both screens, with and without ads, through their
 * common base. The touch gate is global state: an opening popup closes it for a moment, and a
 * popup asked for while it is closed does not open. The tutorial's seen mark therefore has to be
 * set only once the popup has really opened.
 */
#include "screens/runend/RunEndFixture.h"

#include "engine/platform/Preferences.h"
#include "play/board/GamePlay.h"
#include "screens/runend/GemsInfoScreen.h"
#include "screens/runend/UIGemTutorial.h"

namespace runend_tests {
namespace {

struct GemCase {
    std::string Name;
    bool Tutorial;
    bool AdsRemoved;
};

class RunEndGemPopupTest : public RunEndFixture, public ::testing::WithParamInterface<GemCase> {
protected:
    void SetUp() override { Start(GameMode::Mode9x9Normal); }
    GemPopup& Popup() {
        return GetParam().Tutorial ? static_cast<GemPopup&>(*Screens.GemTutorial)
                                   : static_cast<GemPopup&>(*Screens.GemsInfo);
    }
    void OpenPopup() {
        if (GetParam().Tutorial)
            Open<UIGemTutorial>();
        else
            Open<GemsInfoScreen>();
    }
    bool CloseReady() { return Popup().btnClose.Get()->Interactable(); }
};

TEST_P(RunEndGemPopupTest, TheCloseButtonWaitsThreeQuartersOfASecondThenForTheInterstitial) {
    AdsRemoved = GetParam().AdsRemoved;
    OpenPopup();
    ASSERT_TRUE(Popup().IsOpen());
    EXPECT_FALSE(CloseReady());
    EXPECT_FALSE(Corvend::InputManager::isTouchAvailable) << "touches are blocked for a moment";
    // 0.7 s falls between two waits: the touch gate is open again, but the button's 0.75 s are not
    // over. The next 0.1 s reaches 0.8 s and passes them.
    driver.StepSeconds(0.7);
    EXPECT_TRUE(Corvend::InputManager::isTouchAvailable);
    EXPECT_FALSE(CloseReady());
    EXPECT_TRUE(Calls.empty());
    driver.StepSeconds(0.1);
    // With ads removed the button is ready now; otherwise the same moment requests the
    // interstitial and the button waits for its close.
    EXPECT_EQ(CloseReady(), AdsRemoved);
    EXPECT_EQ(Called("Interstitial"), !AdsRemoved);
    if (!AdsRemoved) {
        driver.StepSeconds(1);
        EXPECT_FALSE(CloseReady());
        CloseInterstitial();
        EXPECT_TRUE(CloseReady());
    }
    Tap(Popup().GetGameObject(), "BtnClose");
    EXPECT_FALSE(Popup().IsOpen());
}

TEST_P(RunEndGemPopupTest, APopupAskedToOpenWhileTheGateIsClosedStaysClosed) {
    Corvend::InputManager::isTouchAvailable = false;
    OpenPopup();
    EXPECT_FALSE(Popup().IsOpen());
    // Long enough for the delayed ad request of an opened popup, so an empty journal shows that no
    // timer was started.
    driver.StepSeconds(1);
    EXPECT_TRUE(Calls.empty());
}

INSTANTIATE_TEST_SUITE_P(RunEnd, RunEndGemPopupTest,
                         ::testing::Values(GemCase{"InfoWithAds", false, false}, GemCase{"InfoAdsRemoved", false, true},
                                           GemCase{"TutorialWithAds", true, false},
                                           GemCase{"TutorialAdsRemoved", true, true}),
                         [](const auto& info) { return info.param.Name; });

class RunEndGemTutorialTest : public RunEndFixture {
protected:
    void SetUp() override { Start(GameMode::Mode9x9Normal); }
    static int Seen() { return engine::Preferences::Instance().GetInt("gem_tutorial", 0); }
};

TEST_F(RunEndGemTutorialTest, ATutorialTheGateKeptClosedIsOfferedAgainWithTheNextGems) {
    GamePlay& board = *One<GamePlay>();
    ASSERT_EQ(Seen(), 0);
    Corvend::InputManager::isTouchAvailable = false;
    board.onGemsSpawned();
    EXPECT_FALSE(Screens.GemTutorial->IsOpen());
    EXPECT_EQ(Seen(), 0) << "not seen, so not marked";

    Corvend::InputManager::isTouchAvailable = true;
    board.onGemsSpawned();
    EXPECT_TRUE(Screens.GemTutorial->IsOpen());
    EXPECT_EQ(Seen(), 1);
    // A second Preferences object reads the file itself, so this proves that the mark was written
    // out and not just held in memory.
    EXPECT_EQ(engine::Preferences(folder / "prefs.json").GetInt("gem_tutorial", 0), 1) << "stored";

    Screens.GemTutorial->Hide();
    // Lets the touch gate open again; otherwise a closed gate alone could keep the tutorial shut
    // and the last check would prove nothing.
    driver.StepSeconds(1);
    board.onGemsSpawned();
    EXPECT_FALSE(Screens.GemTutorial->IsOpen()) << "once seen, never again";
}

} // namespace
} // namespace runend_tests
