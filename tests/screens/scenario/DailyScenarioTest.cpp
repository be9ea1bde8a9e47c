#include "PlaySession.h"

#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/time/DeviceClock.h"
#include "foundation/time/TimeSpan.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "play/daily/DailyPuzzleButton.h"
#include "play/daily/DailyPuzzleDataManager.h"
#include "play/daily/DailyPuzzleWinPopup.h"
#include "play/goals/GameplayManager.h"
#include "play/run/GamePlayUI.h"
#include "screens/goalpanel/CollectRequirements.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace scenario {
namespace {

// Today's puzzle from the home screen's button to its win and back home,
// where the button waits for tomorrow's.
class DailyScenarioTest : public PlaySession {
protected:
    void ToHome() {
        TutorialAlreadySeen();
        Launch();
        StartToHome();
        ASSERT_TRUE(At(Home)) << DescribeScreen();
    }
    DailyPuzzleButton* Button() { return One<DailyPuzzleButton>(); }
    static bool Shown(const engine::Weak<engine::GameObject>& object) {
        return object.Get() != nullptr && object.Get()->ActiveInHierarchy();
    }
    // Seconds the countdown text reads, or none when it is not a countdown.
    static std::optional<long> CountdownSeconds(const std::string& text) {
        int hours = 0, minutes = 0, seconds = 0;
        char rest = 0;
        if (text.size() != 8 || std::sscanf(text.c_str(), "%2d:%2d:%2d%c", &hours, &minutes, &seconds, &rest) != 3)
            return std::nullopt;
        return hours * 3600L + minutes * 60L + seconds;
    }
};

TEST_F(DailyScenarioTest, TodaysPuzzleWonFromHomeIsBookedAndTheButtonWaitsForTomorrow) {
    ASSERT_NO_FATAL_FAILURE(ToHome());
    DailyPuzzleButton* daily = Button();
    ASSERT_NE(daily, nullptr);
    ASSERT_NE(daily->button.Get(), nullptr);
    EXPECT_TRUE(daily->button->Interactable()) << "today's puzzle is open";
    EXPECT_TRUE(Shown(daily->imgNotify));
    EXPECT_FALSE(daily->IsCountingDown());
    EXPECT_TRUE(Sees("DAILY PUZZLE") && !Sees("Next puzzle in")) << DescribeScreen();
    ASSERT_TRUE(DailyPuzzleDataManager::Instance().Data.has_value());
    const DailyPuzzleData today = *DailyPuzzleDataManager::Instance().Data;
    EXPECT_EQ(today.CreateTime, DailyPuzzleDataManager::TodayKey());
    EXPECT_FALSE(today.IsCompleted);
    EXPECT_NE(today.Reward, SkillButtonID::BREAK);
    const int32_t stockBefore = TilvaroUserData::Instance().SecuredData.GetBoosterAmount(today.Reward);

    ASSERT_TRUE(TapLabel("DAILY PUZZLE"));
    ASSERT_TRUE(StepUntil([this] { return At(Gameplay) && FindRun(); }, 4)) << DescribeScreen();
    StepSeconds(1);
    ASSERT_EQ(run->currentGameMode, GameMode::DailyPuzzle);
    ASSERT_TRUE(run->CurrentLevelData().has_value());
    EXPECT_EQ(run->CurrentLevelData()->Level, today.RandomLevel) << "the level drawn for today";

    // With the session's seed today's draw is level 79 (collect bees from two hives);
    // the greedy player wins it in about a dozen placements.
    auto* goals = One<GameplayManager>();
    ASSERT_NE(goals, nullptr);
    const int moves = PlayUntil([&] { return goals->LevelCompleted(); }, [this] { return Greedy(); });
    ASSERT_TRUE(goals->LevelCompleted()) << "level " << today.RandomLevel << " not won in " << moves << " moves at "
                                         << Score() << "; " << DescribeScreen() << "\n" << Grid();
    EXPECT_FALSE(RescuePathStarted());
    // No bee flies outside the journey, yet the strip's bee count keeps up with the goal it shows.
    int beeWidgets = 0;
    for (CollectRequirements* widget : SceneObjects::FindLive<CollectRequirements>()) {
        if (widget->Mode != LevelDesign::LevelMode::CollectBee || !widget->GetGameObject().ActiveInHierarchy()) continue;
        ++beeWidgets;
        EXPECT_EQ(widget->CurrentValue, widget->Target) << "the bee goal is met";
    }
    ASSERT_NE(goals->CurrentPuzzleData(), nullptr);
    EXPECT_EQ(beeWidgets,
              LevelDesign::HasFlag(goals->CurrentPuzzleData()->Mode, LevelDesign::LevelMode::CollectBee) ? 1 : 0);

    // The popup comes 1.5 s after the win, with the booster that was granted.
    ASSERT_TRUE(StepUntil([this] { return Open<DailyPuzzleWinPopup>() != nullptr; }, 3)) << DescribeScreen();
    StepSeconds(1);
    DailyPuzzleWinPopup* popup = Open<DailyPuzzleWinPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Sees("PUZZLE SOLVED!") && Sees("Your reward") && Sees("x1") && Sees("HOME")) << DescribeScreen();
    ASSERT_NE(popup->imgReward.Get(), nullptr);
    ASSERT_LT(static_cast<size_t>(today.Reward), popup->rewardSpriteList.size());
    EXPECT_EQ(popup->imgReward->GetSprite(), popup->rewardSpriteList[static_cast<size_t>(today.Reward)])
        << "the picture of the reward";
    EXPECT_EQ(TilvaroUserData::Instance().SecuredData.GetBoosterAmount(today.Reward), stockBefore + 1);

    // Booked on disk: today's puzzle won, the booster granted once, no daily run kept to resume.
    {
        std::unique_ptr<TilvaroUserData> saved = SavedRecord();
        ASSERT_NE(saved, nullptr);
        ASSERT_TRUE(saved->DailyPuzzleData.has_value());
        EXPECT_TRUE(saved->DailyPuzzleData->IsCompleted);
        EXPECT_EQ(saved->DailyPuzzleData->CreateTime, today.CreateTime);
        EXPECT_EQ(saved->DailyPuzzleData->RandomLevel, today.RandomLevel);
        EXPECT_EQ(saved->SecuredData.GetBoosterAmount(today.Reward), stockBefore + 1);
        EXPECT_EQ(saved->GetGameplayProgress(GameMode::DailyPuzzle), nullptr);
    }
    Shoot("daily_win");

    // HOME leads to the home screen (an interstitial of the local ads closes by itself).
    ASSERT_TRUE(TapLabel("HOME"));
    ASSERT_TRUE(StepUntil([this] { return At(Home); }, 6)) << DescribeScreen();
    EXPECT_EQ(ActiveScene(), Home);
    StepSeconds(1.5);
    EXPECT_EQ(Open<DailyPuzzleWinPopup>(), nullptr);

    daily = Button();
    ASSERT_NE(daily, nullptr);
    ASSERT_NE(daily->button.Get(), nullptr);
    EXPECT_FALSE(daily->button->Interactable()) << "won for today";
    EXPECT_FALSE(Shown(daily->imgNotify));
    EXPECT_TRUE(daily->IsCountingDown());
    ASSERT_NE(daily->txtRefreshTime.Get(), nullptr);
    ASSERT_TRUE(daily->txtRefreshTime->IsActiveAndEnabled()) << DescribeScreen();
    const std::string countdown = daily->txtRefreshTime->GetText();
    EXPECT_TRUE(Sees(countdown)) << DescribeScreen();
    EXPECT_TRUE(Sees("DAILY PUZZLE") && Sees("Next puzzle in")) << DescribeScreen();
    // Until the next local midnight, read at most a second late.
    const std::optional<long> left = CountdownSeconds(countdown);
    ASSERT_TRUE(left.has_value()) << countdown;
    const DateTime now = DeviceClock::LocalNow();
    const long untilMidnight =
        static_cast<long>((now.Date().AddDays(1) - now).Ticks() / TimeSpan::TicksPerSecond);
    EXPECT_GE(*left, untilMidnight - 1) << countdown;
    EXPECT_LE(*left, untilMidnight + 1) << countdown;

    // The saved record after the way home: still won, no daily run.
    {
        std::unique_ptr<TilvaroUserData> saved = SavedRecord();
        ASSERT_NE(saved, nullptr);
        ASSERT_TRUE(saved->DailyPuzzleData.has_value());
        EXPECT_TRUE(saved->DailyPuzzleData->IsCompleted);
        EXPECT_EQ(saved->GetGameplayProgress(GameMode::DailyPuzzle), nullptr);
    }
    Shoot("daily_home_won");

    // The dimmed button does not start the puzzle again.
    engine::GameObject* again = ButtonLabelled("DAILY PUZZLE");
    ASSERT_NE(again, nullptr) << DescribeScreen();
    Tap(*again);
    StepSeconds(1);
    EXPECT_TRUE(At(Home)) << DescribeScreen();
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

} // namespace
} // namespace scenario
