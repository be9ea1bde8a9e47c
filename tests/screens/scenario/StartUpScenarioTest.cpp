#include "GameSession.h"

#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "play/tutorial/GamePlayUI.h"
#include "shell/navigation/NavigationController.h"

#include <optional>

namespace scenario {
namespace {

// The launch as a player meets it: the splash, the loading screen with its
// bar and version, the Continue button the loading screen's own ad brings,
// then the home scene; on the very first launch the tutorial board comes
// first and leads back home.
class StartUpScenarioTest : public GameSession {
protected:
    // Drags the tutorial's shape the way its hint hand shows, and lets the step complete.
    void FollowTheHand(engine::Vector2 from, engine::Vector2 to) {
        Pointer().DragAt(from, to, 6);
        StepSeconds(1.5);
    }
    bool TutorialShownOnDisk() {
        const auto text = engine::FileSystem::ReadAll(folder / "prefs.json");
        return text && text->find(Corvend::Tutorial::GamePlayUI::TutorialShownKey) != std::string::npos;
    }
};

TEST_F(StartUpScenarioTest, FirstLaunchShowsSplashLoadingAndContinueThenTheTutorialThenHome) {
    Launch();
    Step();
    EXPECT_EQ(ActiveScene(), Loading);
    EXPECT_TRUE(Sees("CORVEND")) << DescribeScreen();
    Step();
    EXPECT_FALSE(Sees("TILVARO")) << "the loading screen waits for the splash";

    ASSERT_TRUE(StepUntil([this] { return Sees("TILVARO"); }, 4)) << DescribeScreen();
    const double loadingShown = Seconds();
    EXPECT_NEAR(loadingShown, 3.5, 0.1) << "2.5 s of splash and a 1 s fade";
    EXPECT_FALSE(Sees("CORVEND"));
    EXPECT_TRUE(Sees("Loading...")) << DescribeScreen();
    StepSeconds(0.2);
    EXPECT_TRUE(Sees("Version: 1.0.0")) << DescribeScreen();

    // Offline nothing answers: the loading ends at its 5 s bound; the local ad
    // fills the loading screen's own placement, so the Continue button waits for a tap.
    ASSERT_TRUE(StepUntil([this] { return ButtonLabelled("CONTINUE") != nullptr; }, 10)) << DescribeScreen();
    EXPECT_LT(Seconds() - loadingShown, 5 + 1.5) << "the bound and the bar's last moves";
    EXPECT_FALSE(Sees("Loading...")) << "the bar makes way for the button";
    StepSeconds(5);
    EXPECT_EQ(ActiveScene(), Loading) << "nothing goes on without the tap";

    ASSERT_TRUE(TapLabel("CONTINUE"));
    // The home scene takes over, and a player new to the game is shown the tutorial board.
    ASSERT_TRUE(StepUntil([this] { return At(Tutorial); }, 4)) << DescribeScreen();
    ASSERT_TRUE(StepUntil([this] { return Sees("Drag the block into the gap to fill both columns!"); }, 1))
        << DescribeScreen();
    const auto hand = TutorialHandPath();
    ASSERT_TRUE(hand.has_value()) << "no hint hand; " << DescribeScreen();
    const auto [from, to] = *hand;

    FollowTheHand(from, to);
    ASSERT_TRUE(StepUntil([this] { return Sees("Well done! Now fill both rows to clear them."); }, 1))
        << DescribeScreen();
    EXPECT_FALSE(TutorialShownOnDisk()) << "half a tutorial is not a shown one";
    // The second step's gap is the same middle square, now across the rows.
    StepSeconds(1);
    FollowTheHand(from, to);
    ASSERT_TRUE(StepUntil([this] { return Sees("You are ready to play!"); }, 1)) << DescribeScreen();
    EXPECT_TRUE(TutorialShownOnDisk());

    ASSERT_TRUE(TapLabel("OK"));
    ASSERT_TRUE(StepUntil([this] { return At(Home); }, 4)) << DescribeScreen();
    StepSeconds(2);
    EXPECT_TRUE(At(Home)) << "the tutorial is offered once; " << DescribeScreen();
    EXPECT_TRUE(Sees("CLASSIC") && Sees("JOURNEY") && Sees("DAILY PUZZLE")) << DescribeScreen();

    // The next launch goes straight home.
    Close();
    Launch();
    StartToHome();
    StepSeconds(2);
    EXPECT_TRUE(At(Home)) << DescribeScreen();
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(StartUpScenarioTest, ATutorialLeftUnfinishedIsOfferedAgainOnlyAtTheNextLaunch) {
    Launch();
    StartToHome();
    ASSERT_TRUE(StepUntil([this] { return At(Tutorial); }, 4)) << DescribeScreen();
    // The player goes home some other way (a system back gesture, say) without finishing.
    NavigationController::Instance()->LoadToMainMenu();
    ASSERT_TRUE(StepUntil([this] { return At(Home); }, 4)) << DescribeScreen();
    StepSeconds(2);
    EXPECT_TRUE(At(Home)) << "once a launch; " << DescribeScreen();

    Close();
    Launch();
    StartToHome();
    EXPECT_TRUE(StepUntil([this] { return At(Tutorial); }, 4)) << "still not seen; " << DescribeScreen();
}

TEST_F(StartUpScenarioTest, ALaterLaunchReachesHomeWithTheModesOnShow) {
    TutorialAlreadySeen();
    Launch();
    StartToHome();
    StepSeconds(2);
    EXPECT_TRUE(At(Home)) << DescribeScreen();
    for (const char* text : {"JOURNEY", "LVL: 1", "CLASSIC", "DAILY PUZZLE", "MORE GAMES"})
        EXPECT_TRUE(Sees(text)) << text << "; " << DescribeScreen();
}

} // namespace
} // namespace scenario
