/*
 * Plays small designed runs through LevelupSystem and checks its counters, the queued gems, the
 * pool of shapes to deal and the calls recorded by the fixture. Points flow into the current
 * level, a check turns enough of them into a level-up, and the new level decides the gems, shapes
 * and end title. The three suite names are aliases of one fixture, so they group the tests without
 * changing the setup. The game mode changes much of the behaviour, which is why several tests run
 * the same steps in classic and journey.
 */
#include "engine/platform/Random.h"
#include "foundation/design/DesignData.h"
#include "play/levels/LevelupSystem.h"
#include "LevelupFixture.h"

#include <nlohmann/json.hpp>

#include <set>

namespace levels_tests {
namespace {

using LevelupPoints = LevelupFixture;

TEST_F(LevelupPoints, GemThresholdsQueueAndTheLastArrivesWithTheLevelUp) {
    Design({1000, 2000}, {BlockID::Sapphire, BlockID::Gold, BlockID::Ruby});
    StartRun(GameMode::Mode9x9Normal);
    // Three gems share 1000 points in whole steps of 1000 / 3 = 333, and the last one takes the
    // full requirement, so rounding cannot leave it short of the level-up.
    EXPECT_EQ(ThresholdsOf(system->SpawnGems()), (std::vector<int>{333, 666, 1000}));

    // 900 points pass the thresholds 333 and 666 but not 1000, so two gems are queued and the
    // level stays.
    EXPECT_FALSE(system->IncreaseDirectedPoints(900));
    EXPECT_EQ(IdsOf(system->GetGemsWillBeSpawned()), (Gems{BlockID::Sapphire, BlockID::Gold}));
    EXPECT_TRUE(system->GetGemsWillBeSpawned().empty()) << "the queue is handed over once";

    // 900 + 300 = 1200 completes the level and leaves 200 over.
    EXPECT_TRUE(system->IncreaseDirectedPoints(300));
    EXPECT_EQ(IdsOf(system->GetGemsWillBeSpawned()), Gems{BlockID::Ruby});
    EXPECT_EQ(system->baseData.currentLvl, 2);
    EXPECT_EQ(system->baseData.pointsAtCurrentLvl, 200);
    // totalPoints holds just what finished levels required, while TotalPoints() adds the points of
    // the current level: 1000 + 200 = 1200.
    EXPECT_EQ(system->baseData.totalPoints, 1000);
    EXPECT_EQ(system->baseData.TotalPoints(), 1200);
    EXPECT_EQ(ThresholdsOf(system->SpawnGems()), (std::vector<int>{666, 1332, 2000})) << "the next level's gems";
    // 200 of the 2000 points the second level needs.
    EXPECT_FLOAT_EQ(system->GetLevelCompletionPercentage(), 0.1f);
}

TEST_F(LevelupPoints, OneLevelUpPerCheckAndTheSurplusWaits) {
    Design({1000, 1500, 3000});
    StartRun(GameMode::Mode9x9Normal);
    EXPECT_TRUE(system->IncreaseDirectedPoints(2500));
    EXPECT_EQ(system->baseData.currentLvl, 2);
    // 2500 - 1000 leaves 1500, which already meets the second requirement but waits for the next
    // check.
    EXPECT_EQ(system->baseData.pointsAtCurrentLvl, 1500);
    // Adding nothing still runs a check, and that check spends the waiting 1500.
    EXPECT_TRUE(system->IncreaseDirectedPoints(0));
    EXPECT_EQ(system->baseData.currentLvl, 3);
    EXPECT_EQ(system->baseData.pointsAtCurrentLvl, 0);
    EXPECT_EQ(Reached, (std::vector<int>{2, 3}));
    EXPECT_EQ(Logged, (std::vector<std::pair<int, int>>{{0, 2}, {0, 3}}));
    // The load reports 0, and the two checks both report 2500 because a level-up moves points
    // between counters without changing their sum.
    EXPECT_EQ(ScoreEvents, (std::vector<int>{0, 2500, 2500})) << "one score event per check, the load's included";
}

TEST_F(LevelupPoints, LargeGainsLevelUpUntilSpentThenSpawnAndRebuild) {
    Design({1000, 1500, 3000}, {BlockID::Diamond});
    StartRun(GameMode::Mode9x9Normal);
    // Unlike IncreaseDirectedPoints this keeps levelling: 2700 - 1000 - 1500 = 200, which is too
    // little for the third level's 3000.
    system->IncreaseLargeDirectedPoints(2700);
    EXPECT_EQ(system->baseData.currentLvl, 3);
    EXPECT_EQ(system->baseData.pointsAtCurrentLvl, 200);
    // A level's single gem is due at its full requirement, so two finished levels queue two
    // Diamonds and the third level's gem stays back.
    EXPECT_EQ(SpawnedByHook, (Gems{BlockID::Diamond, BlockID::Diamond})) << "each finished level's gem";
    // The pool is rebuilt once for the whole gain, not once per level.
    EXPECT_EQ(PoolRebuilds, 1);
}

// Any score meets a requirement of 0, so without a special case the large gain would level up
// without end and the percentage would divide by zero.
TEST_F(LevelupPoints, ARequirementOfZeroNeverCompletes) {
    Design({0});
    StartRun(GameMode::Mode9x9Normal);
    EXPECT_FALSE(system->IncreaseDirectedPoints(50));
    EXPECT_FALSE(system->IncreaseDirectedPoints(0));
    system->IncreaseLargeDirectedPoints(1000);
    EXPECT_EQ(system->baseData.currentLvl, 1);
    // 50 + 0 + 1000: the points still count although no level is finished.
    EXPECT_EQ(system->baseData.TotalPoints(), 1050);
    EXPECT_EQ(system->GetLevelCompletionPercentage(), 0.0f);
    EXPECT_EQ(system->GetGameOverTexts().size(), 2u);
}

TEST_F(LevelupPoints, ARestoredRunCatchesUpOnceAndDropsDueGems) {
    Design({1000, 1000}, {BlockID::Sapphire, BlockID::Gold});
    LevelupSystem::Data saved;
    saved.currentLvl = 1;
    // 600 more than the first level needs, so loading has to level up once before play starts.
    saved.pointsAtCurrentLvl = 1600;
    saved.totalPoints = 0;
    StartRun(GameMode::Mode9x9Normal, saved);
    EXPECT_EQ(system->baseData.currentLvl, 2);
    EXPECT_EQ(system->baseData.pointsAtCurrentLvl, 600);
    // The second level's two gems are due at 500 and 1000. With 600 points the first is already
    // past, and it must be dropped, or reloading a run would hand it out again.
    EXPECT_TRUE(system->GetGemsWillBeSpawned().empty()) << "gems already due are not spawned again";
    EXPECT_EQ(InnerLevels.back(), (std::pair<int, bool>{2, false})) << "the HUD shows the level without animation";
}

TEST_F(LevelupPoints, BestScoreIsKeptForClassicAndJourneyButNotDaily) {
    struct Case {
        GameMode mode;
        bool stored;
    };
    for (Case c : {Case{GameMode::Mode9x9Normal, true}, Case{GameMode::Mode9X9LevelBase, true},
                   Case{GameMode::DailyPuzzle, false}}) {
        // Set before StartRun, because the run reads the best score while loading.
        StoredBest[c.mode] = 300;
        // Far above the points played, so no level-up mixes into the score check.
        Design({100000});
        StartRun(c.mode);
        EXPECT_EQ(system->baseData.bestScore, 300);
        // 200 stays below the stored 300 and writes nothing; the next 200 make 400, which replaces
        // it in the modes that keep a best score.
        system->IncreaseDirectedPoints(200);
        EXPECT_EQ(StoredBest[c.mode], 300);
        system->IncreaseDirectedPoints(200);
        EXPECT_EQ(StoredBest[c.mode], c.stored ? 400 : 300) << static_cast<int>(c.mode);
    }
}

TEST_F(LevelupPoints, OnlyClassicTellsAchievementsAndAttribution) {
    Design({100, 100});
    LevelDesign::LevelData level{12, 3, 1};
    StartRun(GameMode::Mode9X9LevelBase, std::nullopt, level);
    // The level-up itself happens in journey too, and the inner level is still shown with
    // animation; just the achievement, attribution and score hooks stay silent.
    EXPECT_TRUE(system->IncreaseDirectedPoints(150));
    EXPECT_TRUE(Reached.empty());
    EXPECT_TRUE(Logged.empty());
    EXPECT_TRUE(ScoreEvents.empty());
    EXPECT_TRUE(system->SpawnGems().empty());
    EXPECT_EQ(system->CurrentLevelId(), 12);
    EXPECT_EQ(InnerLevels.back(), (std::pair<int, bool>{2, true}));
}

using LevelupPools = LevelupFixture;

TEST_F(LevelupPools, ClassicPoolIsTheUnionOfReachedLevelsWithEvenWeights) {
    Design({100, 100, 100, 100, 100, 100, 100, 100});
    // The weights differ, and one is even 0, to show that classic ignores them and deals all its
    // shapes with weight 1.
    system->tileData = {{{"A"}, {7.0f}}, {{"B", "C"}, {2.0f, 3.0f}}, {{"D"}, {0.0f}}};
    driver.Step();

    struct Case {
        int level;
        std::vector<std::string> tiles;
    };
    // Level 2 joins the first two rows. Level 7 lies beyond the three rows and gets the union of
    // all of them.
    for (const Case& c : {Case{1, {"A"}}, Case{2, {"A", "B", "C"}}, Case{3, {"A", "B", "C", "D"}},
                          Case{7, {"A", "B", "C", "D"}}}) {
        LevelupSystem::Data saved;
        saved.currentLvl = c.level;
        StartRun(GameMode::Mode9x9Normal, saved);
        LevelupSystem::TileData pool = system->GetTileDataForSpawn();
        EXPECT_EQ(pool.tiles, c.tiles) << c.level;
        EXPECT_EQ(pool.ratios, std::vector<float>(c.tiles.size(), 1.0f)) << c.level;
    }
}

TEST_F(LevelupPools, BeyondTheLastShapeRowTheLastUnionIsReused) {
    Design({100, 100, 100, 100, 100});
    system->tileData = {{{"A"}, {}}, {{"B"}, {}}};
    StartRun(GameMode::Mode9x9Normal);
    // Two levels of 100 points each take the run to level 3, one past the two shape rows.
    system->IncreaseLargeDirectedPoints(200);
    ASSERT_EQ(system->baseData.currentLvl, 3);
    EXPECT_EQ(system->GetTileDataForSpawn().tiles, (std::vector<std::string>{"A", "B"}));
    system->tileData.push_back({{"C"}, {1.0f}});
    EXPECT_EQ(system->GetTileDataForSpawn().tiles, (std::vector<std::string>{"A", "B", "C"}))
        << "within the rows again: rebuilt";
    system->tileData.pop_back();
    // A rebuild would now give Z and B, so getting A, B and C back proves that the stored union is
    // used.
    system->tileData[0].tiles = {"Z"};
    EXPECT_EQ(system->GetTileDataForSpawn().tiles, (std::vector<std::string>{"A", "B", "C"}))
        << "beyond the rows: the last union";
}

TEST_F(LevelupPools, JourneyPoolFollowsTheLevelsDifficultyWithinThePools) {
    auto& store = LevelDesign::LevelDesign::Instance();
    // Each pool holds a single shape, so the shape that comes back tells which difficulty was
    // chosen.
    store.LoadShapeSpawnDifficulties(nlohmann::json::parse(R"([
        {"Difficulty": 1, "Rate": [{"ShapeId": "I2", "Weight": 3}]},
        {"Difficulty": 2, "Rate": [{"ShapeId": "O2", "Weight": 2}]},
        {"Difficulty": 3, "Rate": [{"ShapeId": "O3", "Weight": 1}]}])"));
    Design({100000});
    driver.Step();
    ASSERT_EQ(system->DifficultyAmount(), 3);

    struct Case {
        int defaultStep;
        int index;
        std::string shape;
    };
    // The results fit default step + index - 1, held within 1 to 3. Step 3 with index 0 gives
    // difficulty 2, step 3 with index 5 stops at 3, and step 1 with index -2 stops at 1.
    for (const Case& c : {Case{1, 0, "I2"}, Case{2, 0, "I2"}, Case{3, 0, "O2"}, Case{3, 5, "O3"}, Case{1, -2, "I2"}}) {
        TilvaroUserData::Instance().CurrentDifficultyIndex = c.index;
        StartRun(GameMode::Mode9X9LevelBase, std::nullopt, LevelDesign::LevelData{1, 1, c.defaultStep});
        LevelupSystem::TileData pool = system->GetTileDataForSpawn();
        EXPECT_EQ(pool.tiles, std::vector<std::string>{c.shape}) << c.defaultStep << "/" << c.index;
        EXPECT_EQ(pool.ratios.size(), 1u);
    }
    // Still the run of the last case, whose shape I2 was designed with weight 3; journey keeps
    // that weight where classic would use 1.
    EXPECT_EQ(system->GetTileDataForSpawn().ratios, std::vector<float>{3.0f}) << "designed weights are kept";
}

TEST_F(LevelupPools, JourneyWithoutPoolsDealsFromAnEmptyPool) {
    LevelDesign::LevelDesign::Instance().ShapeSpawnDifficulties.clear();
    Design({100});
    // The daily puzzle deals from the journey's difficulty pools, so with none loaded it must cope
    // with an empty pool.
    StartRun(GameMode::DailyPuzzle);
    EXPECT_TRUE(system->GetTileDataForSpawn().tiles.empty());
}

TEST_F(LevelupPools, ShippedInnerLevelsFillAnUndesignedSystem) {
    // No Design call comes before this, so the run finds no inner levels and loads the shipped
    // ones.
    StartRun(GameMode::Mode9x9Normal);
    EXPECT_FALSE(system->levelupData.empty());
    EXPECT_FALSE(system->GetTileDataForSpawn().tiles.empty());
    EXPECT_NE(system->GetGameOverTexts()[0], "Undefined");
}

TEST_F(LevelupPools, GemKindsOfAShapeComeFromThePuzzlesGemGoals) {
    Design({100});
    // A fixed seed makes the counts below the same on each run.
    engine::Random::Shared().Seed(11);
    // Without a gem goal no kinds are known, so each tile of the shape gets Empty.
    EXPECT_EQ(system->GetGemIdsForBlockShape(3), Gems(3, BlockID::Empty));

    LevelDesign::PuzzleData puzzle;
    puzzle.Mode = LevelDesign::LevelMode::CollectGem;
    LevelDesign::GemConfig red, blue;
    red.Id = "GemRed";
    blue.Id = "GemBlue";
    puzzle.CollectGemModeConfig.emplace().Gems = std::vector<LevelDesign::GemConfig>{red, blue};
    StartRun(GameMode::Mode9X9LevelBase, std::nullopt, std::nullopt, puzzle);
    EXPECT_EQ(system->randomGemIds, (Gems{BlockID::Ruby, BlockID::Diamond}));

    std::map<BlockID, int> seen;
    for (BlockID id : system->GetGemIdsForBlockShape(400)) ++seen[id];
    // Ruby, Diamond and Empty. With even odds of a gem about 200 of the 400 entries are Empty, and
    // 150 to 250 leaves room for chance.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_GT(seen[BlockID::Empty], 150) << "about half the entries carry no gem";
    EXPECT_LT(seen[BlockID::Empty], 250);
}

using LevelupCombo = LevelupFixture;

TEST_F(LevelupCombo, ProcessComboGrowsOrResets) {
    Design({100000});
    StartRun(GameMode::Mode9x9Normal);
    struct Step {
        int combo;
        int answer;
        int current;
        int best;
    };
    // The steps build on each other: 1, then 1 + 2 = 3, then a reset by 0 or by a negative number.
    // The answer is at least 1 even when the combo is 0, and the best combo survives a reset.
    for (Step s : {Step{1, 1, 1, 1}, Step{2, 3, 3, 3}, Step{0, 1, 0, 3}, Step{1, 1, 1, 3}, Step{-1, 1, 0, 3}}) {
        // Set again before each step to show that both growing and resetting clear the misses.
        system->baseData.missedCombo = 5;
        EXPECT_EQ(system->ProcessCombo(s.combo), s.answer) << s.combo;
        EXPECT_EQ(system->baseData.currentCombo, s.current);
        EXPECT_EQ(system->baseData.bestCombo, s.best);
        EXPECT_EQ(system->baseData.missedCombo, 0);
    }
}

TEST_F(LevelupCombo, JourneyKeepsTheComboUntilTheMissLimit) {
    auto& design = scene->CreateObject("Design").AddComponent<::Design::DesignData>();
    // The first miss is just counted; the second reaches the limit and clears the combo and the
    // miss count together.
    design.JourneyScoreSystemConfig.MoveToResetCombo = 2;
    Design({100000});

    StartRun(GameMode::Mode9X9LevelBase);
    system->ProcessCombo(3);
    system->CheckResetCombo();
    EXPECT_EQ(system->baseData.currentCombo, 3);
    EXPECT_EQ(system->baseData.missedCombo, 1);
    system->CheckResetCombo();
    EXPECT_EQ(system->baseData.currentCombo, 0);
    EXPECT_EQ(system->baseData.missedCombo, 0);

    // The limit of 2 is still in the scene, so the immediate reset comes from the mode.
    StartRun(GameMode::Mode9x9Normal);
    system->ProcessCombo(3);
    system->CheckResetCombo();
    EXPECT_EQ(system->baseData.currentCombo, 0) << "classic resets at the first miss";
}

// With no design component in the scene there is no miss limit to read, and the first miss ends
// the combo.
TEST_F(LevelupCombo, JourneyWithoutDesignDataResetsAtOnce) {
    Design({100000});
    StartRun(GameMode::Mode9X9LevelBase);
    system->ProcessCombo(2);
    system->CheckResetCombo();
    EXPECT_EQ(system->baseData.currentCombo, 0);
}

TEST_F(LevelupCombo, FullClearsGemRecordsAndBonusPoints) {
    Design({100000});
    // Ruby is listed twice and the first entry wins, so 150 is expected and not 999. The lookup
    // also treats RubyC and RubyR as Ruby, and a gem without an entry earns 0.
    system->bonusPointsData = {{BlockID::Ruby, 150}, {BlockID::Gold, 100}, {BlockID::Ruby, 999}};
    StartRun(GameMode::Mode9x9Normal);
    EXPECT_EQ(system->IncreaseClearGridCount(1), 1);
    // The answer is the running total, 1 + 2 = 3, not the amount added.
    EXPECT_EQ(system->IncreaseClearGridCount(2), 3);
    system->IncreaseGemRecord(BlockID::Gold, 1);
    system->IncreaseGemRecord(BlockID::Gold, 2);
    EXPECT_EQ(system->baseData.gems[BlockID::Gold], 3);
    for (auto [gem, bonus] : std::vector<std::pair<BlockID, int>>{
             {BlockID::Ruby, 150}, {BlockID::RubyC, 150}, {BlockID::RubyR, 150}, {BlockID::Gold, 100}, {BlockID::Pearl, 0}})
        EXPECT_EQ(system->GetBonusPoints(gem), bonus) << static_cast<int>(gem);
    system->bonusPointsData.clear();
    EXPECT_EQ(system->GetBonusPoints(BlockID::Ruby), 0);
}

TEST_F(LevelupCombo, GameOverTitleAndIq) {
    Design({1000, 1000, 1000, 1000, 1000});
    system->gameOverData = {{"One", 60, 70}, {"Two", 70, 80}, {"Three", 80, 100}, {"Four", 100, 120}, {"Five", 120, 140}};
    struct Case {
        int level;
        int points;
        std::vector<std::string> texts;
    };
    // Within the rows the IQ moves from the row's minimum to its maximum with the level's
    // progress: 70 + 10 * 500 / 1000 = 75, and 80 + 20 * 0.999 = 99.98 is cut to 99. Past the
    // fifth row the title stays and the results fit 140 plus 10 per extra level, so level 8 gives
    // 170 whatever its points.
    for (const Case& c : {Case{1, 0, {"One", "60"}}, Case{2, 500, {"Two", "75"}}, Case{3, 999, {"Three", "99"}},
                          Case{8, 400, {"Five", "170"}}, Case{6, 0, {"Five", "150"}}}) {
        LevelupSystem::Data saved;
        saved.currentLvl = c.level;
        saved.pointsAtCurrentLvl = c.points;
        StartRun(GameMode::Mode9x9Normal, saved);
        EXPECT_EQ(system->GetGameOverTexts(), c.texts) << c.level;
    }
    system->gameOverData.clear();
    EXPECT_EQ(system->GetGameOverTexts(), (std::vector<std::string>{"Undefined", "Undefined"}));
}

} // namespace
} // namespace levels_tests
