#include "PlaySession.h"

#include "play/goals/GameplayManager.h"
#include "screens/runend/PauseGame.h"
#include "screens/runend/RescueGame.h"
#include "screens/runend/UIGameOverNormalMode.h"
#include "screens/runend/UIRescueGameWithAd.h"
#include "screens/runend/UIWin.h"
#include "screens/runend/UIWinWithAd.h"
#include "screens/settings/LangaugeSelection.h"
#include "screens/settings/UISettings.h"

#include <filesystem>

namespace scenario {
namespace {

// One player's first session, drawn at 1080 x 1920 at every screen it meets,
// into shots/ beside the test binary for a person to look at: the launch, the
// tutorial, home, settings and languages, the level map, a journey level won,
// and a classic run through pause, the revive offer and the end screen.
class ScreenShotsTest : public PlaySession {
protected:
    UIWin* Win() {
        if (UIWin* withAd = Open<UIWinWithAd>()) return withAd;
        return Open<UIWin>();
    }
    RescueGame* Offer() {
        if (RescueGame* withAd = Open<UIRescueGameWithAd>()) return withAd;
        return Open<RescueGame>();
    }
    void Play(int moves) {
        for (int i = 0; i < moves; ++i) {
            const std::optional<Placement> move = Greedy();
            ASSERT_TRUE(move.has_value()) << DescribeScreen();
            Drop(*move);
            StepSeconds(1.1);
        }
    }
};

TEST_F(ScreenShotsTest, EveryScreenOfAFirstSessionIsDrawn) {
    Launch();
    StepSeconds(1);
    ASSERT_TRUE(Sees("CORVEND"));
    Shoot("01_splash");

    ASSERT_TRUE(StepUntil([this] { return Sees("Loading..."); }, 4)) << DescribeScreen();
    StepSeconds(2);
    Shoot("02_loading");
    ASSERT_TRUE(StepUntil([this] { return ButtonLabelled("CONTINUE") != nullptr; }, 10)) << DescribeScreen();
    Shoot("03_loading_continue");
    ASSERT_TRUE(TapLabel("CONTINUE"));

    ASSERT_TRUE(StepUntil([this] { return At(Tutorial); }, 4)) << DescribeScreen();
    const auto hand = TutorialHandPath();
    ASSERT_TRUE(hand.has_value()) << DescribeScreen();
    StepSeconds(0.5);
    Shoot("04_tutorial");
    for (int step = 0; step < 2; ++step) {
        Pointer().DragAt(hand->first, hand->second, 6);
        StepSeconds(2.5);
    }
    Shoot("05_tutorial_complete");
    ASSERT_TRUE(TapLabel("OK"));

    ASSERT_TRUE(StepUntil([this] { return At(Home); }, 4)) << DescribeScreen();
    StepSeconds(1);
    Shoot("06_home");

    ASSERT_TRUE(TapNamed("BtnSettings"));
    ASSERT_TRUE(StepUntil([this] { return Open<UISettings>() != nullptr; }, 1));
    StepSeconds(1);
    Shoot("07_settings");
    ASSERT_TRUE(TapLabel("LANGUAGE"));
    ASSERT_TRUE(StepUntil([this] { return Open<LangaugeSelection>() != nullptr; }, 1));
    StepSeconds(1);
    Shoot("08_language_list");
    ASSERT_TRUE(TapNamed("BtnClose"));
    StepSeconds(0.5);

    ASSERT_TRUE(TapLabel("JOURNEY"));
    ASSERT_TRUE(StepUntil([this] { return At(LevelMap); }, 4)) << DescribeScreen();
    // The local ad fills the map's placement after a second.
    StepSeconds(2);
    Shoot("09_level_map");

    ASSERT_TRUE(TapLabel("PLAY"));
    ASSERT_TRUE(StepUntil([this] { return At(Gameplay) && FindRun(); }, 4)) << DescribeScreen();
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(Play(4));
    Shoot("10_journey_hud");
    auto* goals = One<GameplayManager>();
    ASSERT_NE(goals, nullptr);
    PlayUntil([&] { return goals->LevelCompleted(); }, [this] { return Greedy(); });
    ASSERT_TRUE(StepUntil([this] { return Win() != nullptr; }, 4)) << DescribeScreen();
    StepSeconds(2);
    Shoot("11_win");
    ASSERT_TRUE(TapLabel(ButtonLabelled("NEXT") ? "NEXT" : "CONTINUE"));

    ASSERT_TRUE(StepUntil([this] { return At(LevelMap); }, 6)) << DescribeScreen();
    ASSERT_TRUE(TapNamed("BtnHome"));
    ASSERT_TRUE(StepUntil([this] { return At(Home); }, 4)) << DescribeScreen();
    ASSERT_TRUE(TapLabel("CLASSIC"));
    // The second play tap may bring an interstitial of the local ads, which closes by itself.
    ASSERT_TRUE(StepUntil([this] { return At(Gameplay) && FindRun(); }, 6)) << DescribeScreen();
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(Play(5));
    Shoot("12_classic_hud");

    ASSERT_TRUE(TapNamed("BtnPause"));
    ASSERT_TRUE(StepUntil([this] { return Open<PauseGame>() != nullptr; }, 1));
    StepSeconds(1);
    Shoot("13_pause");
    ASSERT_TRUE(TapLabel("RESUME"));
    StepSeconds(0.5);

    PlayUntil([this] { return RescuePathStarted(); }, [this] { return Careless(); });
    ASSERT_TRUE(StepUntil([this] { return Offer() != nullptr; }, 3)) << DescribeScreen();
    StepSeconds(1);
    Shoot("14_rescue");
    ASSERT_TRUE(TapLabel("No, thanks"));
    ASSERT_TRUE(StepUntil([this] { return ButtonLabelled("END GAME") != nullptr; }, 2)) << DescribeScreen();
    StepSeconds(0.5);
    Shoot("15_classic_hud_no_moves");
    ASSERT_TRUE(TapLabel("END GAME"));
    ASSERT_TRUE(StepUntil([this] { return Open<UIGameOverNormalMode>() != nullptr; }, 2)) << DescribeScreen();
    StepSeconds(2);
    Shoot("16_game_over");

    for (const char* name : {"01_splash", "06_home", "09_level_map", "12_classic_hud", "16_game_over"})
        EXPECT_TRUE(std::filesystem::exists(ShotsFolder() / (std::string(name) + ".png"))) << name;
}

} // namespace
} // namespace scenario
