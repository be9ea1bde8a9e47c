/*
 * Checks the points, combo, bonuses and reported events that follow a clear in each game mode.
 * Settings such as the multiplier, tuning data and hooks are put in place first, then the board is
 * built and moves are played on it. Each clear is expected to add one Scores entry, while the
 * running total and the combo are read from levels->baseData. A block at (8,8) keeps the board
 * from emptying where the full board bonus would disturb the numbers. The last tests call the
 * ClearScoring formulas directly, without a board.
 */
#include "BoardFixture.h"

#include "foundation/design/DesignData.h"
#include "play/board/ClearScoring.h"

#include <map>

namespace board_tests {
namespace {

// Negative, so it cannot be mistaken for a number of lines; Play tests for it before using the
// value as a row count.
constexpr int Miss = -1;

struct Move {
    int Lines; // Miss: a drop that completes nothing
    int Points;
    int Combo; // the run's combo after the move
};

struct SequenceCase {
    const char* Name;
    GameMode Mode;
    float Multiplier;
    // When false, no DesignData is put in the scene and the next two fields are not read.
    bool WithDesign;
    bool EnableCombo;
    int MoveToResetCombo;
    std::vector<Move> Moves;
};

class ScoreSequenceTest : public BoardFixture, public ::testing::WithParamInterface<SequenceCase> {
protected:
    // Fills `lines` fresh rows and drops on their first cells; a miss drops a lone block in row 5.
    void Play(int lines, int moveIndex) {
        if (lines == Miss) {
            // The move index picks the column, so each miss lands on a fresh cell. Row 5 would
            // complete after nine misses; the longest sequence here has five moves.
            Fill(5, moveIndex);
            Drop({{5, moveIndex}});
            return;
        }
        std::vector<std::pair<int, int>> cells;
        // Rows from 0 up can be used again because the clear before emptied them. One Drop with a
        // cell in each row makes them a single move of several lines.
        for (int r = 0; r < lines; ++r) {
            FillRow(r);
            cells.push_back({r, 0});
        }
        Drop(cells);
    }
};

TEST_P(ScoreSequenceTest, PointsAndComboFollowTheModesFormula) {
    const SequenceCase& c = GetParam();
    if (c.WithDesign) {
        auto& design = scene->CreateObject("Design").AddComponent<Design::DesignData>();
        design.JourneyScoreSystemConfig.EnableCombo = c.EnableCombo;
        design.JourneyScoreSystemConfig.MoveToResetCombo = c.MoveToResetCombo;
    }
    TilvaroUserData::Instance().ScoreMultiplier.LifeTimeMultiplier = c.Multiplier;
    Build(c.Mode);
    Fill(8, 8); // the board never empties

    int total = 0;
    for (size_t i = 0; i < c.Moves.size(); ++i) {
        const Move& move = c.Moves[i];
        SCOPED_TRACE("move " + std::to_string(i));
        const size_t before = Scores.size();
        Play(move.Lines, static_cast<int>(i));
        if (move.Lines == Miss) {
            EXPECT_EQ(Scores.size(), before);
        } else {
            // Stops the test if this move added no entry, since back() would then read an older
            // one or none at all.
            ASSERT_EQ(Scores.size(), before + 1);
            EXPECT_EQ(Scores.back().Points, move.Points);
            EXPECT_EQ(Scores.back().Lines, move.Lines);
            EXPECT_EQ(Scores.back().FullBoard, 0);
            total += move.Points;
        }
        EXPECT_EQ(levels->baseData.currentCombo, move.Combo);
        EXPECT_EQ(levels->baseData.TotalPoints(), total);
    }
}

// In classic the combo grows by the number of lines, and the n-th line of a streak is worth 100 +
// 50 * (n - 1): two lines after combo 2 pay 200 + 250 = 450. In journey it grows by 1 per clear,
// which pays 100 * lines * combo, so two lines reaching combo 2 pay 400. Without tuning or with
// EnableCombo off that factor is dropped, yet the combo still counts. JourneyTwoMissesToReset puts
// a clear between its first two misses to show that a clear restarts the count of misses.
INSTANTIATE_TEST_SUITE_P(
    Modes, ScoreSequenceTest,
    ::testing::Values(
        SequenceCase{"ClassicStreakAndMiss", GameMode::Mode9x9Normal, 1, false, true, 1,
                     {{1, 100, 1}, {1, 150, 2}, {2, 450, 4}, {Miss, 0, 0}, {1, 100, 1}}},
        SequenceCase{"ClassicTwoLinesFirst", GameMode::Mode9x9Normal, 1, false, true, 1, {{2, 250, 2}}},
        SequenceCase{"ClassicDoubled", GameMode::Mode9x9Normal, 2, false, true, 1, {{1, 200, 1}, {1, 300, 2}}},
        SequenceCase{"DailyLikeClassic", GameMode::DailyPuzzle, 1, true, true, 1,
                     {{1, 100, 1}, {1, 150, 2}, {Miss, 0, 0}, {1, 100, 1}}},
        SequenceCase{"JourneyOnePerClear", GameMode::Mode9X9LevelBase, 1, true, true, 1,
                     {{1, 100, 1}, {1, 200, 2}, {1, 300, 3}, {Miss, 0, 0}, {1, 100, 1}}},
        SequenceCase{"JourneyTwoLinesAtComboOne", GameMode::Mode9X9LevelBase, 1, true, true, 1,
                     {{1, 100, 1}, {2, 400, 2}}},
        SequenceCase{"JourneyComboOff", GameMode::Mode9X9LevelBase, 1, true, false, 1,
                     {{1, 100, 1}, {1, 100, 2}, {2, 200, 3}}},
        SequenceCase{"JourneyTwoMissesToReset", GameMode::Mode9X9LevelBase, 1, true, true, 2,
                     {{1, 100, 1}, {Miss, 0, 1}, {1, 200, 2}, {Miss, 0, 2}, {Miss, 0, 0}}},
        SequenceCase{"JourneyWithoutTuning", GameMode::Mode9X9LevelBase, 1, false, true, 1,
                     {{1, 100, 1}, {1, 100, 2}, {Miss, 0, 0}}},
        SequenceCase{"JourneyDoubled", GameMode::Mode9X9LevelBase, 2, true, true, 1, {{1, 200, 1}, {1, 400, 2}}}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.Name); });

struct FullBoardCase {
    GameMode Mode;
    float Multiplier;
    // 1000 times the multiplier in journey, 0 in the other modes.
    int FullBoard;
};

class FullBoardTest : public BoardFixture, public ::testing::WithParamInterface<FullBoardCase> {};

TEST_P(FullBoardTest, EmptyingTheBoardPaysInJourneyOnly) {
    const FullBoardCase& c = GetParam();
    scene->CreateObject("Design").AddComponent<Design::DesignData>();
    TilvaroUserData::Instance().ScoreMultiplier.LifeTimeMultiplier = c.Multiplier;
    std::vector<std::string> journal;
    // Flattens an event into one line of text. std::map iterates in key order, so the parameters
    // come out sorted, whatever order they were added in. A value that is not an int is read as a
    // string, and std::get throws if it is neither.
    BoardHooks::LogEvent = [&](const std::string& name, const std::map<std::string, BoardHooks::AnalyticsValue>& p) {
        std::string line = name;
        for (const auto& [key, value] : p) {
            const bool number = std::holds_alternative<int>(value);
            line += " " + key + "=" + (number ? std::to_string(std::get<int>(value)) : std::get<std::string>(value));
        }
        journal.push_back(line);
    };
    BoardHooks::CurrentLevelId = [] { return 12; };
    Build(c.Mode);
    FillRow(0);
    Drop({{0, 0}});

    ASSERT_EQ(Scores.size(), 1u);
    EXPECT_EQ(Scores[0].FullBoard, c.FullBoard);
    // The bonus is kept out of Points and added to the total separately: in journey with
    // multiplier 2 the total is 200 + 2000 = 2200.
    EXPECT_EQ(levels->baseData.TotalPoints(), Scores[0].Points + c.FullBoard);
    const bool journey = c.Mode == GameMode::Mode9X9LevelBase;
    // Outside journey the emptied board is not counted, and nothing is logged, not even the combo.
    EXPECT_EQ(levels->baseData.clearGridCount, journey ? 1 : 0);
    if (journey)
        EXPECT_EQ(journal, (std::vector<std::string>{"combo_triggered combo_level=1 level_id=12",
                                                     "full_grid_clear clear_count_in_level=1 level_id=12"}));
    else
        EXPECT_TRUE(journal.empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, FullBoardTest,
                         ::testing::Values(FullBoardCase{GameMode::Mode9X9LevelBase, 1, 1000},
                                           FullBoardCase{GameMode::Mode9X9LevelBase, 2, 2000},
                                           FullBoardCase{GameMode::Mode9x9Normal, 1, 0},
                                           FullBoardCase{GameMode::DailyPuzzle, 1, 0}));

using ScoringTest = BoardFixture;

TEST_F(ScoringTest, ClassicGemsAddBonusPointsAndTheirAchievements) {
    std::vector<std::string> achievements;
    // Keeps the first value of each event; at() throws if an event comes without values.
    BoardHooks::TrackEvent = [&](const std::string& name, const std::vector<int>& values) {
        achievements.push_back(name + ":" + std::to_string(values.at(0)));
    };
    Build(GameMode::Mode9x9Normal);
    levels->bonusPointsData = {{BlockID::Ruby, 40}, {BlockID::Gold, 0}};
    FillRow(0);
    Fill(0, 2, BlockID::RubyR); // counts as Ruby for its bonus; its rows 0 and 1 clear
    Fill(0, 6, BlockID::Gold);
    Drop({{0, 0}});

    ASSERT_EQ(Scores.size(), 1u);
    // One line at combo 1 gives 100, the Ruby entry adds 40 and the Gold entry 0.
    EXPECT_EQ(Scores[0].Points, 100 + 40);
    // The gem is counted under its own id RubyR, although its bonus is found under Ruby.
    EXPECT_EQ(levels->baseData.gems[BlockID::RubyR], 1);
    EXPECT_EQ(levels->baseData.gems[BlockID::Gold], 1);
    // CollectingGems reports both gems in one event instead of one event per gem.
    EXPECT_EQ(achievements, (std::vector<std::string>{"GotMultilines:1", "GotCombo:1", "CollectingGems:2"}));
}

TEST_F(ScoringTest, JourneyGemsScoreAsPlainCellsWithoutAchievements) {
    int achievements = 0;
    BoardHooks::TrackEvent = [&](const std::string&, const std::vector<int>&) { ++achievements; };
    Build(GameMode::Mode9X9LevelBase);
    levels->bonusPointsData = {{BlockID::Sapphire, 40}};
    Fill(8, 8);
    FillRow(0);
    Fill(0, 2, BlockID::Sapphire);
    Drop({{0, 0}});
    // One line at combo 1 pays 100; the 40 set for the Sapphire is not added in this mode.
    EXPECT_EQ(Scores.at(0).Points, 100);
    EXPECT_TRUE(levels->baseData.gems.empty());
    EXPECT_EQ(achievements, 0);
}

TEST_F(ScoringTest, FollowUpCheckThatClearsNothingLeavesTheCombo) {
    Build(GameMode::Mode9x9Normal);
    FillRow(0);
    Drop({{0, 0}});
    ASSERT_EQ(levels->baseData.currentCombo, 1);
    Fill(3, 3);
    // With false a check that finds nothing does not count as a miss. A classic drop that
    // completes nothing sets the combo to 0, whereas this call leaves it at 1.
    board->CheckAndRemoveBreakingBlock({&Cell(3, 3)}, false);
    EXPECT_EQ(levels->baseData.currentCombo, 1);
}

struct BoosterCase {
    GameMode Mode;
    int Combo;
};

class BoosterBreakScoreTest : public BoardFixture, public ::testing::WithParamInterface<BoosterCase> {};

TEST_P(BoosterBreakScoreTest, LinelessBreakEarnsOnePointAndMovesTheCombo) {
    scene->CreateObject("Design").AddComponent<Design::DesignData>();
    TilvaroUserData::Instance().ScoreMultiplier.LifeTimeMultiplier = 2;
    Build(GetParam().Mode);
    Fill(8, 8);
    levels->baseData.currentCombo = 3;
    for (int c = 0; c < 4; ++c) Fill(2, c);
    // Four cells of row 2 complete no line, so this clear comes from the booster alone.
    board->BreakBlocks({&Cell(2, 0), &Cell(2, 1), &Cell(2, 2), &Cell(2, 3)}, true);
    ASSERT_EQ(Scores.size(), 1u);
    // Four cells round to 0 lines, so the clear earns the minimum of 1 point, doubled to 2 by the
    // multiplier. The third value is 4 in journey, like the raised combo, and 1 in classic, where
    // the combo falls from 3 to 0.
    EXPECT_EQ(Scores[0], (Score{2, 0, GetParam().Mode == GameMode::Mode9X9LevelBase ? 4 : 1, 0}));
    EXPECT_EQ(levels->baseData.currentCombo, GetParam().Combo);
}

INSTANTIATE_TEST_SUITE_P(Modes, BoosterBreakScoreTest,
                         ::testing::Values(BoosterCase{GameMode::Mode9x9Normal, 0},
                                           BoosterCase{GameMode::Mode9X9LevelBase, 4}));

TEST(ClearScoringTest, LinesAreTheNearestWholeNumberOfNineCells) {
    // Nine is odd, so no count lies exactly halfway: 13 / 9 = 1.44 gives 1 and 14 / 9 = 1.56 gives
    // 2. The 17 cells of a crossing row and column therefore still make 2 lines.
    const std::vector<std::pair<int, int>> cases = {{0, 0},  {4, 0},  {5, 1},  {13, 1}, {14, 2}, {17, 2},
                                                    {22, 2}, {23, 3}, {40, 4}, {41, 5}, {77, 9}, {81, 9}};
    for (auto [cells, lines] : cases) EXPECT_EQ(ClearScoring::LinesOfClear(cells), lines) << cells;
}

TEST(ClearScoringTest, ClassicLineOfAStreakIsWorthFiftyMoreThanTheLast) {
    // (lines, combo after the clear, base)
    const std::vector<std::tuple<int, int, int>> cases = {{0, 1, 0},   {1, 1, 100}, {1, 2, 150},
                                                          {2, 4, 450}, {2, 2, 250}, {3, 3, 450}};
    // The combo already includes the lines being scored, so (3, 3) is the first three lines of a
    // streak: 100 + 150 + 200 = 450.
    for (auto [lines, combo, base] : cases) EXPECT_EQ(ClearScoring::ClassicBase(lines, combo), base);
    // (100 + 3) * 1.5 = 154.5 comes out as 154, not 155.
    EXPECT_EQ(ClearScoring::Points(1.5f, 3, 1, 100), 154);
    // With nothing to score the result is still 1, the minimum that BoosterBreakScoreTest sees
    // doubled.
    EXPECT_EQ(ClearScoring::Points(1.f, 0, 0, 0), 1);
    EXPECT_EQ(ClearScoring::FullBoardPoints(1000, 1.25f), 1250);
}

} // namespace
} // namespace board_tests
