/*
 * Checks how a level's difficulty step is worked out and how win and loss streaks move the
 * player's index, which is one of its inputs. The tests call the GameplayUtils functions directly
 * on a player record, without a scene. The fixture gives each test a fresh record in a temporary
 * folder, so streaks do not carry over.
 */
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "play/levels/GameplayUtils.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using LevelDesign::LevelData;
using LevelDesign::ShapeSpawnDifficultyAdjustment;

class DifficultyTest : public ::testing::Test {
protected:
    DifficultyTest() {
        engine::DataFolder::Set(folder.Path());
        engine::Preferences::Open(folder / "prefs.json");
        TilvaroUserData::ResetInstanceForTests();
        // Fetched after the reset, so the pointer belongs to the new instance.
        record = &TilvaroUserData::Instance();
    }
    ~DifficultyTest() override { TilvaroUserData::ResetInstanceForTests(); }

    testing_support::TempFolder folder;
    TilvaroUserData* record = nullptr;
};

TEST_F(DifficultyTest, LevelStepMovedByThePlayersIndexWithinTheSteps) {
    struct Case {
        std::optional<int> defaultStep;
        int index;
        int expected;
    };
    // The expected values follow step - 1 + index, held within 1 to 5. Step 3 with index 2 gives
    // 4; step 8 with index 0 gives 7, cut to 5; step 2 with index -4 gives -3, raised to 1. A
    // missing row counts as a base of 0, so index 3 alone gives 3.
    const std::vector<Case> cases = {
        {1, 0, 1}, {2, 0, 1}, {3, 0, 2}, {3, 2, 4}, {8, 0, 5}, {2, -4, 1},
        {std::nullopt, 0, 1}, {std::nullopt, 3, 3}, {std::nullopt, 9, 5}, {0, 0, 1},
    };
    for (const Case& c : cases) {
        record->CurrentDifficultyIndex = c.index;
        LevelData level{1, 1, c.defaultStep.value_or(0)};
        // A null row is a missing level, which is a different case from a row whose step is 0.
        const LevelData* row = c.defaultStep ? &level : nullptr;
        EXPECT_EQ(GameplayUtils::GetDifficultyOfLevel(row, record, 5), c.expected)
            << "default " << c.defaultStep.value_or(-1) << " index " << c.index;
    }
    // By the rule above, step 4 with index 0 would give 3, so the result 1 shows that a missing
    // record sets the level's step aside.
    LevelData level{1, 1, 4};
    EXPECT_EQ(GameplayUtils::GetDifficultyOfLevel(&level, nullptr, 5), 1) << "without a player record";
}

TEST_F(DifficultyTest, WinStreaksRaiseTheIndexUpToTheLastStep) {
    ShapeSpawnDifficultyAdjustment adjustment{3, 2};
    std::vector<int> indices;
    for (int win = 0; win < 7; ++win) {
        GameplayUtils::RecordJourneyWin(*record, adjustment, 3);
        indices.push_back(record->CurrentDifficultyIndex);
    }
    // The index rises on the third and the sixth win, and the streak runs on through a rise
    // instead of starting over.
    EXPECT_EQ(indices, (std::vector<int>{0, 0, 1, 1, 1, 2, 2}));
    EXPECT_EQ(record->WinStreak, 7);
    EXPECT_EQ(record->LoseStreak, 0);
}

TEST_F(DifficultyTest, ALossBreaksTheWinStreakAndLossStreaksLowerTheIndex) {
    ShapeSpawnDifficultyAdjustment adjustment{3, 2};
    record->CurrentDifficultyIndex = 2;
    GameplayUtils::RecordJourneyWin(*record, adjustment, 5);
    GameplayUtils::RecordJourneyWin(*record, adjustment, 5);
    GameplayUtils::RecordJourneyLoss(*record, adjustment);
    EXPECT_EQ(record->WinStreak, 0);
    EXPECT_EQ(record->CurrentDifficultyIndex, 2);
    // Without the loss this would be the third win in a row, and with 5 steps the index would have
    // had room to rise to 3.
    GameplayUtils::RecordJourneyWin(*record, adjustment, 5);
    EXPECT_EQ(record->CurrentDifficultyIndex, 2) << "the streak starts again after the loss";

    std::vector<int> indices;
    for (int loss = 0; loss < 6; ++loss) {
        GameplayUtils::RecordJourneyLoss(*record, adjustment);
        indices.push_back(record->CurrentDifficultyIndex);
    }
    // The win above ended the earlier loss streak, so the first loss here counts as one. Every
    // second loss lowers the index, and the sixth finds it at 0 and leaves it there.
    EXPECT_EQ(indices, (std::vector<int>{2, 1, 1, 0, 0, 0}));
}

TEST_F(DifficultyTest, ZeroStreakLengthsSwitchADirectionOff) {
    ShapeSpawnDifficultyAdjustment off{0, 0};
    // Index 1 of 5 steps leaves room both ways, so a move in either direction would show.
    record->CurrentDifficultyIndex = 1;
    for (int i = 0; i < 6; ++i) GameplayUtils::RecordJourneyWin(*record, off, 5);
    EXPECT_EQ(record->CurrentDifficultyIndex, 1);
    for (int i = 0; i < 6; ++i) GameplayUtils::RecordJourneyLoss(*record, off);
    EXPECT_EQ(record->CurrentDifficultyIndex, 1);
}

} // namespace
