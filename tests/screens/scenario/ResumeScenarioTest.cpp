#include "PlaySession.h"

#include "foundation/userdata/TilvaroUserData.h"
#include "play/run/GamePlayUI.h"

#include <string>
#include <vector>

namespace scenario {
namespace {

// A run left in the middle when the process goes away (the window closed, the
// app killed): the next launch, from the first scene, takes it up where it
// stood once the player starts the same mode again.
struct ResumeCase {
    const char* Name;
    GameMode Mode;
    // The buttons from the home screen to the run.
    std::vector<const char*> Taps;
};

class ResumeScenarioTest : public PlaySession, public ::testing::WithParamInterface<ResumeCase> {
protected:
    void ToRun(const ResumeCase& path) {
        StartToHome();
        ASSERT_TRUE(At(Home)) << DescribeScreen();
        for (const char* label : path.Taps) {
            ASSERT_TRUE(StepUntil([&] { return ButtonLabelled(label) != nullptr && !Runtime().Scenes().IsLoading(); }, 4))
                << label << "; " << DescribeScreen();
            StepSeconds(0.5);
            ASSERT_TRUE(TapLabel(label));
        }
        ASSERT_TRUE(StepUntil([this] { return At(Gameplay) && FindRun(); }, 6)) << DescribeScreen();
        StepSeconds(1);
        ASSERT_EQ(run->currentGameMode, path.Mode);
    }
};

TEST_P(ResumeScenarioTest, ARunLeftWhenTheProcessWentAwayIsTakenUpByTheNextLaunch) {
    const ResumeCase& path = GetParam();
    TutorialAlreadySeen();
    Launch();
    ASSERT_NO_FATAL_FAILURE(ToRun(path));

    // A few moves that clear nothing, so the board shows them.
    for (int move = 0; move < 4; ++move) {
        const std::optional<Placement> pick = Careless();
        ASSERT_TRUE(pick.has_value()) << DescribeScreen();
        Drop(*pick);
        ASSERT_TRUE(Landed(*pick));
        StepSeconds(1.2);
    }
    const std::string board = Grid();
    const int score = Score();
    ASSERT_GT(score, 0);
    // The run is saved a second after the last placement.
    std::unique_ptr<TilvaroUserData> saved = SavedRecord();
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(saved->GetGameplayProgress(path.Mode), nullptr) << "no running game on disk";

    Close();
    Launch();
    ASSERT_NO_FATAL_FAILURE(ToRun(path));
    EXPECT_EQ(Grid(), board) << "the board as it was left";
    EXPECT_EQ(Score(), score);
    StepSeconds(1.5);
    EXPECT_TRUE(Sees(std::to_string(score))) << "the HUD shows the score taken up; " << DescribeScreen();
    const std::optional<Placement> next = Greedy();
    ASSERT_TRUE(next.has_value());
    Drop(*next);
    EXPECT_TRUE(Landed(*next)) << "the run goes on";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Modes, ResumeScenarioTest,
                         ::testing::Values(ResumeCase{"Classic", GameMode::Mode9x9Normal, {"CLASSIC"}},
                                           ResumeCase{"Journey", GameMode::Mode9X9LevelBase, {"JOURNEY", "PLAY"}}),
                         [](const ::testing::TestParamInfo<ResumeCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace scenario
