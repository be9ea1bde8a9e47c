#include "../run/RunFixture.h"

#include "engine/ui/Text.h"
#include "foundation/profile/ProfileManager.h"
#include "play/run/InGameMessage.h"
#include "play/playability/LiveBoard.h"

#include <algorithm>
#include <optional>

namespace run_tests {
namespace {

using LevelDesign::LevelMode;

// Whole runs played the way a player plays them: every move is a drag of an
// offered shape onto the board, chosen by reading the board and the row.
class RunScenarioTest : public RunFixture {
protected:
    using Move = playability::Placement;

    // One frame, counted, so waits can be measured from an observed moment.
    void Frame() {
        driver.Step();
        ++frames;
    }
    double SecondsSince(int frame) const {
        return (frames - frame) * static_cast<double>(driver.Delta) / engine::SecondsToTicks(1.0);
    }

    // Every placement of the row's shapes in the orientation they are offered in.
    std::vector<Move> LegalMoves() { return playability::LiveBoard::AllPlacements(*board, *tray); }

    // A drag of the move's shape, let go where its tiles sit over the move's cells.
    void Play(const Move& move) {
        ShapeContainer& slot = *tray->allShapeContainers[static_cast<size_t>(move.Slot)];
        pointer.DragAt(testing_support::PointerDriver::CentreOf(slot.GetGameObject()),
                       playability::LiveBoard::DropPoint(*board, *tray, move), 6);
        frames += 8;
    }

    ::testing::AssertionResult Landed(const Move& move) {
        if (playability::LiveBoard::Landed(*board, move)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the drag did not place the shape";
    }

    TilvaroUserData& Record() { return TilvaroUserData::Instance(); }

    int frames = 0;
    static constexpr int MoveLimit = 120;
};

// A score level whose goal a few placements reach, as the level the record plays.
void InjectScoreLevel(int level, int score) {
    auto& design = LevelDesign::LevelDesign::Instance();
    LevelDesign::PuzzleData puzzle;
    puzzle.Id = 9001;
    puzzle.Mode = LevelMode::Score;
    puzzle.ScoreModeConfig.emplace();
    puzzle.ScoreModeConfig->Score = score;
    design.Puzzles.push_back(puzzle);
    design.Levels.clear();
    for (int l = 1; l <= level + 3; ++l) design.Levels.push_back({l, l == level ? puzzle.Id : 1, 1});
}

TEST_F(RunScenarioTest, JourneyLevelPlayedToAWinIsBookedAndSurvivesAReload) {
    constexpr int Level = 4;
    constexpr int Goal = 40;
    InjectScoreLevel(Level, Goal);
    Record().SecuredData.JourneyLevel = Level;
    Record().Save();
    int winPopups = 0;
    int popupFrame = -1;
    GoalHooks::ShowWinPopup = [&](bool) {
        ++winPopups;
        popupFrame = frames;
    };

    Start(GameMode::Mode9X9LevelBase);
    ASSERT_NE(run, nullptr);
    ASSERT_NE(goals, nullptr);
    ASSERT_TRUE(run->CurrentPuzzleData().has_value());
    ASSERT_EQ(run->CurrentPuzzleData()->Id, 9001) << "the injected level is the one played";

    int bookedFrame = -1;
    bool savedBeforeWin = false;
    for (int move = 0; move < MoveLimit && bookedFrame < 0; ++move) {
        std::vector<Move> moves = LegalMoves();
        ASSERT_FALSE(moves.empty()) << "no shape fits after " << move << " moves at score " << levels->baseData.TotalPoints();
        // Greedy: the placement that completes the most lines.
        const Move best = *std::max_element(moves.begin(), moves.end(),
                                            [](const Move& a, const Move& b) { return a.Lines < b.Lines; });
        const int scoreBefore = levels->baseData.TotalPoints();
        Play(best);
        ASSERT_TRUE(Landed(best)) << "move " << move;
        ASSERT_GT(levels->baseData.TotalPoints(), scoreBefore) << "move " << move << " earned nothing";
        for (int f = 0; f < 66 && bookedFrame < 0; ++f) {
            Frame();
            if (Record().SecuredData.JourneyLevel != Level) bookedFrame = frames;
        }
        if (bookedFrame < 0 && Record().GetGameplayProgress(GameMode::Mode9X9LevelBase) != nullptr)
            savedBeforeWin = true;
    }
    ASSERT_GE(bookedFrame, 0) << "the level was not won within " << MoveLimit << " moves";
    EXPECT_TRUE(savedBeforeWin) << "the run was saved after a placement before the win";
    EXPECT_GE(levels->baseData.TotalPoints(), Goal);
    EXPECT_TRUE(goals->LevelCompleted());
    EXPECT_EQ(Record().SecuredData.JourneyLevel, Level + 1);
    EXPECT_EQ(Record().GetGameplayProgress(GameMode::Mode9X9LevelBase), nullptr) << "a won run is not resumed";

    // The popup follows the booking by 1.5 s.
    while (winPopups == 0 && SecondsSince(bookedFrame) < 3) Frame();
    ASSERT_EQ(winPopups, 1) << "no win popup within 3 s of the booking";
    EXPECT_NEAR(SecondsSince(bookedFrame) - SecondsSince(popupFrame), 1.5, 0.05);
    EXPECT_FALSE(run->isOnRescue) << "a won level enters no rescue path";

    // Late saves of the last placement must not bring the won run back.
    driver.StepSeconds(3);
    EXPECT_EQ(winPopups, 1);
    EXPECT_EQ(Record().GetGameplayProgress(GameMode::Mode9X9LevelBase), nullptr);

    Kill();
    EXPECT_EQ(Record().SecuredData.JourneyLevel, Level + 1) << "read back from disk";
    EXPECT_EQ(Record().GetGameplayProgress(GameMode::Mode9X9LevelBase), nullptr) << "read back from disk";
}

TEST_F(RunScenarioTest, ClassicRunPlayedToADeadEndEndsThroughThePanelAndIsBooked) {
    const int playedBefore = Record().TrackingData.GetPlaytimes(GameMode::Mode9x9Normal);
    Start(GameMode::Mode9x9Normal);
    ASSERT_NE(run, nullptr);
    ASSERT_FALSE(run->GetCurrentModeSettings().allowRotation) << "moves are read in the offered orientation";

    // A careless player: never completes a line when another placement exists,
    // so the board fills up.
    int rescueFrame = -1;
    for (int move = 0; move < MoveLimit && rescueFrame < 0; ++move) {
        std::vector<Move> moves = LegalMoves();
        ASSERT_FALSE(moves.empty()) << "no shape fits after " << move << " moves, yet no rescue path started";
        const Move pick = *std::min_element(moves.begin(), moves.end(),
                                            [](const Move& a, const Move& b) { return a.Lines < b.Lines; });
        Play(pick);
        ASSERT_TRUE(Landed(pick)) << "move " << move;
        for (int f = 0; f < 66 && rescueFrame < 0; ++f) {
            if (run->isOnRescue) rescueFrame = frames;
            else Frame();
        }
        if (rescueFrame < 0) {
            ASSERT_FALSE(RunScreens::GameOverPanelShown()) << "panel up without a rescue path";
        }
    }
    ASSERT_GE(rescueFrame, 0) << "the board did not fill within " << MoveLimit << " moves";
    EXPECT_TRUE(LegalMoves().empty()) << "the rescue path started while a shape still fits";
    EXPECT_EQ(run->currentGameOverReason, GameOverReason::GRID_FILLED);
    const int scoreAtRescue = levels->baseData.TotalPoints();
    ASSERT_GT(scoreAtRescue, 0);
    EXPECT_EQ(Count("ClassicEnd " + std::to_string(scoreAtRescue)), 1) << testing::PrintToString(Calls);
    ASSERT_NE(Record().GetGameplayProgress(GameMode::Mode9x9Normal), nullptr) << "placements saved the run";

    // The banner names the reason while the offer waits.
    auto* banner = One<InGameMessage>();
    ASSERT_NE(banner, nullptr);
    Frame();
    ASSERT_TRUE(banner->messageView);
    EXPECT_TRUE(banner->messageView->ActiveInHierarchy()) << "the reason banner is up";
    ASSERT_TRUE(banner->txtMessageText);
    EXPECT_EQ(banner->txtMessageText->GetText(), InGameMessage::GetRescueReason(GameOverReason::GRID_FILLED));
    while (SecondsSince(rescueFrame) < 1.4) Frame();
    EXPECT_FALSE(RunScreens::GameOverPanelShown()) << "the reason shows for 1.5 s first";
    while (SecondsSince(rescueFrame) < 1.6) Frame();
    // No rewarded ad is ready: no offer, straight to the panel.
    EXPECT_EQ(Count("RescueOffer 0"), 0);
    EXPECT_TRUE(RunScreens::GameOverPanelShown());
    EXPECT_EQ(Count("GameOverScreen 1"), 0) << "the end waits for the player's confirmation";

    // Points still in flight (a gem's bonus) may land after the rescue path began.
    const int scoreAtEnd = levels->baseData.TotalPoints();
    EXPECT_GE(scoreAtEnd, scoreAtRescue);
    run->OnGameOver();
    EXPECT_EQ(Count("GameOverScreen 1"), 1);
    EXPECT_EQ(Record().GetGameplayProgress(GameMode::Mode9x9Normal), nullptr);
    driver.StepSeconds(3);
    EXPECT_EQ(Record().GetGameplayProgress(GameMode::Mode9x9Normal), nullptr) << "no late save revives the run";

    Kill();
    engine::Preferences::Open(folder / "prefs.json");
    EXPECT_EQ(Record().GetGameplayProgress(GameMode::Mode9x9Normal), nullptr) << "read back from disk";
    EXPECT_EQ(Record().TrackingData.GetPlaytimes(GameMode::Mode9x9Normal), playedBefore + 1) << "read back from disk";
    EXPECT_EQ(engine::Preferences::Instance().GetInt(Corvend::ProfileManager::BestScoreKey(GameMode::Mode9x9Normal), 0),
              scoreAtEnd)
        << "best score read back from the preferences file";
}

} // namespace
} // namespace run_tests
