/*
 * Pushes the smallest and largest 32-bit values through restoring a run, further play, difficulty
 * choice and win or loss streaks. Counts must be held within their bounds and stay there when more
 * is added, since a signed overflow is undefined behaviour in C++ and usually shows up as a
 * flipped sign. The first test goes through StartRun and the system; the second calls
 * GameplayUtils directly on the shared player record.
 */
#include "LevelupFixture.h"
#include "play/levels/GameplayUtils.h"

#include <climits>

namespace levels_tests {
namespace {

using LevelupSavedCounts = LevelupFixture;

// A running game read from a damaged or edited save can carry any 32-bit counts.
TEST_F(LevelupSavedCounts, CountsNoRunReachesRestoreWithinBoundsAndKeepCounting) {
    Design({1000, 1000, 1000});
    system->gameOverData = {{"One", 60, 70}, {"Two", 70, 80}};
    struct Case {
        const char* Name;
        LevelupSystem::Data Saved;
        int Level;
        int Total;
    };
    LevelupSystem::Data lowest;
    lowest.currentLvl = INT_MIN;
    lowest.pointsAtCurrentLvl = INT_MIN;
    lowest.totalPoints = INT_MIN;
    lowest.currentCombo = INT_MIN;
    lowest.gems[BlockID::Ruby] = INT_MIN;
    LevelupSystem::Data highest;
    highest.currentLvl = INT_MAX;
    // One below the designed requirement of 1000, while the finished-level total is already at the
    // maximum. The sum of the two would overflow by 999, so the expected total is INT_MAX itself.
    highest.pointsAtCurrentLvl = 999;
    highest.totalPoints = INT_MAX;
    highest.currentCombo = INT_MAX;
    highest.clearGridCount = INT_MAX;
    highest.gems[BlockID::Ruby] = INT_MAX;
    const std::vector<Case> cases = {
        {"below every bound", lowest, 1, 0},
        {"at the upper bounds", highest, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        StartRun(GameMode::Mode9x9Normal, c.Saved);
        EXPECT_EQ(system->baseData.currentLvl, c.Level) << c.Name;
        EXPECT_EQ(system->baseData.TotalPoints(), c.Total) << c.Name;
        // A negative gem count comes back as 0 and the maximum is kept. The saved value is read
        // with at() because the case is const.
        EXPECT_EQ(system->baseData.gems[BlockID::Ruby], c.Saved.gems.at(BlockID::Ruby) < 0 ? 0 : INT_MAX) << c.Name;
        EXPECT_EQ(system->GetGameOverTexts().size(), 2u) << c.Name;

        // Play goes on from there without wrapping round to the other sign.
        system->IncreaseLargeDirectedPoints(2500);
        // In the upper case the combo, clear count and gem count already stand at INT_MAX, so any
        // of these additions would overflow unless it saturates.
        system->ProcessCombo(3);
        system->IncreaseClearGridCount(1);
        system->IncreaseGemRecord(BlockID::Ruby, 2);
        // The bounds are what a run restored to zero must reach, such as 0 + 2500 points and 0 + 3
        // combo. The saturated run passes them too, while a wrapped negative value would fail.
        EXPECT_GE(system->baseData.currentLvl, 1) << c.Name;
        EXPECT_GE(system->baseData.TotalPoints(), 2500) << c.Name;
        EXPECT_GE(system->baseData.currentCombo, 3) << c.Name;
        EXPECT_GE(system->baseData.clearGridCount, 1) << c.Name;
        EXPECT_GE(system->baseData.gems[BlockID::Ruby], 2) << c.Name;
    }
}

TEST_F(LevelupSavedCounts, DifficultyAndStreaksFromTheSaveStopAtTheirBounds) {
    TilvaroUserData& record = TilvaroUserData::Instance();
    struct Case {
        int DefaultStep;
        int Index;
        int Expected;
    };
    // With five difficulties the answer must stay within 1 to 5. Step 2 with index INT_MAX has to
    // give 5, though adding the two as ints overflows.
    for (const Case& c : {Case{INT_MIN, 0, 1}, Case{INT_MIN, INT_MIN, 1}, Case{INT_MAX, INT_MAX, 5}, Case{2, INT_MAX, 5},
                          Case{INT_MAX, INT_MIN, 1}}) {
        record.CurrentDifficultyIndex = c.Index;
        const LevelDesign::LevelData level{1, 1, c.DefaultStep};
        EXPECT_EQ(GameplayUtils::GetDifficultyOfLevel(&level, &record, 5), c.Expected) << c.DefaultStep << " " << c.Index;
    }

    // Both intervals are 1, so a single win or loss is enough to move the difficulty index.
    const LevelDesign::ShapeSpawnDifficultyAdjustment everyLevel{1, 1};
    record.WinStreak = INT_MAX;
    record.CurrentDifficultyIndex = INT_MAX;
    GameplayUtils::RecordJourneyWin(record, everyLevel, 4);
    EXPECT_EQ(record.WinStreak, INT_MAX);
    // The index counts from 0, so with an amount of 4 its highest value is 3.
    EXPECT_EQ(record.CurrentDifficultyIndex, 3);
    record.LoseStreak = INT_MAX;
    record.CurrentDifficultyIndex = INT_MIN;
    GameplayUtils::RecordJourneyLoss(record, everyLevel);
    EXPECT_EQ(record.LoseStreak, INT_MAX);
    // A loss lowers the index, yet from INT_MIN it must come up to the floor of 0 and not wrap to
    // a large positive value.
    EXPECT_EQ(record.CurrentDifficultyIndex, 0);
}

} // namespace
} // namespace levels_tests
