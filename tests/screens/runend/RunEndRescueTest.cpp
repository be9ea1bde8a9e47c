/*
 * Takes a run into its rescue offer and checks each way out: tickets, a rewarded video, a refusal
 * and the countdown running out. TryRescueGame shows the reason first, then opens the plain offer
 * or the one with an ad, and the run stays on rescue until that offer is answered. A revive
 * resumes the run; a refusal or timeout leads to the game-over panel without resuming. Ad answers
 * are played by calling the callbacks the fixture keeps, such as Rewarded and AdShowed, so a test
 * decides when or whether they arrive.
 */
#include "screens/runend/RunEndFixture.h"

#include "foundation/config/GameConfigController.h"
#include "engine/ui/Image.h"
#include "play/board/Block.h"
#include "play/board/GamePlay.h"
#include "play/boosterui/UIGetMoreSkipAdTickets.h"
#include "play/boosterui/UIItemCounter.h"
#include "screens/runend/RescueGame.h"
#include "screens/runend/UIRescueGameWithAd.h"
#include "shell/localization/LocalizationManager.h"

namespace runend_tests {
namespace {

// A journey run whose offer is opened as the run's rescue path opens it.
class RunEndRescueTest : public RunEndFixture {
protected:
    void SetUp() override {
        // Removed ads select the plain offer by default. The hook reads the member at call time,
        // so a test can still change the flag after SetUp.
        AdsRemoved = true;
        RunServices::IsDisableAds = [this] { return AdsRemoved; };
        Start(GameMode::Mode9X9LevelBase);
        config = GameConfigController::CreateInstance(false);
        GamePlayUI::OnGamePausedEvent.Add([this](GameMode, bool paused) {
            Calls.push_back(paused ? "paused" : "resumed");
        });
    }

    RescueGame& Offer() { return *Screens.Rescue; }
    // The run's own path: the banner's 1.5 s, then the offer.
    void Rescue(GameOverReason reason = GameOverReason::GRID_FILLED) {
        run->TryRescueGame(reason);
        // The extra 0.05 s is three frames at 60 per second: enough for the offer to be open, with
        // its countdown hardly begun.
        driver.StepSeconds(GamePlayUI::RescueReasonSeconds + 0.05);
        // Drops "paused", so later checks see only what the answer to the offer causes.
        Calls.clear();
    }
    void SetTickets(int amount) { TilvaroUserData::Instance().SecuredData.SkipAdTickets = amount; }
    int Tickets() { return TilvaroUserData::Instance().SecuredData.GetSkipAdTickets(); }
    void FillBoard() {
        GamePlay& board = *One<GamePlay>();
        // Occupies each cell, which makes Filled() 81 on the 9 by 9 board. A later count below 81
        // can then only come from cells being cleared.
        for (int r = 0; r < board.BoardSize(); ++r)
            for (int c = 0; c < board.BoardSize(); ++c) board.GetBlock(r, c)->PlaceBlock(BlockID::Block, true, "Block2");
    }
    int Filled() {
        int n = 0;
        for (const BlockList& row : One<GamePlay>()->allRows)
            for (const Block* cell : row) n += cell->IsAvailable() ? 0 : 1;
        return n;
    }

    GameConfigController* config = nullptr;
};

struct VariantCase {
    std::string Name;
    bool AdsRemoved;
    bool ImmersiveOff;
    bool WithAd;
};

class RunEndRescueVariantTest : public RunEndRescueTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(RunEndRescueVariantTest, TheRunOpensThePlainOfferOrTheOneWithTheAd) {
    const VariantCase& c = GetParam();
    // Replaces the value from SetUp before the rescue starts, since that is when the variant gets
    // chosen.
    AdsRemoved = c.AdsRemoved;
    RunServices::IsImmersiveAdsDisabled = [&c] { return c.ImmersiveOff; };
    run->TryRescueGame(GameOverReason::GRID_FILLED);
    // 1.4 s falls short of the 1.5 s the reason is shown, so neither offer may be open yet. The
    // next 0.15 s brings the total to 1.55 s, just past it.
    driver.StepSeconds(1.4);
    EXPECT_FALSE(Offer().IsOpen());
    EXPECT_FALSE(Screens.RescueWithAd->IsOpen());
    driver.StepSeconds(0.15);
    EXPECT_EQ(Offer().IsOpen(), !c.WithAd);
    EXPECT_EQ(Screens.RescueWithAd->IsOpen(), c.WithAd);
    EXPECT_EQ(Called("ShowCanvasAd level_map"), c.WithAd);
    EXPECT_TRUE(run->isOnRescue) << "the run waits for the offer's answer";
    EXPECT_TRUE(Called("paused"));
}

// Either switch alone is enough for the plain offer. The ad variant needs both to be off.
INSTANTIATE_TEST_SUITE_P(RunEnd, RunEndRescueVariantTest,
                         ::testing::Values(VariantCase{"AdsRemoved", true, false, false},
                                           VariantCase{"ImmersiveOff", false, true, false},
                                           VariantCase{"WithAd", false, false, true}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(RunEndRescueTest, TheCountdownShowsWholeSecondsAndTimesOutAsARefusal) {
    run->TryRescueGame(GameOverReason::GRID_FILLED);
    // Steps frame by frame instead of using Rescue(), whose extra 0.05 s would run past the single
    // frame that shows "5". The limit of 120 frames is 2 s, longer than the reason is shown.
    for (int frame = 0; frame < 120 && !Offer().IsOpen(); ++frame) driver.Step();
    ASSERT_TRUE(Offer().IsOpen());
    std::vector<std::string> shown{TextOf(Offer().txtRemainingTime)};
    int frames = 0;
    // The cap of 360 frames is one second more than the offer should last, so a countdown that
    // never ends fails the test instead of hanging it.
    for (int frame = 0; frame < 6 * 60 && Offer().IsOpen(); ++frame) {
        driver.Step();
        ++frames;
        const std::string text = TextOf(Offer().txtRemainingTime);
        // Keeps changes only, so some 300 frames shrink to six entries.
        if (text != shown.back()) shown.push_back(text);
        if (frames == 1) {
            // The remaining time is cut down to whole seconds: after one frame 5 - 1/60 is about
            // 4.98 and reads "4". For the same reason "0" stands for the whole last second.
            EXPECT_EQ(text, "4") << "5 shows for one frame only";
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_NEAR(frames / 60.0, 5.0, 2.5 / 60) << "the offer ends when the time is up";
    EXPECT_FALSE(Offer().IsOpen());
    EXPECT_FALSE(run->isOnRescue);
    // A refusal uses up the rescue just as a revive does.
    EXPECT_TRUE(run->rescueDone);
    EXPECT_TRUE(RunScreens::GameOverPanelShown()) << "the player still sees the game-over panel";
    EXPECT_FALSE(Called("resumed")) << "a refused revive does not resume the run";
}

TEST_F(RunEndRescueTest, TheFillFollowsTheRemainingTime) {
    Rescue();
    driver.StepSeconds(2.5);
    // About 2.55 s have passed since the offer opened, 0.05 s of them in Rescue(), which leaves
    // 2.45 / 5 = 0.49 of the bar. The tolerance covers that offset.
    EXPECT_NEAR(Offer().imgTimeRemaining.Get()->FillAmount(), 0.5f, 0.02f);
    EXPECT_TRUE(Offer().CountdownRunning());
}

TEST_F(RunEndRescueTest, PayingTheLastTicketsRevivesAndReportsTheSpendThenZero) {
    // Price and balance are both set before the offer opens, because the offer writes the price on
    // its button.
    config->SkipAdTicketsPerRevive = 3;
    SetTickets(3);
    // The level comes back as the 7 in the report that the balance reached zero.
    TilvaroUserData::Instance().SecuredData.JourneyLevel = 7;
    Rescue();
    EXPECT_EQ(TextOf(Offer().txtSkipAdTicketRequired), "3");
    Tap(Offer().GetGameObject(), "BtnRescueWithTicket");
    EXPECT_EQ(Tickets(), 0);
    EXPECT_FALSE(Offer().IsOpen());
    EXPECT_FALSE(run->isOnRescue);
    EXPECT_TRUE(run->rescueDone);
    EXPECT_FALSE(RunScreens::GameOverPanelShown());
    // The offer closes (and the run resumes) before the spend is reported.
    EXPECT_EQ(Calls, (std::vector<std::string>{"resumed", "skipi_used 3 revive", "skipi_currency_zero 7"}));
    // Throws away the user data held in memory, so the next read has to come from what was saved.
    TilvaroUserData::ResetInstanceForTests();
    EXPECT_EQ(Tickets(), 0) << "the spend is saved";
}

TEST_F(RunEndRescueTest, TooFewTicketsTakeNoneAndPauseTheCountdownUntilTheShopPopupCloses) {
    // One ticket short: the price is 3 and the balance 2, so the tap must lead to the shop popup
    // and leave the balance alone.
    config->SkipAdTicketsPerRevive = 3;
    SetTickets(2);
    Rescue();
    driver.StepSeconds(1);
    Tap(Offer().GetGameObject(), "BtnRescueWithTicket");
    EXPECT_EQ(Tickets(), 2);
    auto* more = Ui().FindGroup<UIGetMoreSkipAdTickets>();
    ASSERT_NE(more, nullptr);
    ASSERT_TRUE(more->IsOpen());
    // The popup keeps the data it was opened with, which names the screen and mode the player came
    // from.
    ASSERT_TRUE(more->cachedData);
    EXPECT_EQ(more->cachedData->OpenFrom, "revive_screen");
    EXPECT_EQ(more->cachedData->GameMode, std::optional<std::string>("journey"));
    EXPECT_TRUE(Offer().CountdownPaused());
    const float left = Offer().Remaining();
    // Ten seconds is twice the whole countdown, so a countdown that was not held would have closed
    // the offer.
    driver.StepSeconds(10);
    EXPECT_FLOAT_EQ(Offer().Remaining(), left);
    EXPECT_TRUE(Offer().IsOpen());

    SetTickets(5); // bought in the shop meanwhile
    more->Hide();
    // SetTickets only writes the record, so the new amount shows here because closing the popup
    // refreshes the counter.
    EXPECT_EQ(TextOf(Offer().itemCounters[0].Get()->txtAmount), "5");
    EXPECT_TRUE(Offer().CountdownRunning());
    driver.StepSeconds(1);
    // The countdown goes on from where it was held and does not start over at 5. With about 3.95 s
    // left, one more second gives 2.95, under the limit of 3.05.
    EXPECT_LT(Offer().Remaining(), left - 0.9f);
}

TEST_F(RunEndRescueTest, WithAFreeReviveTheTicketButtonIsTheVideoButton) {
    // A price of zero sends the ticket button down the video path: the same tap reports, the same
    // ad request, and no ticket taken from the 4.
    config->SkipAdTicketsPerRevive = 0;
    SetTickets(4);
    Rescue();
    Tap(Offer().GetGameObject(), "BtnRescueWithTicket");
    EXPECT_EQ(Tickets(), 4);
    EXPECT_EQ(Calls, (std::vector<std::string>{"rv_button_tap journey", "rv_revive_tap journey", "RewardedAd"}));
    // Asking for the video stops the countdown, so the offer cannot time out while the ad is
    // playing.
    EXPECT_FALSE(Offer().CountdownRunning());
}

TEST_F(RunEndRescueTest, ARewardedVideoRevivesAndTheRunResumes) {
    FillBoard();
    Rescue();
    Tap(Offer().GetGameObject(), "BtnRescueWithAds");
    EXPECT_EQ(Calls, (std::vector<std::string>{"rv_button_tap journey", "rv_revive_tap journey", "RewardedAd"}));
    // The fixture holds the callback passed along with the ad request. Calling it plays the moment
    // the reward is granted, so it has to be set first.
    ASSERT_TRUE(Rewarded);
    Rewarded();
    EXPECT_FALSE(Offer().IsOpen());
    EXPECT_TRUE(Called("resumed"));
    EXPECT_LT(Filled(), 81) << "the revive cleared room";
    EXPECT_FALSE(RunScreens::GameOverPanelShown());
}

TEST_F(RunEndRescueTest, AVideoClosedWithoutTheRewardLeavesTheOfferOpenWithoutCountdown) {
    Rescue();
    Tap(Offer().GetGameObject(), "BtnRescueWithAds");
    // Rewarded is never called, which is how a video closed early looks to the offer. After 10 s
    // the offer is still there because its countdown stopped with the tap.
    driver.StepSeconds(10);
    EXPECT_TRUE(Offer().IsOpen());
    EXPECT_FALSE(Offer().CountdownRunning());
    EXPECT_FALSE(RunScreens::GameOverPanelShown());
    Tap(Offer().GetGameObject(), "BtnNoThanks");
    EXPECT_FALSE(Offer().IsOpen());
    EXPECT_TRUE(RunScreens::GameOverPanelShown());
    EXPECT_FALSE(run->isOnRescue);
}

TEST_F(RunEndRescueTest, ARewardArrivingAfterTheOfferClosedRevivesNothing) {
    FillBoard();
    Rescue();
    Tap(Offer().GetGameObject(), "BtnRescueWithAds");
    // Closing the offer while the video is pending counts as a refusal, so the reward that follows
    // finds the run already over and must not clear a cell.
    Tap(Offer().GetGameObject(), "BtnClose");
    ASSERT_TRUE(Rewarded);
    Rewarded();
    EXPECT_EQ(Filled(), 81);
    EXPECT_TRUE(RunScreens::GameOverPanelShown());
    EXPECT_FALSE(Called("resumed"));
}

TEST_F(RunEndRescueTest, NoReadyVideoFailsTheOfferAtOnce) {
    Rescue();
    // Changed after the offer has opened, so the missing video is noticed at the tap. The offer
    // then closes as a refusal and no ad is requested.
    AdReady = false;
    Tap(Offer().GetGameObject(), "BtnRescueWithAds");
    EXPECT_FALSE(Offer().IsOpen());
    EXPECT_TRUE(RunScreens::GameOverPanelShown());
    EXPECT_FALSE(Called("RewardedAd"));
}

TEST_F(RunEndRescueTest, ButtonsRefusedByTheTouchGateDoNothing) {
    Rescue();
    Corvend::InputManager::isTouchAvailable = false;
    // Calls the handlers directly, so the refusal tested is their own check of the gate and not
    // one made on the way from a tap.
    for (auto handler : {&RescueGame::OnContinueWithWatchVideoButtonPressed,
                         &RescueGame::OnContinueWithSkipAdTicketButtonPressed, &RescueGame::OnCloseButtonPressed})
        (Offer().*handler)();
    EXPECT_TRUE(Offer().IsOpen());
    EXPECT_TRUE(Offer().CountdownRunning());
    // Rescue() emptied the log, so an empty log here means that not even a button tap was
    // reported.
    EXPECT_TRUE(Calls.empty());
}

struct ReasonCase {
    std::string Name;
    GameOverReason Reason;
    std::string Title;
    std::string Description;
};

class RunEndRescueReasonTest : public RunEndRescueTest, public ::testing::WithParamInterface<ReasonCase> {};

TEST_P(RunEndRescueReasonTest, TheReasonChoosesTitleAndDescription) {
    // The expected values are localized texts, so the localization manager is created and given
    // 0.3 s of frames before the offer opens.
    Corvend::LocalizationManager::Instance();
    driver.StepSeconds(0.3);
    const ReasonCase& c = GetParam();
    Rescue(c.Reason);
    ASSERT_TRUE(Offer().IsOpen());
    EXPECT_EQ(TextOf(Offer().txtTitle), c.Title);
    EXPECT_EQ(TextOf(Offer().txtDescription), c.Description);
}

// A full grid and a time-out share one description. An exploded bomb adds the step of clearing the
// bomb first.
INSTANTIATE_TEST_SUITE_P(
    RunEnd, RunEndRescueReasonTest,
    ::testing::Values(ReasonCase{"GridFilled", GameOverReason::GRID_FILLED, "No more space!",
                                 "Clear 3 rows and 3 columns to have more space"},
                      ReasonCase{"BombExploded", GameOverReason::BOMB_EXPLODED, "The bomb exploded!",
                                 "Clear the time bomb, then clear 3 rows and 3 columns to have more space"},
                      ReasonCase{"TimeOver", GameOverReason::TIME_OVER, "Time's up!",
                                 "Clear 3 rows and 3 columns to have more space"}),
    [](const auto& info) { return info.param.Name; });

TEST_F(RunEndRescueTest, TheAdVariantReportsItsAdAndAsksForTheNextWhenItGoes) {
    AdsRemoved = false;
    RunServices::IsImmersiveAdsDisabled = [] { return false; };
    run->TryRescueGame(GameOverReason::GRID_FILLED);
    driver.StepSeconds(1.55);
    ASSERT_TRUE(Screens.RescueWithAd->IsOpen());
    ASSERT_TRUE(AdShowed);
    // Plays the ad's answer. The report that the ad was shown is checked after this call, and the
    // log is then cleared so that the closing can be checked alone.
    AdShowed();
    EXPECT_TRUE(Called("native_immersive_level_fail_ad_shown"));
    Calls.clear();
    Tap(Screens.RescueWithAd->GetGameObject(), "BtnNoThanks");
    EXPECT_FALSE(Screens.RescueWithAd->IsOpen());
    // Closing this variant requests an ad for the same placement, ready for the next offer.
    EXPECT_TRUE(Called("RequestCanvasAd level_map"));
}

TEST_F(RunEndRescueTest, TheAdVariantLogsWhetherItsAdShowed) {
    AdsRemoved = false;
    Open<UIRescueGameWithAd>();
    AdShowed();
    // Opens the offer again without closing it, and this time the ad fails. The counts of one
    // prove that each answer is reported once and that the second opening does not repeat the
    // first report.
    Open<UIRescueGameWithAd>();
    AdFailed();
    EXPECT_EQ(std::count(Calls.begin(), Calls.end(), "native_immersive_level_fail_ad_shown"), 1);
    EXPECT_EQ(std::count(Calls.begin(), Calls.end(), "native_immersive_level_fail_ad_not_shown"), 1);
}

} // namespace
} // namespace runend_tests
