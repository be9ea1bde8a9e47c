/*
 * Checks the greedy player on small drawn boards, then has it play journey levels 1 to 30 and asks
 * that each can be won but not at once. The drawn boards pass through Board and Tiles into
 * GreedyPlayer, whose picks are compared with worked answers. The journey suite runs a new
 * JourneyAttempt for each seed and keeps the results in a static map keyed by level. That map is
 * printed when the suite ends, so a level that missed its expectations still shows how its
 * attempts went.
 */
#include "GreedyPlayer.h"
#include "JourneyAttempt.h"

#include "engine/core/Log.h"
#include "play/goals/GameplayManager.h"
#include "play/levels/LevelDesign.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace playability {
namespace {

// ---------------------------------------------------------------- the player

// Rows of text, '#' filled and '.' free, top row first.
Occupancy Board(const std::vector<std::string>& rows) {
    // Row 0 is the top, so on a four-row board {3, 2} means the bottom row, third column. Any
    // character other than '#' counts as free.
    Occupancy board;
    for (const std::string& row : rows) {
        std::vector<bool> cells;
        for (char c : row) cells.push_back(c == '#');
        board.push_back(std::move(cells));
    }
    return board;
}

ShapeBits Tiles(std::vector<ShapeBits::Offset> offsets) { return ShapeBits(std::move(offsets)); }

TEST(PlayabilityGreedyPlayer, TakesThePlacementThatClearsMostThenTheSnuggestLowestFirstSlot) {
    const ShapeBits single = Tiles({{0, 0}});
    const ShapeBits bar = Tiles({{0, 0}, {0, 1}});
    const ShapeBits square = Tiles({{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    struct Case {
        const char* name;
        std::vector<std::string> board;
        Offer slots;
        int slot;
        std::pair<int, int> firstCell;
        int lines;
    };
    // Worked answers: in the second case the bar can fill only row 2, while the square at {2, 0}
    // fills rows 2 and 3 for two lines. In the third, {3, 3} ends both row 3 and column 3. In the
    // fifth, {2, 1} has filled cells on all four sides and completes nothing, yet wins over the
    // lower open cells. Two equal singles on an empty board show that a tie goes to the earlier
    // slot.
    const std::vector<Case> cases{
        {"the one shape that completes the row, not the first slot",
         {"....", "....", "....", "##.#"}, {square, single}, 1, {3, 2}, 1},
        {"two lines at once beat one",
         {"....", "....", "..##", "..##"}, {bar, square}, 1, {2, 0}, 2},
        {"a row and a column from one tile",
         {"...#", "...#", "...#", "###."}, {single}, 0, {3, 3}, 2},
        {"no line: the bottom-left corner, most walls and lowest",
         {"....", "....", "....", "...."}, {single, single}, 0, {3, 0}, 0},
        {"no line: the snug hole beats the low open cells",
         {".....", ".#...", "#.#..", ".#...", "....."}, {single}, 0, {2, 1}, 0},
        {"an empty slot is passed over", {"....", "....", "....", "#.##"}, {std::nullopt, single}, 1, {3, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Placement> chosen = GreedyPlayer::Choose(Board(c.board), c.slots);
        // The lines below dereference the pick, so an empty one has to end the test here.
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->Slot, c.slot);
        EXPECT_EQ(chosen->Cells.front(), c.firstCell);
        EXPECT_EQ(chosen->Lines, c.lines);
    }
}

TEST(PlayabilityGreedyPlayer, FindsNothingWhereNoOfferedShapeFitsAndCountsSubGridsOnlyWhenAsked) {
    // Only {0, 1} and {2, 2} are free and they do not touch, so neither two-tile bar fits while a
    // single tile has exactly two places.
    const Occupancy crowded = Board({"#.##", "####", "##.#", "####"});
    EXPECT_FALSE(GreedyPlayer::Choose(crowded, {Tiles({{0, 0}, {0, 1}}), Tiles({{0, 0}, {1, 0}}), std::nullopt}));
    EXPECT_EQ(GreedyPlayer::AllPlacements(crowded, {Tiles({{0, 0}})}).size(), 2u);

    // The top-left 2 x 2 block fills without completing a row or a column.
    const Occupancy corner = Board({"#...", "##..", "....", "...."});
    const Offer single{Tiles({{0, 0}})};
    // Gives -1 when no placement starts at {0, 1}, so a missing placement cannot pass for one that
    // clears 0 lines.
    auto linesAt = [&](int subGrid) {
        for (const Placement& p : GreedyPlayer::AllPlacements(corner, single, subGrid))
            if (p.Cells.front() == std::pair{0, 1}) return p.Lines;
        return -1;
    };
    // With {0, 1} filled, row 0 and column 1 each hold two of four cells, so nothing counts until
    // sub-grids of side 2 are asked for.
    EXPECT_EQ(linesAt(0), 0);
    EXPECT_EQ(linesAt(2), 1);
}

// ---------------------------------------------------------------- the journey

constexpr int FirstLevel = 1;
constexpr int LastLevel = 30;
constexpr unsigned Attempts = 5;
constexpr int PlacementCap = 400;
// A level every attempt wins within fewer placements asks for nothing.
constexpr int TrivialPlacements = 5;

// Joins each goal's ID and amount with spaces, so IDs A and B with goals 5 and 3 give "A 5 B 3".
// The text serves both the table and the failure trace.
std::string GoalsOf(const LevelDesign::PuzzleData& puzzle) {
    std::string text;
    for (const auto& [kind, goals] : GameplayManager::BuildRequirements(puzzle))
        for (const GameplayManager::Requirements& goal : goals)
            text += (text.empty() ? "" : " ") + goal.ID + " " + std::to_string(goal.Goal);
    return text;
}

// One journey level of the shipped tables per test, each played by the greedy
// player with the seeds 1 to 5; the table of every level played is printed
// when the suite ends.
class JourneyLevel : public ::testing::TestWithParam<int> {
protected:
    struct Row {
        int Puzzle = 0;
        std::string Goals;
        std::vector<AttemptResult> Results;
    };

    static void SetUpTestSuite() {
        // The game logs every run at length; the table is what matters here.
        engine::Log::SetEcho(false);
        // The shipped tables, read once for every attempt.
        LevelDesign::LevelDesign::ResetInstanceForTests();
        // The map is static and results are appended to it, so a repeated run in one process would
        // otherwise add to the old rows.
        rows.clear();
    }

    static void TearDownTestSuite() {
        LevelDesign::LevelDesign::ResetInstanceForTests();
        engine::Log::SetEcho(true);
        std::printf("\n%-5s %-6s %-26s %-5s %-6s %s\n", "level", "puzzle", "goals", "wins", "moves",
                    "attempts: end, placements, goal %");
        for (const auto& [level, row] : rows) {
            int wins = 0, wonPlacements = 0;
            std::string ends;
            for (const AttemptResult& result : row.Results) {
                if (result.End == AttemptEnd::Won) {
                    ++wins;
                    wonPlacements += result.Placements;
                }
                ends += std::string(ends.empty() ? "" : "; ") + NameOf(result.End) + " " +
                        std::to_string(result.Placements) + " " + std::to_string(result.CompletePercent) + "%";
            }
            // Adding half the divisor rounds to the nearest whole number: 50 placements over 3
            // wins give (50 + 1) / 3 = 17, where plain division gives 16. Without a win a dash is
            // printed and nothing is divided by zero.
            const std::string mean = wins > 0 ? std::to_string((wonPlacements + wins / 2) / wins) : "-";
            std::printf("%-5d %-6d %-26s %d/%-3zu %-6s %s\n", level, row.Puzzle, row.Goals.c_str(), wins,
                        row.Results.size(), mean.c_str(), ends.c_str());
        }
        std::fflush(stdout);
    }

    // Static because GoogleTest builds a new fixture object for every test. The map's order also
    // makes the table run by rising level.
    static inline std::map<int, Row> rows;
};

TEST_P(JourneyLevel, IsWonByTheGreedyPlayerWithinAFewAttemptsAndNotAtOnce) {
    const int level = GetParam();
    const LevelDesign::LevelDesign& design = LevelDesign::LevelDesign::Instance();
    const auto levelRow = design.GetLevelData(level);
    ASSERT_TRUE(levelRow);
    const auto puzzle = design.GetPuzzleData(levelRow->PuzzleId);
    ASSERT_TRUE(puzzle);
    // The row is made before the attempts start, and the reference stays valid because a std::map
    // does not move its elements.
    Row& row = rows[level];
    row.Puzzle = puzzle->Id;
    row.Goals = GoalsOf(*puzzle);

    int wins = 0, quickWins = 0;
    for (unsigned seed = 1; seed <= Attempts; ++seed) {
        JourneyAttempt attempt;
        const AttemptResult result = attempt.Play(level, seed, PlacementCap);
        row.Results.push_back(result);
        SCOPED_TRACE("seed " + std::to_string(seed));
        // A lost attempt is allowed; only Fault and Stuck fail by themselves. EXPECT lets the
        // remaining seeds run and reach the table.
        EXPECT_TRUE(result.End != AttemptEnd::Fault && result.End != AttemptEnd::Stuck)
            << NameOf(result.End) << " after " << result.Placements << " placements: " << result.Detail;
        if (result.End != AttemptEnd::Won) continue;
        ++wins;
        // A win in 4 placements is quick, a win in 5 is not.
        quickWins += result.Placements < TrivialPlacements ? 1 : 0;
    }
    SCOPED_TRACE(row.Goals);
    EXPECT_GT(wins, 0) << "no attempt won";
    // Fails only when all five attempts are quick wins; one loss or one slower win is enough to
    // pass.
    EXPECT_LT(quickWins, static_cast<int>(Attempts)) << "every attempt won at once: no goal to speak of";
}

// GoogleTest takes only letters, digits and underscores in these names.
std::string LevelName(const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); }

// The end of Range is exclusive, hence the + 1 to include the last level.
INSTANTIATE_TEST_SUITE_P(Playability, JourneyLevel, ::testing::Range(FirstLevel, LastLevel + 1), LevelName);

} // namespace
} // namespace playability
