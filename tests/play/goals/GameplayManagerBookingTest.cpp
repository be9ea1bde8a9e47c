/*
 * Checks what the end of a level writes down: streaks, difficulty index, play counts, journey
 * level, analytics events and the cleared saved run. Most tests call the win or loss booking
 * directly, so that results can be repeated without playing a level, and one goes through a broken
 * cell to cover the full path. The hooks' recordings and the user data singleton are the state
 * they inspect. Two tests drop that singleton and read it again to see that the values were saved.
 */
#include "GoalsFixture.h"

#include <variant>

namespace goals_tests {
namespace {

class GameplayManagerBookingTest : public GoalsFixture {
protected:
    // Four rows of tile data limit the difficulty index to 0 through 3. The level is number 3 with
    // a goal of one block, so a single broken cell can win it.
    void SetUp() override {
        auto& adjustment = LevelDesign::LevelDesign::Instance().ShapeSpawnDifficultyAdjustment;
        adjustment.Wins = 3;
        adjustment.Loses = 2;
        levels->noLevelTilesData.resize(4);
        Start(GameMode::Mode9X9LevelBase, RemoveBlocksPuzzle({1}), 3);
    }

    static TilvaroUserData& Record() { return TilvaroUserData::Instance(); }
};

// The index moves when a streak reaches a multiple of its length. Wins 3 and 6 raise it to 1 and
// 2, while 4 and 5 leave it alone. Losses 2 and 4 lower it to 1 and 0, and loss 6 finds it already
// at the bottom. In the last rows win 9 reaches 3 and win 12 stays there.
TEST_F(GameplayManagerBookingTest, StreaksAndDifficultyFollowASequenceOfResults) {
    struct Step {
        char result; // W win, L loss
        int winStreak, loseStreak, difficulty;
    };
    // Wins 3 raise the index (at most 3 with four steps), Loses 2 lower it (never below 0).
    const Step steps[] = {
        {'W', 1, 0, 0}, {'W', 2, 0, 0}, {'W', 3, 0, 1}, {'W', 4, 0, 1}, {'W', 5, 0, 1}, {'W', 6, 0, 2},
        {'L', 0, 1, 2}, {'L', 0, 2, 1}, {'L', 0, 3, 1}, {'L', 0, 4, 0}, {'L', 0, 5, 0}, {'L', 0, 6, 0},
        {'W', 1, 0, 0}, {'W', 2, 0, 0}, {'W', 3, 0, 1}, {'W', 6, 0, 2}, {'W', 9, 0, 3}, {'W', 12, 0, 3},
    };
    int wins = 0, losses = 0;
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(i);
        if (s.result == 'W') {
            // Rows jump the streak forward where the table says so.
            while (Record().WinStreak + 1 < s.winStreak) Record().WinStreak += 1;
            // The win itself adds the last step. For the row with streak 6 after the one with 3,
            // the loop above raises the streak to 5 and this call makes it 6.
            goals->CompleteLevelImpl();
            ++wins;
        } else {
            goals->LoseLevel();
            ++losses;
        }
        EXPECT_EQ(Record().WinStreak, s.winStreak);
        EXPECT_EQ(Record().LoseStreak, s.loseStreak);
        EXPECT_EQ(Record().CurrentDifficultyIndex, s.difficulty);
    }
    // Streak steps added by hand are not games: the table's 12 wins and 6 losses give 18.
    EXPECT_EQ(Record().TrackingData.GetPlaytimes(GameMode::Mode9X9LevelBase), wins + losses);
    EXPECT_EQ(Cleared.size(), static_cast<size_t>(wins + losses)) << "every end clears the saved run";

    // What was booked is on disk.
    const int streak = Record().WinStreak;
    // Dropping the instance in memory makes the next access load the record again, so the streak
    // is copied out first.
    TilvaroUserData::ResetInstanceForTests();
    EXPECT_EQ(Record().WinStreak, streak);
    EXPECT_EQ(Record().CurrentDifficultyIndex, 3);
}

// A length of 0 switches that direction off. The index starts at 1, so that a wrong step up or
// down would both show.
TEST_F(GameplayManagerBookingTest, ZeroStreakLengthsNeverMoveTheDifficulty) {
    auto& adjustment = LevelDesign::LevelDesign::Instance().ShapeSpawnDifficultyAdjustment;
    adjustment.Wins = 0;
    adjustment.Loses = 0;
    Record().CurrentDifficultyIndex = 1;
    for (int i = 0; i < 4; ++i) goals->CompleteLevelImpl();
    for (int i = 0; i < 4; ++i) goals->LoseLevel();
    EXPECT_EQ(Record().CurrentDifficultyIndex, 1);
}

TEST_F(GameplayManagerBookingTest, JourneyWinAdvancesTheLevelUpToTheLastRow) {
    // Row 50 is the last one, so a win there keeps the level at 50 but is still reported as a
    // level-up.
    Levels(50);
    struct Case {
        int before, after;
    };
    // 12 comes last so that the value read back after the reset, 13, can't be confused with the
    // capped 50.
    for (Case c : {Case{49, 50}, Case{50, 50}, Case{12, 13}}) {
        SCOPED_TRACE(c.before);
        Record().SecuredData.JourneyLevel = c.before;
        LevelUps.clear();
        goals->CompleteLevelImpl();
        EXPECT_EQ(Record().SecuredData.JourneyLevel, c.after);
        EXPECT_EQ(LevelUps, std::vector<int>{c.after});
    }
    TilvaroUserData::ResetInstanceForTests();
    EXPECT_EQ(Record().SecuredData.JourneyLevel, 13) << "saved";
}

TEST_F(GameplayManagerBookingTest, JourneyWinReportsAndOpensThePopupLater) {
    levels->baseData.bestCombo = 4;
    // Meets the only goal, so the win runs through the tracker's own completion and not through a
    // direct call.
    Break(BlockID::BlockCollect);
    ASSERT_TRUE(goals->LevelCompleted());
    EXPECT_EQ(Wins, std::vector<int>{3});
    ASSERT_EQ(Events.size(), 1u);
    EXPECT_EQ(Events[0].Name, "combo_max_reached_per_level");
    // The level id is sent as text and the combo as a number. std::get throws if the parameter
    // holds the other type.
    EXPECT_EQ(std::get<std::string>(Events[0].Params.at("level_id")), "3");
    EXPECT_EQ(std::get<int>(Events[0].Params.at("max_combo_level")), 4);
    EXPECT_EQ(Finished, std::vector<bool>{true});

    // Together the two steps reach 1.5 seconds, which places the popup after 1.4 and no later than
    // 1.5.
    driver.StepSeconds(1.4);
    EXPECT_EQ(WinPopups, 0);
    driver.StepSeconds(0.1);
    EXPECT_EQ(WinPopups, 1);
}

TEST_F(GameplayManagerBookingTest, LossesBookEveryModeButOnlyJourneyMovesStreaks) {
    struct Case {
        GameMode mode;
        int loseStreak;
        size_t events;
    };
    for (Case c : {Case{GameMode::Mode9x9Normal, 0, 0}, Case{GameMode::DailyPuzzle, 0, 0},
                   Case{GameMode::Mode9X9LevelBase, 1, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The streaks start at 0 and 2 in each case, so a journey loss shows as 1 and 0 and the
        // other modes must leave both as they are.
        Record().LoseStreak = 0;
        Record().WinStreak = 2;
        Events.clear();
        Finished.clear();
        Cleared.clear();
        Start(c.mode, RemoveBlocksPuzzle({1}));
        goals->LoseLevel();
        EXPECT_EQ(Record().LoseStreak, c.loseStreak);
        EXPECT_EQ(Record().WinStreak, c.loseStreak == 1 ? 0 : 2);
        EXPECT_EQ(Events.size(), c.events);
        EXPECT_EQ(Finished, std::vector<bool>{false});
        EXPECT_EQ(Cleared, std::vector<GameMode>{c.mode});
        // Each mode occurs once in the list, so its own counter stands at 1.
        EXPECT_EQ(Record().TrackingData.GetPlaytimes(c.mode), 1);
    }
}

TEST_F(GameplayManagerBookingTest, ClassicWinOnlyCountsTheGame) {
    Start(GameMode::Mode9x9Normal, RemoveBlocksPuzzle({1}));
    const int level = Record().SecuredData.JourneyLevel;
    goals->CompleteLevelImpl();
    // Longer than the 1.5 seconds a journey popup takes, so a delayed one would have shown by now.
    driver.StepSeconds(2);
    EXPECT_EQ(Record().TrackingData.GetPlaytimes(GameMode::Mode9x9Normal), 1);
    EXPECT_EQ(Record().SecuredData.JourneyLevel, level);
    EXPECT_TRUE(Cleared.empty());
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(WinPopups, 0);
}

} // namespace
} // namespace goals_tests
