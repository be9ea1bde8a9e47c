/*
 * Checks how the tracker turns a puzzle into goals, advances them and decides that a level is won.
 * A puzzle's mode flags choose the goals, broken cells and placements move their progress, and
 * completion follows once they are all met and no lock is set. Completion is marked first and
 * booked separately, which for score goals happens after a delay. The tests feed the tracker
 * through the fixture's helpers and the board hooks, and read the results from its progress map
 * and the recorded hook calls.
 */
#include "GoalsFixture.h"

#include <memory>

namespace goals_tests {
namespace {

class GameplayManagerGoalsTest : public GoalsFixture {};

TEST_F(GameplayManagerGoalsTest, BuildsOneGoalPerFlagEntryInFlagOrder) {
    LevelDesign::PuzzleData all = Puzzle(LevelMode::Score | LevelMode::RemoveBlock | LevelMode::LadyBug |
                                         LevelMode::CollectGem | LevelMode::TimeBomb | LevelMode::CollectStar |
                                         LevelMode::CollectBee);
    all.ScoreModeConfig.emplace().Score = 500;
    // Remove-block entries are summed into a single goal from their second numbers, so 3 and 2
    // give 5. Lady bugs and gems instead keep one goal per id.
    all.RemoveBlockModeConfig.emplace().Blocks = {{3, 3}, {1, 2}};
    auto& bugs = all.LadyBugModeConfig.emplace().LadyBugs.emplace();
    bugs.resize(2);
    bugs[0].Id = "LadyBug1";
    bugs[0].Amount = 2;
    bugs[1].Id = "LadyBug2";
    bugs[1].Amount = 1;
    auto& gems = all.CollectGemModeConfig.emplace().Gems.emplace();
    gems.resize(2);
    gems[0].Id = "GemRed";
    gems[0].Amount = 4;
    gems[1].Id = "GemBlue";
    gems[1].Amount = 3;
    // Bombs are summed in the same way: 2 and 1 give a goal of 3, and the first numbers don't
    // enter it.
    all.TimeBombModeConfig.emplace().TimeBombs = {{8, 2}, {5, 1}};
    all.CollectStarModeConfig.emplace().AmountRequired = 6;
    all.CollectBeeModeConfig.emplace().BeeRequired = 9;

    struct Case {
        const char* name;
        LevelDesign::PuzzleData puzzle;
        GameplayManager::RequirementsMap expected;
    };
    const Case cases[] = {
        {"every kind",
         all,
         {{LevelMode::Score, {{"Score", 0, 500}}},
          {LevelMode::RemoveBlock, {{"RemoveBlock", 0, 5}}},
          {LevelMode::LadyBug, {{"LadyBug1", 0, 2}, {"LadyBug2", 0, 1}}},
          {LevelMode::CollectGem, {{"GemRed", 0, 4}, {"GemBlue", 0, 3}}},
          {LevelMode::TimeBomb, {{"TimeBomb", 0, 3}}},
          {LevelMode::CollectStar, {{"CollectStar", 0, 6}}},
          {LevelMode::CollectBee, {{"CollectBee", 0, 9}}}}},
        {"no flags", Puzzle(LevelMode::None), {}},
        {"flag without its config counts to 0", Puzzle(LevelMode::Score), {{LevelMode::Score, {{"Score", 0, 0}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The static builder and a started level must agree. The second check also shows that a
        // start replaces the goals of the case before.
        EXPECT_EQ(GameplayManager::BuildRequirements(c.puzzle), c.expected);
        Start(GameMode::Mode9X9LevelBase, c.puzzle);
        EXPECT_EQ(*goals->RequirementsProgress(), c.expected);
    }
}

TEST_F(GameplayManagerGoalsTest, EachBrokenCellAdvancesOnlyTheGoalsOfItsKind) {
    LevelDesign::PuzzleData puzzle =
        Puzzle(LevelMode::RemoveBlock | LevelMode::CollectGem | LevelMode::TimeBomb | LevelMode::CollectStar |
               LevelMode::CollectBee);
    // Each target is 50, far more than a case breaks, so no case can complete the level.
    puzzle.RemoveBlockModeConfig.emplace().Blocks = {{1, 50}};
    auto& gems = puzzle.CollectGemModeConfig.emplace().Gems.emplace();
    gems.resize(2);
    gems[0].Id = "GemRed";
    gems[0].Amount = 50;
    gems[1].Id = "GemPurple";
    gems[1].Amount = 50;
    puzzle.TimeBombModeConfig.emplace().TimeBombs = {{5, 50}};
    puzzle.CollectStarModeConfig.emplace().AmountRequired = 50;
    puzzle.CollectBeeModeConfig.emplace().BeeRequired = 50;

    // Progress order: RemoveBlock, GemRed, GemPurple, TimeBomb, CollectStar, CollectBee.
    struct Case {
        const char* name;
        GameMode mode;
        std::vector<BlockID> broken;
        std::vector<int> expected;
    };
    // Ruby and RubyC both count for GemRed and Sapphire counts for GemPurple, which gives 2 and 1.
    // A broken hive cell adds nothing to the bee goal here, even though that goal is present.
    const Case cases[] = {
        {"remove-block cell", GameMode::Mode9X9LevelBase, {BlockID::BlockCollect}, {1, 0, 0, 0, 0, 0}},
        {"gems by design id", GameMode::Mode9X9LevelBase, {BlockID::Ruby, BlockID::RubyC, BlockID::Sapphire},
         {0, 2, 1, 0, 0, 0}},
        {"gem without a goal", GameMode::Mode9X9LevelBase, {BlockID::Diamond, BlockID::Pearl}, {0, 0, 0, 0, 0, 0}},
        {"bomb and star", GameMode::Mode9X9LevelBase, {BlockID::TimeBomb, BlockID::Star, BlockID::Star},
         {0, 0, 0, 1, 2, 0}},
        {"hive and plain cells", GameMode::Mode9X9LevelBase, {BlockID::Hive, BlockID::Block, BlockID::Empty},
         {0, 0, 0, 0, 0, 0}},
        {"daily counts too", GameMode::DailyPuzzle, {BlockID::BlockCollect, BlockID::Star}, {1, 0, 0, 0, 1, 0}},
        {"classic counts nothing", GameMode::Mode9x9Normal, {BlockID::BlockCollect, BlockID::Ruby},
         {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A start builds the progress anew, so the counts of one case don't reach the next.
        Start(c.mode, puzzle);
        for (BlockID id : c.broken) Break(id);
        EXPECT_EQ(Progress(), c.expected);
        EXPECT_FALSE(goals->LevelCompleted());
    }
}

TEST_F(GameplayManagerGoalsTest, MetGoalsCompleteOnceAndTheLockHoldsCompletionBack) {
    // The two entries add up to one goal of 2, so the first break leaves it at 1 of 2.
    Start(GameMode::Mode9X9LevelBase, RemoveBlocksPuzzle({1, 1}));
    Break(BlockID::BlockCollect);
    EXPECT_FALSE(goals->LevelCompleted());

    goals->SetLockCompleteLevel(true);
    Break(BlockID::BlockCollect);
    // This asks whether the goals are met, while LevelCompleted tells whether completion has gone
    // through. Only the second is held back by the lock.
    EXPECT_TRUE(goals->IsLevelCompleted());
    EXPECT_FALSE(goals->LevelCompleted()) << "held back by the lock";
    EXPECT_TRUE(Finished.empty());

    // Releasing the lock has to run the check itself, since no further cell is broken before the
    // next expectation.
    goals->SetLockCompleteLevel(false);
    EXPECT_TRUE(goals->LevelCompleted());
    // Three more triggers follow on a level that is already won: a break, a direct call and
    // another unlock. None of them may book it again.
    Break(BlockID::BlockCollect);
    goals->CompleteLevel();
    goals->SetLockCompleteLevel(false);
    EXPECT_EQ(Finished, std::vector<bool>{true}) << "booked once";
    EXPECT_EQ(Messages, std::vector<std::string>{"Level Completed!"});
    EXPECT_EQ(Cleared, std::vector<GameMode>{GameMode::Mode9X9LevelBase});
    EXPECT_EQ(TilvaroUserData::Instance().TrackingData.GetPlaytimes(GameMode::Mode9X9LevelBase), 1);
}

TEST_F(GameplayManagerGoalsTest, ScoreGoalFollowsPlacementPointsAndWinsAfterTheHudDelay) {
    // A daily score puzzle must be winnable as well as a journey one.
    for (GameMode mode : {GameMode::Mode9X9LevelBase, GameMode::DailyPuzzle}) {
        SCOPED_TRACE(static_cast<int>(mode));
        NewTracker();
        // Without saved data the points start from zero. Otherwise the first mode's 12 points
        // would already meet the second mode's goal.
        levels->LoadLevelupSystemData(std::nullopt);
        Finished.clear();
        // A goal of 12: three placed shapes of four tiles; the refused drop scores nothing.
        Start(mode, ScorePuzzle(12));
        const int levelBefore = TilvaroUserData::Instance().SecuredData.JourneyLevel;
        // The running total goes 4, 4 for the refused drop, 8, and finally 12, which meets the
        // goal exactly.
        Place(4);
        Place(4, false);
        Place(4);
        EXPECT_EQ(Progress(), std::vector<int>{8});
        EXPECT_FALSE(goals->LevelCompleted());
        Place(4);
        EXPECT_EQ(Progress(), std::vector<int>{12});
        EXPECT_TRUE(goals->LevelCompleted()) << "marked at once";
        EXPECT_TRUE(Finished.empty()) << "booked after the delay";
        // Half a second is enough for the delay to run out, and only then does the result reach
        // the hooks.
        driver.StepSeconds(0.5);
        EXPECT_EQ(Finished, std::vector<bool>{true});
        // A daily win marks the day's puzzle as completed and leaves the journey level alone,
        // while a journey win moves it up by one.
        if (mode == GameMode::DailyPuzzle) {
            EXPECT_TRUE(DailyPuzzleDataManager::Instance().Data->IsCompleted);
            EXPECT_EQ(TilvaroUserData::Instance().SecuredData.JourneyLevel, levelBefore);
        } else {
            EXPECT_EQ(TilvaroUserData::Instance().SecuredData.JourneyLevel, levelBefore + 1);
        }
    }
}

TEST_F(GameplayManagerGoalsTest, PlacementPointsFollowTheModeAndTheScoreFlag) {
    struct Case {
        const char* name;
        GameMode mode;
        LevelDesign::PuzzleData puzzle;
        bool placed;
        int broken;
        int points;
        int effects;
    };
    // A placement of five tiles is worth 5 points, and the 9 cleared cells add nothing to that. In
    // classic the effect shows with or without a clear, but on the journey a clear suppresses it.
    // Without a score goal the journey gives neither points nor effect.
    const Case cases[] = {
        {"classic placed", GameMode::Mode9x9Normal, ScorePuzzle(1000), true, 0, 5, 1},
        {"classic placement that cleared", GameMode::Mode9x9Normal, ScorePuzzle(1000), true, 9, 5, 1},
        {"classic not placed", GameMode::Mode9x9Normal, ScorePuzzle(1000), false, 0, 0, 0},
        {"journey with a score goal", GameMode::Mode9X9LevelBase, ScorePuzzle(1000), true, 0, 5, 1},
        {"journey effect only without a clear", GameMode::Mode9X9LevelBase, ScorePuzzle(1000), true, 9, 5, 0},
        {"journey without a score goal", GameMode::Mode9X9LevelBase, RemoveBlocksPuzzle({3}), true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int effects = 0;
        // The points are compared only if the hook runs, so the separate count is what catches a
        // missing or an extra effect.
        GoalHooks::ShowSmallPointScoreEffect = [&](int points, float, float) {
            EXPECT_EQ(points, c.points);
            ++effects;
        };
        levels->LoadLevelupSystemData(std::nullopt);
        Start(c.mode, c.puzzle);
        Place(5, c.placed, c.broken);
        EXPECT_EQ(levels->baseData.TotalPoints(), c.points);
        EXPECT_EQ(effects, c.effects);
    }
}

TEST_F(GameplayManagerGoalsTest, CompletePercentRoundsHalfToEven) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> goals; // progress, goal
        int percent;
    };
    const Case cases[] = {
        {"500 at 250 and 5 at 5", {{250, 500}, {5, 5}}, 50},
        {"no goals", {}, 0},
        {"goals of 0", {{3, 0}}, 0},
        {"one eighth rounds down to even", {{1, 8}}, 12},
        {"three eighths rounds up to even", {{3, 8}}, 38},
        {"over the goal", {{3, 2}}, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameplayManager::RequirementsMap map;
        // All goals go under one mode, since only their numbers matter here. A case without goals
        // leaves the map empty.
        for (auto [progress, goal] : c.goals) map[LevelMode::CollectStar].push_back({"x", progress, goal});
        EXPECT_EQ(GameplayManager::CompletePercentOf(map), c.percent);
    }
}

TEST_F(GameplayManagerGoalsTest, ABombGoesToTheRescuePathOnlyUntilTheLevelIsWon) {
    // The cell stands alone in the scene, because the hook only needs a block to pass on.
    Block& cell = scene->CreateObject("Cell").AddComponent<Block>();
    Start(GameMode::DailyPuzzle, RemoveBlocksPuzzle({1}));
    // The board reaches the tracker through its hook.
    BoardHooks::CallOnBombExploded(cell);
    EXPECT_EQ(Rescues, std::vector<GameOverReason>{GameOverReason::BOMB_EXPLODED});
    // One break wins the level. The second explosion must therefore leave the list of rescues at
    // the single entry from before.
    Break(BlockID::BlockCollect);
    ASSERT_TRUE(goals->LevelCompleted());
    EXPECT_TRUE(BoardHooks::CallLevelCompleted());
    BoardHooks::CallOnBombExploded(cell);
    EXPECT_EQ(Rescues.size(), 1u) << "a won daily puzzle starts no rescue path";
}

TEST_F(GameplayManagerGoalsTest, RestoredGoalsAreTheRecordsOwnObjects) {
    // Saved at 1 of 2, so one more broken cell completes the level.
    auto saved = std::make_shared<GameplayManager::RequirementsMap>(
        GameplayManager::RequirementsMap{{LevelMode::RemoveBlock, {{"RemoveBlock", 1, 2}}}});
    auto puzzle = std::make_shared<LevelDesign::PuzzleData>(RemoveBlocksPuzzle({2}));
    int refreshed = 0;
    GoalHooks::UpdateRequirements = [&] { ++refreshed; };
    // Handing over a saved map makes the tracker adopt it instead of building goals from the
    // puzzle. No spawner is passed, yet the tracker must still provide one, and it must be
    // inactive.
    goals->SetLevelRequirements(GameMode::Mode9X9LevelBase, LevelDesign::LevelData{4, 7, 1}, puzzle, saved, nullptr);
    EXPECT_EQ(refreshed, 1);
    // This compares shared pointers, so it holds only for the same object. A copy with equal
    // contents would fail, and progress would then no longer reach the record.
    EXPECT_EQ(goals->RequirementsProgress(), saved);
    EXPECT_EQ(goals->CurrentPuzzleData(), puzzle);
    ASSERT_NE(goals->ScoreModeMultiplierSpawner(), nullptr);
    EXPECT_FALSE(goals->ScoreModeMultiplierSpawner()->IsActive);
    Break(BlockID::BlockCollect);
    // Read through the test's own pointer, which sees the new progress only because the map is
    // shared.
    EXPECT_EQ((*saved)[LevelMode::RemoveBlock][0].Progress, 2) << "progress lands in the record's map";
    EXPECT_TRUE(goals->LevelCompleted());

    // A new run leaves the old record's objects alone.
    Start(GameMode::Mode9X9LevelBase, RemoveBlocksPuzzle({2}));
    // The new run needs a map of its own. If it reset the shared one, the old record's 2 would be
    // lost.
    EXPECT_NE(goals->RequirementsProgress(), saved);
    EXPECT_EQ((*saved)[LevelMode::RemoveBlock][0].Progress, 2);
}

} // namespace
} // namespace goals_tests
