/*
 * Checks how the goal tracker runs hives and lady bugs on a real board with real pools. Each test
 * starts the pools, starts a level, fills or clears cells, and then compares the tracker's maps,
 * the cells' links to their creatures and the pools' use counts. Catches and bee flights leave the
 * tracker through GoalHooks, which the tests replace with recorders. Bugs appear and hop on
 * placements, so a test has to place a shape before it can look for one.
 */
#include "BoardGoalsFixture.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "foundation/SkillButtonID.h"
#include "play/board/BoardGenerator.h"
#include "play/board/GamePlay.h"
#include "play/creatures/CreaturePools.h"
#include "play/creatures/Hive.h"
#include "play/creatures/LadyBug.h"
#include "shell/pool/PoolManager.h"

#include <algorithm>
#include <functional>
#include <set>

namespace goals_tests {
namespace {

class CreatureGoalsTest : public BoardGoalsFixture {};

TEST_F(CreatureGoalsTest, CreateHivesCoversEachGroupWithAPooledHiveAndReplacesTheOldOnes) {
    StartPools();
    Start(GameMode::Mode9X9LevelBase, BeePuzzle(5));
    GameplayManager::HiveMap map;
    map["1"] = {&Cell(0, 0), &Cell(0, 1), &Cell(1, 0), &Cell(1, 1)};
    // The null entry has to be dropped. The loop below dereferences each stored cell, and its
    // quarter weights give the centre only if four cells remain.
    map["2"] = {&Cell(5, 5), &Cell(5, 6), &Cell(6, 5), &Cell(6, 6), nullptr};
    // A group without cells gets neither a view nor an entry in the tracker's map.
    map["empty"] = {};
    goals->CreateHives(map);

    ASSERT_EQ(goals->HiveViews().size(), 2u);
    for (const auto& handle : goals->HiveViews()) {
        Hive* hive = handle.Get();
        ASSERT_NE(hive, nullptr);
        EXPECT_TRUE(hive->IsOnUsed());
        SCOPED_TRACE(hive->ID());
        engine::Vector3 centre;
        for (const auto& cell : goals->Hives().at(hive->ID())) {
            EXPECT_EQ(cell->blockID, BlockID::Hive);
            EXPECT_EQ(cell->GetHive(), hive);
            EXPECT_EQ(goals->HiveIdOf(*cell.Get()), hive->ID());
            // Four cells at a quarter each sum to the middle of the 2 x 2 group, which is where
            // the view must stand.
            centre = centre + cell->WorldPosition() * 0.25f;
        }
        EXPECT_NEAR(hive->GetTransform().Position().x, centre.x, 0.01f);
        EXPECT_NEAR(hive->GetTransform().Position().y, centre.y, 0.01f);
        EXPECT_EQ(hive->skeletonAnimation->CurrentAnimationName(0), "Idle");
    }
    EXPECT_EQ(goals->Hives().count("empty"), 0u);

    // A restore builds the hives again: the old views go back first.
    GameplayManager::HiveMap again;
    again["2"] = {&Cell(5, 5), &Cell(5, 6), &Cell(6, 5), &Cell(6, 6)};
    goals->CreateHives(again);
    // Two views were shown before and the new map asks for one. If the old ones were not handed
    // back first, the pool would show three.
    EXPECT_EQ(ShownInstances("Hive"), 1);
    EXPECT_EQ(goals->HiveViews().size(), 1u);
    EXPECT_EQ(Cell(0, 0).GetHive(), nullptr) << "a cell of a dropped hive keeps no returned view";

    // A new level hands every hive back.
    Start(GameMode::Mode9X9LevelBase, BeePuzzle(5));
    // The bee goal is the same as before, so it is the start of a level and not a change of goal
    // that returns the views.
    EXPECT_EQ(ShownInstances("Hive"), 0);
    EXPECT_TRUE(goals->HiveViews().empty());
    EXPECT_EQ(Cell(5, 5).GetHive(), nullptr);
}

TEST_F(CreatureGoalsTest, ClearedHiveCellsReleaseOneBeeEachWhereTheRunCollectsBees) {
    struct Flight {
        std::string hive, goal;
        engine::Vector3 from;
        std::function<void()> arrived;
    };
    std::vector<Flight> flights;
    // Records the flight and keeps its callback without running it, so the test decides when a bee
    // lands.
    GoalHooks::UpdateBee = [&](const std::string& hive, engine::Vector3 from, const std::string& goal,
                               std::function<void()> arrived) {
        flights.push_back({hive, goal, from, std::move(arrived)});
    };
    struct Case {
        const char* name;
        GameMode mode;
        LevelDesign::PuzzleData puzzle;
        int flights;
        std::vector<int> progress;
        bool completedBeforeLanding;
    };
    // The columns after the puzzle are flights, progress and completion before a landing. The
    // journey run has its 2 of 2 bees at once but completes only on a landing. The daily run has
    // no landing to wait for, and the last run's remove-block goal stays at 0 because bees don't
    // count for it.
    const Case cases[] = {
        {"journey bee run", GameMode::Mode9X9LevelBase, BeePuzzle(2), 2, {2}, false},
        {"daily bee run: no flight, checked at once", GameMode::DailyPuzzle, BeePuzzle(2), 0, {2}, true},
        {"run without a bee goal only shakes", GameMode::Mode9X9LevelBase, RemoveBlocksPuzzle({3}), 0, {0}, false},
    };
    StartPools();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flights.clear();
        // The cases before the last one end with their level completed, so each case gets a new
        // tracker.
        NewTracker();
        Start(c.mode, c.puzzle);
        OneHive();
        ASSERT_EQ(goals->HiveViews().size(), 1u);
        Hive* hive = goals->HiveViews().front().Get();
        ASSERT_NE(hive, nullptr);

        // A line through the hive clears two of its cells.
        Cell(0, 0).Clear();
        Cell(0, 1).Clear();
        EXPECT_EQ(Cell(0, 0).blockID, BlockID::Hive) << "a hive never empties";
        EXPECT_EQ(Cell(0, 1).blockID, BlockID::Hive);
        EXPECT_EQ(hive->skeletonAnimation->CurrentAnimationName(0), "Shake");
        EXPECT_EQ(Progress(), c.progress);
        ASSERT_EQ(static_cast<int>(flights.size()), c.flights);
        EXPECT_EQ(goals->LevelCompleted(), c.completedBeforeLanding);
        for (const Flight& flight : flights) {
            EXPECT_EQ(flight.hive, "1");
            EXPECT_EQ(flight.goal, "CollectBee");
            EXPECT_EQ(flight.from, hive->GetTransform().Position());
        }
        if (c.flights > 0) {
            // One landing is enough although two bees are in the air, because progress already
            // stands at 2 and the callback only has to trigger the check.
            flights.front().arrived();
            EXPECT_TRUE(goals->LevelCompleted()) << "the landing checks completion";
        }
    }
}

TEST_F(CreatureGoalsTest, WithoutAHivePoolTheCellsStillHoldTheHiveButReleaseNoBees) {
    int flights = 0;
    GoalHooks::UpdateBee = [&](const std::string&, engine::Vector3, const std::string&, std::function<void()>) {
        ++flights;
    };
    // With this pool gone no view can be spawned, while marking the cells and keeping their id
    // must still work.
    StartPools({"Hive"});
    Start(GameMode::Mode9X9LevelBase, BeePuzzle(2));
    OneHive();
    EXPECT_TRUE(goals->HiveViews().empty());
    EXPECT_EQ(Cell(1, 1).blockID, BlockID::Hive);
    EXPECT_EQ(goals->HiveIdOf(Cell(1, 1)), "1") << "the hive id is still saved with its cells";
    // Two clears would meet the goal of 2 if a view were there. Progress of 0 shows that bees
    // depend on the view and not on the cell's kind alone.
    Cell(1, 0).Clear();
    Cell(1, 1).Clear();
    EXPECT_EQ(Progress(), std::vector<int>{0});
    EXPECT_EQ(flights, 0);
}

TEST_F(CreatureGoalsTest, EachLadyBugGoalGetsItsOwnBugAndEveryBugHopsAfterPlacementsAndUndo) {
    StartPools();
    Start(GameMode::Mode9X9LevelBase, LadyBugPuzzle({{"LadyBug", 3}, {"LadyBugRed", 3}}));
    // Six filled cells for two bugs leave each bug somewhere else to go on every hop.
    Fill({{2, 2}, {2, 3}, {4, 4}, {6, 1}, {7, 7}, {8, 0}});
    EXPECT_TRUE(goals->LadyBugs().empty()) << "bugs come with the first placement";

    // Compares each bug's cell with the one from the previous call and then stores the new one. On
    // the first call the map lookup yields a null pointer, so whichever cell the bug took passes
    // as a hop.
    auto check = [&](const char* when, std::map<std::string, Block*>& last) {
        SCOPED_TRACE(when);
        std::set<Block*> cells;
        for (const char* id : {"LadyBug", "LadyBugRed"}) {
            LadyBug* bug = BugOf(id);
            ASSERT_NE(bug, nullptr) << id;
            EXPECT_TRUE(bug->IsAlive);
            EXPECT_EQ(bug->ID(), id);
            EXPECT_EQ(bug->id, id) << "from the pool named after the goal";
            Block* cell = bug->currentBlock.Get();
            ASSERT_NE(cell, nullptr);
            EXPECT_NE(cell->blockID, BlockID::Empty);
            // The link must hold from both sides, since clearing a cell finds its bug through the
            // cell.
            EXPECT_EQ(cell->ladyBug.Get(), bug);
            EXPECT_NE(cell, last[id]) << "it hopped";
            cells.insert(cell);
            last[id] = cell;
        }
        // The set drops duplicates, so a size of 2 means the two bugs sit on different cells.
        EXPECT_EQ(cells.size(), 2u) << "never two bugs on one cell";
    };
    std::map<std::string, Block*> last;
    Place(3);
    check("first placement", last);
    for (int i = 0; i < 5; ++i) {
        Place(3);
        check("later placement", last);
    }
    Skill(SkillButtonID::UNDO);
    check("undo", last);

    // Neither a reroll nor a refused placement may move a bug, so both must still be on the cells
    // they reached with the undo.
    const std::map<std::string, Block*> before = last;
    Skill(SkillButtonID::REROLL);
    Place(3, false);
    for (const auto& [id, cell] : before) EXPECT_EQ(BugOf(id)->currentBlock.Get(), cell) << "other events move none";
}

TEST_F(CreatureGoalsTest, ClearingABugsCellCountsForItsOwnGoalAndANewBugComesUntilTheGoalIsMet) {
    StartPools();
    std::vector<std::pair<std::string, engine::Vector3>> flown;
    GoalHooks::UpdateLadyBug = [&](const std::string& id, engine::Vector3 from) { flown.push_back({id, from}); };
    // Red needs two catches, so a replacement has to come after the first one. The plain bug's
    // single catch is kept for last to finish the level.
    Start(GameMode::Mode9X9LevelBase, LadyBugPuzzle({{"LadyBug", 1}, {"LadyBugRed", 2}}));
    Fill({{2, 2}, {2, 3}, {4, 4}, {6, 1}, {7, 7}, {8, 0}});
    Place(3);

    LadyBug* red = BugOf("LadyBugRed");
    ASSERT_NE(red, nullptr);
    Block* cell = red->currentBlock.Get();
    driver.StepSeconds(1.1);
    // Read just before the clear, because the catch must report the place where the bug was at
    // that moment.
    const engine::Vector3 caughtAt = red->GetTransform().Position();
    cell->Clear();
    // Progress lists the plain bug first, so 0, 1 means that only the red goal moved.
    EXPECT_EQ(Progress(), (std::vector<int>{0, 1}));
    ASSERT_EQ(flown.size(), 1u);
    EXPECT_EQ(flown[0].first, "LadyBugRed");
    EXPECT_EQ(flown[0].second, caughtAt);
    EXPECT_FALSE(red->IsAlive);
    EXPECT_EQ(cell->ladyBug.Get(), nullptr);

    // The next placement brings a new red bug while the old one still shakes.
    cell->PlaceBlock(BlockID::Block, true, "Block1");
    Place(3);
    LadyBug* next = BugOf("LadyBugRed");
    ASSERT_NE(next, nullptr);
    // The caught bug is still in use, so the pool has to supply another instance. The caught one
    // is back in its pool 0.7 seconds later.
    EXPECT_NE(next, red);
    EXPECT_TRUE(next->IsAlive);
    driver.StepSeconds(0.7);
    EXPECT_FALSE(red->IsOnUsed());

    // Met goals get no more bugs; the last catch wins the level at once.
    next->currentBlock->Clear();
    EXPECT_EQ(Progress(), (std::vector<int>{0, 2}));
    Place(3);
    EXPECT_EQ(BugOf("LadyBugRed"), nullptr);
    ASSERT_NE(BugOf("LadyBug"), nullptr);
    EXPECT_FALSE(goals->LevelCompleted());
    // Both goals are now met, and completion is expected without stepping time.
    BugOf("LadyBug")->currentBlock->Clear();
    EXPECT_TRUE(goals->LevelCompleted());
}

TEST_F(CreatureGoalsTest, BugsWithoutAFilledCellOrAPoolStayPut) {
    StartPools({"LadyBugRed"});
    engine::LogCapture log;
    Start(GameMode::Mode9X9LevelBase, LadyBugPuzzle({{"LadyBug", 2}, {"LadyBugRed", 2}}));
    // No cell has been filled, so the bug is spawned but finds no block to sit on. The search logs
    // its message and the bug's block stays null.
    Place(3);
    LadyBug* bug = BugOf("LadyBug");
    ASSERT_NE(bug, nullptr);
    EXPECT_EQ(BugOf("LadyBugRed"), nullptr) << "a kind without a pool brings none";
    EXPECT_TRUE(log.Contains("Not found block for ladybug!"));
    EXPECT_EQ(bug->currentBlock.Get(), nullptr);
    // It waits over one of the empty cells.
    bool overACell = false;
    // Which empty cell it picks is random, so the whole board is searched for one at exactly the
    // bug's position.
    for (const BlockList& row : board->allRows)
        for (const Block* cell : row) overACell = overACell || cell->WorldPosition() == bug->GetTransform().Position();
    EXPECT_TRUE(overACell);

    // A classic run moves no bug.
    log.Clear();
    // Now there is a filled cell to hop to, so only the mode can keep the bug where it is.
    Fill({{3, 3}});
    // Set directly on the tracker, because starting another level would return the bug under test.
    goals->currentGameMode = GameMode::Mode9x9Normal;
    Place(3);
    // A null block together with a silent log shows that no search was made, rather than one that
    // failed.
    EXPECT_EQ(bug->currentBlock.Get(), nullptr);
    EXPECT_FALSE(log.Contains("Not found block for ladybug!"));
}

TEST_F(CreatureGoalsTest, ANewLevelReturnsEveryBugAndHive) {
    StartPools();
    Start(GameMode::Mode9X9LevelBase, LadyBugPuzzle({{"LadyBug", 2}, {"LadyBugRed", 2}}));
    OneHive();
    Fill({{4, 4}, {6, 6}});
    Place(3);
    LadyBug* bug = BugOf("LadyBug");
    ASSERT_NE(bug, nullptr);
    // Bug and cell are both fetched before the next level starts, since the tracker then has no
    // entry left to find them by.
    Block* cell = bug->currentBlock.Get();

    Start(GameMode::Mode9X9LevelBase, ScorePuzzle(100));
    EXPECT_TRUE(goals->LadyBugs().empty());
    EXPECT_FALSE(bug->IsAlive);
    // A count can't be negative, so a sum of 0 means that each of the three pools has nothing in
    // use.
    EXPECT_EQ(ShownInstances("LadyBug") + ShownInstances("LadyBugRed") + ShownInstances("Hive"), 0);
    EXPECT_EQ(cell->ladyBug.Get(), nullptr);
    // A stale catch, or a catch in a run without lady bug goals, changes nothing.
    int flown = 0;
    GoalHooks::UpdateLadyBug = [&](const std::string&, engine::Vector3) { ++flown; };
    // This bug has already been returned and is no longer alive, so clearing it again must not
    // report a catch.
    bug->Clear(0.65f);
    LadyBug* stray = pools->Spawn<LadyBug>("LadyBug");
    ASSERT_NE(stray, nullptr);
    // Unlike the returned bug, this one is freshly initialised under a valid bug id. What makes
    // its catch count for nothing is that the score level has no lady bug goal.
    stray->Init("LadyBug", {});
    goals->OnLadyBugCleared(stray);
    EXPECT_EQ(Progress(), std::vector<int>{0});
    EXPECT_EQ(flown, 0);
}

} // namespace
} // namespace goals_tests
