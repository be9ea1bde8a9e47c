/*
 * Checks the win screen, its variant with an ad, the classic end screen's counters and the rule
 * for the rating prompt. Most tests open a screen directly over a journey run, then step frames
 * and compare times, since the screens are driven by delays: the loyalty bar blocks touches until
 * it stops, and the Next button waits for the ad's answer. Ad answers come from the fixture's
 * AdShowed and AdFailed callbacks, and requests and reports are read from its Calls log. Tests
 * that look at a single action clear that log first.
 */
#include "screens/runend/RunEndFixture.h"

#include "offers/MisplayHexIntegration.h"
#include "offers/UIMisplayProgressBar.h"
#include "screens/runend/UIGameOverNormalMode.h"
#include "screens/runend/UIWin.h"
#include "screens/runend/UIWinWithAd.h"
#include "shell/popups/UIUnlockNewFeature.h"

#include <cmath>

namespace runend_tests {
namespace {

class RunEndWinTest : public RunEndFixture {
protected:
    void SetUp() override { Start(GameMode::Mode9X9LevelBase); }

    UIWin& Win() { return *Screens.Win; }
    UIWinWithAd& WinWithAd() { return *Screens.WinWithAd; }
    static void SetJourneyLevel(int level) { TilvaroUserData::Instance().SecuredData.JourneyLevel = level; }
    bool NextShown() { return WinWithAd().nextButton.Get()->GetGameObject().ActiveSelf(); }
    // Frames until the Next button shows, in seconds; -1 when it did not within `limit`.
    double SecondsUntilNext(double limit = 4) {
        const int frames = static_cast<int>(limit * 60);
        // Steps before looking, so the shortest possible result is one frame, 1/60 s, even when
        // the button was already visible.
        for (int i = 1; i <= frames; ++i) {
            driver.Step();
            if (NextShown()) return i / 60.0;
        }
        return -1;
    }
};

TEST_F(RunEndWinTest, BothEndScreensShowTheRunCountersWithGroupSeparators) {
    SetCounters(12345, 1234567, 7);
    // Takes the expected text from the level code itself, so the test checks that both screens
    // show that value, not how it is worked out.
    const std::string iq = levels->GetGameOverTexts()[1];
    Open<UIWin>();
    Open<UIGameOverNormalMode>();
    UIGameOverNormalMode& classic = *Screens.GameOverNormal;
    // The two end screens have unrelated types, so their texts are copied into tuples that go
    // through the same checks.
    for (auto [score, best, combo, shownIq] :
         {std::tuple{TextOf(Win().txtScore), TextOf(Win().txtBestScore), TextOf(Win().txtBestCombo), TextOf(Win().txtIQ)},
          std::tuple{TextOf(classic.txtScore), TextOf(classic.txtBestScore), TextOf(classic.txtBestCombo),
                     TextOf(classic.txtIQ)}}) {
        EXPECT_EQ(score, "12,345");
        EXPECT_EQ(best, "1,234,567");
        EXPECT_EQ(combo, "X7");
        EXPECT_EQ(shownIq, iq);
        EXPECT_FALSE(shownIq.empty());
    }
}

TEST_F(RunEndWinTest, TheGoalTrackerOpensThePlainOrTheAdVariant) {
    GoalHooks::CallShowWinPopup(false);
    EXPECT_TRUE(Win().IsOpen());
    EXPECT_FALSE(WinWithAd().IsOpen());
    // The hook must be installed before it is called. It answers for both variants: false once the
    // plain screen is hidden, true again when the one with the ad opens.
    ASSERT_TRUE(MisplayHexIntegration::Screens.IsWinScreenActive);
    EXPECT_TRUE(MisplayHexIntegration::Screens.IsWinScreenActive());
    Win().Hide();
    EXPECT_FALSE(MisplayHexIntegration::Screens.IsWinScreenActive());
    GoalHooks::CallShowWinPopup(true);
    EXPECT_TRUE(WinWithAd().IsOpen());
    EXPECT_FALSE(Win().IsOpen());
    EXPECT_TRUE(MisplayHexIntegration::Screens.IsWinScreenActive());
}

// One meter setup and what the win screen should make of it. From and To are shares of the bar,
// and they are read only when Shown is true.
struct MeterCase {
    std::string Name;
    std::optional<RunEndServices::LoyaltyMeter> Meter;
    int JourneyLevel = 0;
    bool Shown = false;
    float From = 0, To = 0;
    bool Launches = false;
};

class RunEndWinMeterTest : public RunEndWinTest, public ::testing::WithParamInterface<MeterCase> {};

TEST_P(RunEndWinMeterTest, TheMeterMovesOneLevelAndLaunchesAtItsActiveLevel) {
    const MeterCase& c = GetParam();
    Meter = c.Meter;
    SetJourneyLevel(c.JourneyLevel);
    Open<UIWin>();
    UIMisplayProgressBar& bar = *Win().uiMisplayProgressBar.Get();
    engine::GameObject& blocker = *Win().pnlBlockInput.Get();
    EXPECT_EQ(bar.GetGameObject().ActiveSelf(), c.Shown);
    EXPECT_EQ(blocker.ActiveSelf(), c.Shown);
    if (c.Shown) {
        EXPECT_NEAR(bar.Shown(), c.From, 1e-5);
        // Stops just short of the half second the bar rests at its old share. The following 0.6 s
        // makes 1.05 s in all, by which time it must have arrived and released the touches.
        driver.StepSeconds(0.45);
        EXPECT_NEAR(bar.Shown(), c.From, 1e-5) << "waits 0.5 s";
        EXPECT_TRUE(blocker.ActiveSelf());
        driver.StepSeconds(0.6);
        EXPECT_NEAR(bar.Shown(), c.To, 1e-5);
        EXPECT_FALSE(blocker.ActiveSelf()) << "touches come back when the bar stops";
    } else {
        driver.StepSeconds(1.1);
        // With an active level of 0 the share would be a division by zero, so even the hidden bar
        // must hold a finite number.
        EXPECT_TRUE(std::isfinite(bar.Shown()));
    }
    // The launch and the unlock popup go together, and only when the bar reaches the active level.
    EXPECT_EQ(Called("LaunchMisplay"), c.Launches);
    auto* unlocked = Ui().FindGroup<UIUnlockNewFeature>();
    ASSERT_NE(unlocked, nullptr);
    EXPECT_EQ(unlocked->IsOpen(), c.Launches);
    if (c.Launches) {
        EXPECT_EQ(TextOf(unlocked->_txtTitle), "Mistplay Unlocked!");
    }
}

using LM = RunEndServices::LoyaltyMeter;
// The journey level is already the one after the win. At level 11 with an active level of 10 the
// player has just won level 10, so the bar goes from 9/10 to 10/10 and launches; at level 5 it
// goes from 3/10 to 4/10. A zero or negative active level, a disabled, launched or closed meter,
// or no meter at all keeps the bar hidden.
INSTANTIATE_TEST_SUITE_P(
    RunEnd, RunEndWinMeterTest,
    ::testing::Values(MeterCase{"LevelTenWon", LM{true, false, false, 10}, 11, true, 0.9f, 1.0f, true},
                      MeterCase{"LevelFourWon", LM{true, false, false, 10}, 5, true, 0.3f, 0.4f, false},
                      MeterCase{"FirstWin", LM{true, false, false, 10}, 2, true, 0.0f, 0.1f, false},
                      MeterCase{"NoActiveLevel", LM{true, false, false, 0}, 2, false},
                      MeterCase{"NegativeActiveLevel", LM{true, false, false, -4}, 9, false},
                      MeterCase{"Disabled", LM{false, false, false, 10}, 11, false},
                      MeterCase{"AlreadyLaunched", LM{true, true, false, 10}, 11, false},
                      MeterCase{"PermanentlyClosed", LM{true, false, true, 10}, 11, false},
                      MeterCase{"NoMeter", std::nullopt, 11, false}),
    [](const auto& info) { return info.param.Name; });

TEST_F(RunEndWinTest, TheBarItselfHidesOnAShareThatIsNoNumber) {
    UIMisplayProgressBar& bar = *Win().uiMisplayProgressBar.Get();
    bar.GetGameObject().SetActive(true);
    bool done = false;
    // Passes infinity and a NaN as shares. No frame is stepped before the checks, so the bar must
    // hide and call back within the call itself; otherwise the win screen would go on blocking
    // touches.
    bar.ShowProcess(1.0f / 0.0f, std::nanf(""), 0.5f, 0.5f, [&done] { done = true; });
    EXPECT_TRUE(done) << "the caller is not left waiting";
    EXPECT_FALSE(bar.GetGameObject().ActiveSelf());
}

// ---- the ad variant's Next button ----

struct AdAnswerCase {
    std::string Name;
    // Seconds after the show at which the ad answers; negative: never.
    double AnswerAfter;
    bool Shows;
    // Seconds from the show to the Next button: one second after a shown ad, at once after a
    // failed one, and 2.5 s when no answer comes.
    double NextAfter;
};

class RunEndWinAdAnswerTest : public RunEndWinTest, public ::testing::WithParamInterface<AdAnswerCase> {};

TEST_P(RunEndWinAdAnswerTest, TheNextButtonWaitsForTheAdsAnswer) {
    const AdAnswerCase& c = GetParam();
    Open<UIWinWithAd>();
    ASSERT_TRUE(Called("ShowCanvasAd level_complete"));
    EXPECT_TRUE(WinWithAd().adPlacement.Get()->ActiveSelf());
    EXPECT_FALSE(NextShown());
    double elapsed = 0;
    if (c.AnswerAfter >= 0) {
        driver.StepSeconds(c.AnswerAfter);
        elapsed = c.AnswerAfter;
        (c.Shows ? AdShowed : AdFailed)();
    }
    const double more = SecondsUntilNext();
    ASSERT_GE(more, 0) << "the button never came";
    // The wait is measured from the show, so the time before the answer is added back. The
    // tolerance is two and a half frames.
    EXPECT_NEAR(elapsed + more, c.NextAfter, 2.5 / 60);
    // Without an answer neither report is demanded, so that case passes on its timing alone.
    EXPECT_TRUE(Called(c.Shows ? "native_immersive_level_end_ad_shown" : "native_immersive_level_end_ad_not_shown") ||
                c.AnswerAfter < 0);
    // It pops in from half size.
    EXPECT_LT(WinWithAd().nextButton.Get()->GetTransform().LocalScale().x, 1.0f);
    // The pop has to be over within 0.2 s, leaving the button at full size.
    driver.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(WinWithAd().nextButton.Get()->GetTransform().LocalScale().x, 1.0f);
}

// An ad shown at 0.8 s gives 0.8 + 1.0 = 1.8 s. One that fails after one frame gives the button in
// the second.
INSTANTIATE_TEST_SUITE_P(RunEnd, RunEndWinAdAnswerTest,
                         ::testing::Values(AdAnswerCase{"ShownAfterPointEight", 0.8, true, 1.8},
                                           AdAnswerCase{"ShownAtOnce", 0.0, true, 1.0},
                                           AdAnswerCase{"FailedInTheNextFrame", 1.0 / 60, false, 2.0 / 60},
                                           AdAnswerCase{"NoAnswer", -1, false, 2.5}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(RunEndWinTest, WithAFrequencyOfTwoTheThirdShowOfTheSameScreenPlacesTheAd) {
    // A frequency of 2 means two shows without an ad before one with it. The count lives on the
    // screen object, so it carries over when the screen is hidden and opened again.
    Frequency = 2;
    for (int show = 1; show <= 3; ++show) {
        Calls.clear();
        Open<UIWinWithAd>();
        const bool placed = Called("ShowCanvasAd level_complete");
        EXPECT_EQ(placed, show == 3) << "show " << show;
        EXPECT_EQ(WinWithAd().adPlacement.Get()->ActiveSelf(), show == 3);
        if (!placed) {
            // With no ad to wait for, the button comes after half a second.
            EXPECT_NEAR(SecondsUntilNext(), 0.5, 2.5 / 60);
        }
        WinWithAd().Hide();
    }
    // Placing the ad does not reset the count; only the ad's report that it showed does, and that
    // still works after the screen was hidden.
    EXPECT_EQ(WinWithAd().showStackCount, 2);
    AdShowed();
    EXPECT_EQ(WinWithAd().showStackCount, 0) << "a shown ad starts the count again";
}

TEST_F(RunEndWinTest, ShowingTwiceKeepsOneCountdownFromTheSecondShow) {
    Open<UIWinWithAd>();
    driver.StepSeconds(1.0);
    // The second show comes without a Hide, while 1.5 s of the first countdown remain. A surviving
    // first countdown would bring the button early, so 2.5 s proves that it was replaced.
    Open<UIWinWithAd>();
    EXPECT_TRUE(WinWithAd().CountdownRunning());
    EXPECT_NEAR(SecondsUntilNext(), 2.5, 2.5 / 60) << "one countdown, counting once per frame";
    EXPECT_FALSE(WinWithAd().CountdownRunning());
}

TEST_F(RunEndWinTest, HidingStopsTheCountdownAndAsksForTheNextAd) {
    Open<UIWinWithAd>();
    Calls.clear();
    WinWithAd().Hide();
    EXPECT_FALSE(WinWithAd().IsOpen());
    EXPECT_FALSE(WinWithAd().adPlacement.Get()->ActiveSelf());
    EXPECT_FALSE(WinWithAd().CountdownRunning());
    // Exactly one request for the next ad. The second Hide must not add another, or each extra
    // call would ask for an ad again.
    EXPECT_EQ(Calls, std::vector<std::string>{"RequestCanvasAd level_complete"});
    Calls.clear();
    WinWithAd().Hide();
    EXPECT_TRUE(Calls.empty()) << "a closed screen ignores Hide";
}

// ---- leaving ----

class RunEndWinLeaveTest : public RunEndWinTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RunEndWinLeaveTest, ContinueGoesToTheLevelMapBehindTheInterstitial) {
    AdsRemoved = GetParam();
    Open<UIWin>();
    Tap(Win().GetGameObject(), "BtnContinue");
    // The screen closes with the tap, while the change of scene waits until the interstitial is
    // gone.
    EXPECT_FALSE(Win().IsOpen());
    EXPECT_EQ(Called("Interstitial"), !AdsRemoved);
    if (!AdsRemoved) {
        driver.StepSeconds(2);
        EXPECT_EQ(ActiveScene(), NavigationController::GameplayScene) << "the map waits for the ad to close";
        CloseInterstitial();
    }
    // The promotion must not be offered yet: it belongs to the map, which has not been loaded at
    // this point.
    EXPECT_FALSE(Called("Promotion"));
    driver.StepSeconds(3);
    EXPECT_EQ(ActiveScene(), NavigationController::LevelMapScene);
    EXPECT_TRUE(Called("Promotion")) << "the offers get their chance once the map is there";
}

INSTANTIATE_TEST_SUITE_P(RunEnd, RunEndWinLeaveTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AdsRemoved" : "WithAds"; });

TEST_F(RunEndWinTest, ContinueRefusedByTheTouchGateDoesNothing) {
    Open<UIWinWithAd>();
    // Gets the button's delay out of the way and lets two frames pass, so that the touch gate is
    // the only thing left to refuse the press.
    WinWithAd().delayShowNextButton = 0;
    driver.Step(2);
    Corvend::InputManager::isTouchAvailable = false;
    WinWithAd().OnHomeButtonPressed();
    EXPECT_TRUE(WinWithAd().IsOpen());
    EXPECT_FALSE(Called("Interstitial"));
}

// ---- the rate-us rule ----

struct ReviewCase {
    std::string Name;
    bool Rated;
    int JourneyLevel;
    int Countdown;
    bool Shows;
    // The countdown left after the call. Showing the prompt sets it to 10, while a refused call
    // takes one off, even below zero.
    int CountdownAfter;
};

class RunEndReviewRuleTest : public RunEndWinTest, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(RunEndReviewRuleTest, ThePromptNeedsNoRatingALevelPastTheFirstShowAndAnExpiredCountdown) {
    const ReviewCase& c = GetParam();
    // Written only for the rated case; a player without the entry counts as not having rated.
    if (c.Rated) engine::Preferences::Instance().SetInt("APP_RATED", 1);
    SetJourneyLevel(c.JourneyLevel);
    DataHelper::SetCountDownShowPopupRating(c.Countdown);
    EXPECT_EQ(UIWin::ShowPopupReview(), c.Shows);
    EXPECT_EQ(Called("Review"), c.Shows);
    EXPECT_EQ(DataHelper::CountDownShowPopupRating(), c.CountdownAfter);
}

// Level 5 is refused and level 6 accepted, so the level must be above 5. A countdown of 1 refuses
// and drops to 0, whereas 0 or less lets the prompt through.
INSTANTIATE_TEST_SUITE_P(RunEnd, RunEndReviewRuleTest,
                         ::testing::Values(ReviewCase{"Due", false, 6, 0, true, 10},
                                           ReviewCase{"OverdueCountdown", false, 6, -3, true, 10},
                                           ReviewCase{"Rated", true, 6, 0, false, -1},
                                           ReviewCase{"LevelNotPastFirstShown", false, 5, 0, false, -1},
                                           ReviewCase{"CountdownRunning", false, 9, 1, false, 0}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(RunEndWinTest, AfterThePromptTheEleventhCallIsTheFirstToShowItAgain) {
    SetJourneyLevel(8);
    // This first prompt sets the countdown to 10. Calls 1 to 10 bring it down to 0 and are
    // refused, call 11 finds 0 and shows the prompt, and the same round ends at call 22.
    ASSERT_TRUE(UIWin::ShowPopupReview());
    std::vector<int> shownAt;
    for (int call = 1; call <= 22; ++call)
        if (UIWin::ShowPopupReview()) shownAt.push_back(call);
    EXPECT_EQ(shownAt, (std::vector<int>{11, 22}));
}

} // namespace
} // namespace runend_tests
