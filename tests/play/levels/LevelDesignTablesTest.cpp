/*
 * Checks how the design tables are read from JSON and CSV, looked up, and replaced by remote
 * values. The plain tests load tables into a local Store and inspect its fields. LevelDesignRemote
 * starts from one known entry per table and applies six texts at once, to show that a refused text
 * leaves its table as it was. LevelDesignShipped writes whole files into a temporary asset folder
 * and reads them with LoadDesign. Several tests also search the captured log, where a failed table
 * is named.
 */
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "foundation/config/GameConfigController.h"
#include "play/levels/LevelDesign.h"
#include "support/FrameDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using nlohmann::json;
using LevelDesign::LevelMode;
using Store = LevelDesign::LevelDesign;

// Builds a puzzle row of text cells. The Id is the same for each row, and an empty column name
// adds no further cell, so a test names only the column it is about.
json Row(std::string mode, std::string column = "", std::string cell = "") {
    json row = {{"Id", "1"}, {"Mode", mode}};
    if (!column.empty()) row[column] = cell;
    return row;
}

struct ModeCase {
    std::string cell;
    int32_t flags;
};

TEST(LevelDesignPuzzles, ModeCellsGiveTheirFlags) {
    // Each mode name is one bit: Score is 1 and CollectGem 8, so the first case gives 9. Letter
    // case is ignored but blanks are not trimmed, so the ladybug after a space matches nothing and
    // only 1 remains. Empty and unknown parts add no flag.
    const std::vector<ModeCase> cases = {
        {"Score;CollectGem", 9},
        {"score; ladybug", 1},
        {"REMOVEBLOCK;timebomb;CollectStar;collectbee", 2 | 16 | 32 | 64},
        {"LadyBug;;unknown", 4},
        {"", 0},
    };
    for (const ModeCase& c : cases) {
        Store store;
        store.LoadPuzzleData(json::array({Row(c.cell)}));
        EXPECT_EQ(static_cast<int32_t>(store.Puzzles.at(0).Mode), c.flags) << c.cell;
    }
}

TEST(LevelDesignPuzzles, ListColumnsSkipEmptyZeroAndUnsplitParts) {
    Store store;
    store.LoadPuzzleData(json::array({
        Row("RemoveBlock", "Blocks", "1_0;2_3;;x;x_0"),
        Row("LadyBug", "LadyBugs", "LadyBug_2;Other_-1"),
        Row("CollectGem", "Gems", "GemRed_4;GemBlue_1"),
        Row("TimeBomb", "TimeBomb", "9_2;5_1"),
    }));
    // The rows share one Id, so the puzzles are told apart by position.
    const auto& blocks = *store.Puzzles[0].RemoveBlockModeConfig->Blocks;
    // Only 2_3 is left: 1_0 and x_0 have the amount 0, and the empty part and x have no underscore
    // to split at. In x_0 the zero drops the part before its bad first number can raise an error,
    // whereas x_1 does fail the load.
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].Hp, 2);
    EXPECT_EQ(blocks[0].Amount, 3);
    EXPECT_EQ(store.Puzzles[0].RemoveBlockModeConfig->GetAmountNeedToCollect(), 3);

    const auto& bugs = *store.Puzzles[1].LadyBugModeConfig->LadyBugs;
    // A negative amount is dropped like a zero, so Other_-1 leaves no entry.
    ASSERT_EQ(bugs.size(), 1u);
    EXPECT_EQ(bugs[0].GetRequirementId(), "LadyBug");
    EXPECT_EQ(bugs[0].GetAmountNeedToCollect(), 2);

    const auto& gems = *store.Puzzles[2].CollectGemModeConfig->Gems;
    ASSERT_EQ(gems.size(), 2u);
    EXPECT_EQ(gems[0].GetSpriteTag(), "RubyUI");
    EXPECT_EQ(gems[1].GetSpriteTag(), "DiamondUI");
    EXPECT_EQ(gems[1].GetRequirementId(), "GemBlue");

    // The goal is the sum over the parts, 2 + 1.
    EXPECT_EQ(store.Puzzles[3].TimeBombModeConfig->GetAmountNeedToCollect(), 3);
    EXPECT_EQ(store.Puzzles[3].TimeBombModeConfig->GetSpriteTag(), "TimeBomb");
}

TEST(LevelDesignPuzzles, GoalConfigsExistOnlyForTheirFlags) {
    Store store;
    json row = Row("Score");
    row["Score"] = "1500";
    row["Blocks"] = "1_5";
    // A single cell that is not a number reads as 0, unlike a bad number inside a list column,
    // which fails the load.
    row["InitNormalBlocks"] = "x";
    row["InitialShapeId"] = "corners";
    store.LoadPuzzleData(json::array({row}));
    const auto& puzzle = store.Puzzles[0];
    ASSERT_TRUE(puzzle.ScoreModeConfig);
    EXPECT_EQ(puzzle.ScoreModeConfig->Score, 1500);
    EXPECT_FALSE(puzzle.RemoveBlockModeConfig) << "a column without its flag is not read";
    EXPECT_EQ(puzzle.InitNormalBlocks, 0);
    EXPECT_EQ(puzzle.InitialShapeConfig.InitialShapeId, "corners");
}

TEST(LevelDesignPuzzles, StarAndBeeGoalsDropNegativeAmounts) {
    Store store;
    store.LoadPuzzleData(json::array({
        Row("CollectStar", "CollectStar", "INIT_3;require_7;other_2"),
        Row("CollectStar", "CollectStar", "init_-2;require_-5"),
        Row("CollectBee", "CollectBee", "hive_2;Bee_6"),
        Row("CollectBee", "CollectBee", "hive_1;bee_4;bee_-1"),
    }));
    // Part names match in any letter case, and the unknown name other is passed over.
    EXPECT_EQ(store.Puzzles[0].CollectStarModeConfig->InitStars, 3);
    EXPECT_EQ(store.Puzzles[0].CollectStarModeConfig->GetAmountNeedToCollect(), 7);
    // Both fields start at 0 and a negative amount is not stored, so they stay there.
    EXPECT_EQ(store.Puzzles[1].CollectStarModeConfig->InitStars, 0);
    EXPECT_EQ(store.Puzzles[1].CollectStarModeConfig->AmountRequired, 0);
    EXPECT_EQ(store.Puzzles[2].CollectBeeModeConfig->HiveAmount, 2);
    EXPECT_EQ(store.Puzzles[2].CollectBeeModeConfig->BeeRequired, 6);
    EXPECT_EQ(store.Puzzles[3].CollectBeeModeConfig->BeeRequired, 4) << "a negative part leaves the earlier value";
}

TEST(LevelDesignPuzzles, BadIntegerInAListFailsTheWholeTableAndKeepsTheOldOne) {
    // One fault per row: a bad first number, a bad amount, an amount too large for a 32-bit
    // integer, and a word where a number belongs.
    const std::vector<json> bad = {
        Row("RemoveBlock", "Blocks", "x_1"),
        Row("RemoveBlock", "Blocks", "1_x"),
        Row("TimeBomb", "TimeBomb", "5_99999999999"),
        Row("CollectStar", "CollectStar", "init_two"),
    };
    for (const json& row : bad) {
        Store store;
        store.LoadPuzzleData(json::array({Row("Score")}));
        // The bad row comes second, so the load fails after a good row has been read, and the
        // store must still hold one puzzle.
        EXPECT_ANY_THROW(store.LoadPuzzleData(json::array({Row("Score"), row}))) << row.dump();
        ASSERT_EQ(store.Puzzles.size(), 1u) << row.dump();
    }
}

TEST(LevelDesignLevels, LookupsAreByPositionAndClamped) {
    Store store;
    json levels = json::array();
    json puzzles = json::array();
    for (int i = 1; i <= 50; ++i) {
        // The PuzzleId values 101 to 150 match none of the puzzle Ids 901 to 950, so a lookup that
        // went by Id would find nothing.
        levels.push_back({{"Level", std::to_string(i)}, {"PuzzleId", 100 + i}, {"DefaultShapeSpawnDifficulty", "2"}});
        puzzles.push_back({{"Id", std::to_string(900 + i)}, {"Mode", "score"}});
    }
    store.LoadLevelData(levels);
    store.LoadPuzzleData(puzzles);
    // Levels below 1 give the first row and levels above 50 the last, so -3 gives row 1 and 51
    // gives row 50.
    const std::vector<std::pair<int, int>> cases = {{0, 1}, {-3, 1}, {1, 1}, {27, 27}, {50, 50}, {51, 50}, {1000, 50}};
    for (auto [asked, row] : cases) {
        EXPECT_EQ(store.GetLevelData(asked)->Level, row) << asked;
        EXPECT_EQ(store.GetPuzzleData(asked)->Id, 900 + row) << asked;
    }
    EXPECT_EQ(store.GetLevelData(3)->PuzzleId, 103);
    EXPECT_EQ(store.GetLevelData(3)->DefaultShapeSpawnDifficulty, 2);

    Store empty;
    // Without rows there is nothing to clamp to and the result is empty, so a caller must check it
    // before use.
    EXPECT_FALSE(empty.GetLevelData(1));
    EXPECT_FALSE(empty.GetPuzzleData(1));
}

TEST(LevelDesignLevels, LooseReadingOfCells) {
    Store store;
    // A cell may be a number or text with blanks around it. Words and arrays read as 0 instead of
    // throwing, and a fraction is cut off, so 3.9 gives 3.
    store.LoadLevelData(json::array({
        json{{"Level", 7}, {"PuzzleId", " 12 "}},
        json{{"Level", "seven"}, {"PuzzleId", json::array()}, {"DefaultShapeSpawnDifficulty", 3.9}},
    }));
    EXPECT_EQ(store.Levels[0].Level, 7);
    EXPECT_EQ(store.Levels[0].PuzzleId, 12);
    EXPECT_EQ(store.Levels[0].DefaultShapeSpawnDifficulty, 0) << "absent reads as 0";
    EXPECT_EQ(store.Levels[1].Level, 0);
    EXPECT_EQ(store.Levels[1].PuzzleId, 0);
    EXPECT_EQ(store.Levels[1].DefaultShapeSpawnDifficulty, 3);
}

TEST(LevelDesignSpawning, DifficultyStepsAndAdjustment) {
    Store store;
    store.LoadShapeSpawnDifficulties(json::parse(R"([
        {"Difficulty": 1, "Rate": [{"ShapeId": "I2", "Weight": 2.5}, {"Weight": 1}, {"ShapeId": "O2"}]},
        {"Difficulty": 2}
    ])"));
    ASSERT_EQ(store.ShapeSpawnDifficulties.size(), 2u);
    // The two lists run in parallel, so an entry without ShapeId still takes its place as an empty
    // string and one without Weight as 0. Leaving a gap out of one list would pair the later
    // weights with the wrong shapes.
    EXPECT_EQ(store.ShapeSpawnDifficulties[0].ShapeIds, (std::vector<std::string>{"I2", "", "O2"}));
    EXPECT_EQ(store.ShapeSpawnDifficulties[0].Weights, (std::vector<float>{2.5f, 1.0f, 0.0f}));
    EXPECT_TRUE(store.ShapeSpawnDifficulties[1].ShapeIds.empty());

    // Only the first element counts, so the 9s are ignored.
    store.LoadShapeSpawnDifficultyAdjustment(json::parse(R"([{"Wins": 3, "Loses": 2}, {"Wins": 9, "Loses": 9}])"));
    EXPECT_EQ(store.ShapeSpawnDifficultyAdjustment.Wins, 3);
    EXPECT_EQ(store.ShapeSpawnDifficultyAdjustment.Loses, 2);
    store.LoadShapeSpawnDifficultyAdjustment(json::array());
    EXPECT_EQ(store.ShapeSpawnDifficultyAdjustment.Wins, 3) << "an empty array changes nothing";
}

TEST(LevelDesignStartingBoards, CatalogueKindsAndSkippedEntries) {
    Store store;
    engine::LogCapture log;
    // The id decides the kind: random is a range of counts, an id starting with random_shape is a
    // list of other ids, and the rest are fixed boards.
    store.LoadInitialShapes(json::parse(R"([
        {"id": "random", "min": 3, "max": 1, "diff": 2},
        {"id": "random", "min": 1, "max": 4, "diff": 1},
        {"id": "random", "min": 5, "max": 8, "diff": 3},
        {"id": "random_shape_a", "shape_ids": "b1;;b2"},
        {"id": "random_shape_any", "shape_ids": ""},
        {"id": "b1", "blocks": [{"r": 0, "c": 1, "cid": 2}, {"r": -1, "c": 0, "cid": 1},
                                {"r": 9, "c": 0, "cid": 1}, {"r": 2, "c": 3, "cid": 8}, {"r": 8, "c": 8, "cid": 7}]},
        {"id": "no_blocks"},
        {"id": "b2", "blocks": []}
    ])"));
    const auto& config = store.InitialShapesConfig;
    ASSERT_EQ(config.InitialShapesRandom.size(), 2u) << "max below min is skipped";
    EXPECT_EQ(config.InitialShapesRandom[0].MaxCount, 4);
    ASSERT_EQ(config.InitialShapesRandomShape.size(), 2u);
    // Unlike the goal columns, this split keeps empty parts, so two semicolons in a row give an
    // empty id. A wholly empty text gives no ids at all.
    EXPECT_EQ(config.InitialShapesRandomShape[0].ShapeIds, (std::vector<std::string>{"b1", "", "b2"}));
    EXPECT_TRUE(config.InitialShapesRandomShape[1].ShapeIds.empty());
    ASSERT_EQ(config.InitialShapesPredefined.size(), 2u) << "an entry without blocks is skipped";
    // Only negative values are refused; the board and the colour list judge the rest when the board is laid.
    const auto& blocks = config.InitialShapesPredefined[0].Blocks;
    // Five blocks were listed, and only the one with r -1 is dropped.
    ASSERT_EQ(blocks.size(), 4u);
    // The key c gives Col and r gives Row; the log line checked below prints them as x and y.
    EXPECT_EQ(blocks[0].Col, 1);
    EXPECT_EQ(blocks[0].Row, 0);
    EXPECT_EQ(blocks[0].ColorId, 2);
    EXPECT_EQ(blocks[1].Row, 9) << "off the board, kept for the board to leave out";
    EXPECT_EQ(blocks[2].ColorId, 8) << "no such colour, kept to be placed in a random one";
    EXPECT_EQ(blocks[3].Col, 8);
    EXPECT_TRUE(log.Contains("InitialShape b1 has invalid block config: x=0, y=-1, colorId=1"));
    EXPECT_FALSE(log.Contains("x=0, y=9")) << "off the board is not an error of the entry";
    EXPECT_FALSE(log.Contains("colorId=8"));
}

TEST(LevelDesignStartingBoards, LookupByIdAndDifficulty) {
    Store store;
    store.LoadInitialShapes(json::parse(R"([
        {"id": "random", "min": 1, "max": 2, "diff": 1},
        {"id": "random", "min": 3, "max": 4, "diff": 3},
        {"id": "random_shape_one", "shape_ids": "b2"},
        {"id": "random_shape_missing", "shape_ids": "nowhere"},
        {"id": "random_shape_all", "shape_ids": ""},
        {"id": "b1", "blocks": [{"r": 1, "c": 1, "cid": 1}]},
        {"id": "b2", "blocks": [{"r": 2, "c": 2, "cid": 2}]}
    ])"));
    // Gives -1 both when no shape is found and when the shape is of another kind, since
    // dynamic_cast of a null pointer is null.
    auto minOf = [&](int difficulty) -> int {
        auto shape = store.GetInitialShape("random", difficulty);
        auto* random = dynamic_cast<LevelDesign::InitialShapeRandom*>(shape.get());
        return random ? random->MinCount : -1;
    };
    // The entry with the highest diff not above the asked one is taken: 2 falls back to diff 1, 5
    // to diff 3, and 0 lies below both.
    EXPECT_EQ(minOf(2), 1);
    EXPECT_EQ(minOf(5), 3);
    EXPECT_EQ(minOf(0), -1);

    auto idOf = [&](const std::string& id) -> std::string {
        auto shape = store.GetInitialShape(id, 1);
        return shape ? shape->Id : "none";
    };
    EXPECT_EQ(idOf("b1"), "b1");
    EXPECT_EQ(idOf("b3"), "none");
    // A random_shape entry is resolved to one of the boards it lists, so the Id that comes back is
    // b2 and not the one asked for. A list whose id leads to no board gives nothing.
    EXPECT_EQ(idOf("random_shape_one"), "b2");
    EXPECT_EQ(idOf("random_shape_missing"), "none");
    EXPECT_EQ(idOf("random_shape_unknown"), "none");
    // An empty id list allows any fixed board, picked by chance, so the draw is repeated to give a
    // wrong pick more chances to show.
    for (int i = 0; i < 20; ++i) {
        std::string chosen = idOf("random_shape_all");
        EXPECT_TRUE(chosen == "b1" || chosen == "b2") << chosen;
    }
}

TEST(LevelDesignMultiplier, ConfigFromObjectAndLevelLookup) {
    Store store;
    engine::LogCapture log;
    store.LoadScoreModeMultiplierConfig(json::parse(R"({
        "base_multiplier_score_amount": 10, "score_multipliers_max_value": 5, "score_multipliers_min_value": 2,
        "score_multipliers_max_moves_to_spawn": 6, "score_multipliers_min_moves_to_spawn": null,
        "max_score_multipliers_spawn_amount": 3, "min_score_multipliers_spawn_amount": 1,
        "levels_with_score_multipliers": [5, "7", 9]})"));
    const auto& config = store.ScoreModeMultiplierConfig;
    EXPECT_EQ(config.BaseMultiplier, 10);
    EXPECT_EQ(config.MultiplierMaxValue, 5);
    // The null in the object reads as 0.
    EXPECT_EQ(config.MinMovesToSpawn, 0);
    EXPECT_EQ(config.MaxSpawnAmount, 3);
    // The level written as text is left out of the list, although the table cells accept numbers
    // written as text.
    EXPECT_EQ(*config.LevelsActive, (std::vector<int32_t>{5, 9}));
    EXPECT_TRUE(store.GetScoreModeMultiplierConfig(9));
    EXPECT_FALSE(store.GetScoreModeMultiplierConfig(7));
    EXPECT_FALSE(log.Contains("is not an array"));

    store.LoadScoreModeMultiplierConfig(json::parse(R"({"base_multiplier_score_amount": 4, "levels_with_score_multipliers": 5})"));
    EXPECT_TRUE(log.Contains("ScoreModeMultiplierConfig: levels_with_score_multipliers is not an array."));
    EXPECT_EQ(store.ScoreModeMultiplierConfig.BaseMultiplier, 4) << "the other keys are still read";
    EXPECT_EQ(store.ScoreModeMultiplierConfig.MultiplierMaxValue, 0) << "replaced whole";
    // The list was refused, so level 5 gets no config although the value given was 5.
    EXPECT_FALSE(store.GetScoreModeMultiplierConfig(5));
}

// Tables that the remote values replace, with one known row each.
class LevelDesignRemote : public ::testing::Test {
protected:
    void SetUp() override {
        store.LoadPuzzleData(json::array({Row("Score")}));
        store.LoadLevelData(json::array({json{{"Level", 1}, {"PuzzleId", 1}}}));
        store.LoadShapeSpawnDifficulties(json::parse(R"([{"Difficulty": 1}])"));
        store.LoadShapeSpawnDifficultyAdjustment(json::parse(R"([{"Wins": 3, "Loses": 2}])"));
        store.LoadInitialShapes(json::parse(R"([{"id": "b1", "blocks": []}])"));
        store.LoadScoreModeMultiplierConfig(json::parse(R"({"base_multiplier_score_amount": 10, "levels_with_score_multipliers": [1]})"));
    }
    // Each table is recognised by its size or by one value, so a remote text only shows up here if
    // it would change that size or value.
    void ExpectUnchanged() {
        EXPECT_EQ(store.Puzzles.size(), 1u);
        EXPECT_EQ(store.Levels.size(), 1u);
        EXPECT_EQ(store.ShapeSpawnDifficulties.size(), 1u);
        EXPECT_EQ(store.ShapeSpawnDifficultyAdjustment.Wins, 3);
        EXPECT_EQ(store.InitialShapesConfig.InitialShapesPredefined.size(), 1u);
        EXPECT_EQ(store.ScoreModeMultiplierConfig.BaseMultiplier, 10);
    }
    Store store;
    engine::LogCapture log;
};

TEST_F(LevelDesignRemote, EmptyValuesLeaveEveryTable) {
    // The texts go by position: puzzles, levels, spawn difficulties, adjustment, initial shapes,
    // multiplier config. An empty one means there is no remote value.
    store.ApplyRemoteTexts({});
    ExpectUnchanged();
    // An empty text is not an error. The capture exists before SetUp runs, so the loads there must
    // be silent too.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LevelDesignRemote, EveryBadValueIsLoggedByKeyAndKeepsItsTableWhole) {
    const std::string notArray = R"({"Id": 1})";
    const std::string badEntry = R"([{"Id": "2", "Mode": "score"}, 7])";
    // Each text is valid JSON but wrong for its table: a bad amount, an object instead of an
    // array, entries that are not objects, blocks that are not a list, and an array instead of an
    // object.
    store.ApplyRemoteTexts({R"([{"Id": "2", "Mode": "removeblock", "Blocks": "1_x"}])", notArray, badEntry,
                            R"([[1, 2]])", R"([{"id": "b2", "blocks": 4}])", "[1, 2]"});
    ExpectUnchanged();
    for (const char* key : {"Puzzles", "Levels", "ShapeSpawnDifficulties", "ShapeSpawnDifficultyAdjustment",
                            "InitialShapes", "ScoreModeMultiplierConfig"})
        EXPECT_TRUE(log.Contains(std::string("Parse Remote Config ") + key + " error: ")) << key;

    // Text that is not JSON at all must be caught inside the call too, and not reach the caller as
    // an exception.
    store.ApplyRemoteTexts({"not json", "", "", "", "", ""});
    ExpectUnchanged();
}

TEST_F(LevelDesignRemote, DeeplyNestedValuesAreRefusedByKeyAndKeepTheirTables) {
    // Deep enough that quoting the bad entry in the error used to exhaust the stack.
    const std::string deep = "[" + std::string(100000, '[') + std::string(100000, ']') + "]";
    // The brackets balance, at 100001 levels, so the text is well-formed JSON and it is the depth
    // limit that refuses it.
    store.ApplyRemoteTexts({deep, deep, deep, deep, deep, deep});
    ExpectUnchanged();
    for (const char* key : {"Puzzles", "Levels", "ShapeSpawnDifficulties", "ShapeSpawnDifficultyAdjustment",
                            "InitialShapes", "ScoreModeMultiplierConfig"})
        EXPECT_TRUE(log.Contains(std::string("Parse Remote Config ") + key + " error: the text nests deeper than 64 levels")) << key;
}

TEST_F(LevelDesignRemote, GoodValuesReplaceOnlyTheirTable) {
    // Only the first and fourth texts are given, so the puzzles and the adjustment change. The 0
    // in Wins is stored as given, not taken as absent.
    store.ApplyRemoteTexts({R"([{"Id": 1, "Mode": "collectgem", "Gems": "GemRed_3"}, {"Id": 2, "Mode": "score"}])",
                            "", "", R"([{"Wins": 0, "Loses": 4}])", "", ""});
    ASSERT_EQ(store.Puzzles.size(), 2u);
    EXPECT_TRUE(store.Puzzles[0].Has(LevelMode::CollectGem));
    EXPECT_EQ(store.ShapeSpawnDifficultyAdjustment.Wins, 0);
    EXPECT_EQ(store.ShapeSpawnDifficultyAdjustment.Loses, 4);
    EXPECT_EQ(store.Levels.size(), 1u);
    EXPECT_EQ(store.InitialShapesConfig.InitialShapesPredefined.size(), 1u);
}

TEST_F(LevelDesignRemote, ReadsTheRemoteConfigurationHolder) {
    testing_support::FrameDriver driver;
    engine::Scene& scene = driver.LoadEmptyScene("Loading");
    // ApplyRemoteConfig takes no argument and finds this component by itself, so the component
    // must exist before the call. Only two of its texts are set here, and the puzzles stay as they
    // were.
    auto& holder = scene.CreateObject("GameConfig").AddComponent<GameConfigController>();
    holder.Levels = R"([{"Level": 1, "PuzzleId": 1}, {"Level": 2, "PuzzleId": 1}])";
    holder.ScoreModeMultiplierConfig = R"({"levels_with_score_multipliers": [2]})";
    store.ApplyRemoteConfig();
    EXPECT_EQ(store.Levels.size(), 2u);
    // SetUp listed level 1 only, so a config for level 2 shows that the new list is in use.
    EXPECT_TRUE(store.GetScoreModeMultiplierConfig(2));
    EXPECT_EQ(store.Puzzles.size(), 1u);
}

// A shipped asset folder whose tables can be broken one by one.
class LevelDesignShipped : public ::testing::Test {
protected:
    // The levels file ends its lines with a carriage return and a newline, so its last column
    // carries an extra character unless the reader trims it.
    void SetUp() override {
        Write("PuzzlesDesign.csv", "Id,Mode,Score\n1,Score,500\n2,Score,900\n");
        Write("LevelsDesign.csv", "Level,PuzzleId,DefaultShapeSpawnDifficulty\r\n1,1,1\r\n2,2,1\r\n");
        Write("ShapeSpawnDifficulties.json", R"([{"Difficulty": 1, "Rate": [{"ShapeId": "I2", "Weight": 1}]}])");
        Write("ShapeSpawnDifficultyAdjustment.json", R"([{"Wins": 3, "Loses": 2}])");
        Write("InitialShapes.json", R"([{"id": "random", "min": 1, "max": 2, "diff": 1}])");
        engine::Assets::SetRoot(folder.Path());
    }
    // The root outlives the test, so it is cleared here, before the folder member it points to is
    // destroyed.
    void TearDown() override { engine::Assets::SetRoot({}); }
    void Write(const std::string& name, const std::string& text) {
        // Creating a folder that already exists does nothing, so a test can call this again to
        // replace one of the files from SetUp.
        std::filesystem::create_directories(folder.Path() / "design");
        folder.Write("design/" + name, text);
    }
    testing_support::TempFolder folder;
    engine::LogCapture log;
};

TEST_F(LevelDesignShipped, LoadsEveryTable) {
    Store store;
    store.LoadDesign();
    EXPECT_EQ(store.Puzzles.size(), 2u);
    EXPECT_EQ(store.Puzzles[1].ScoreModeConfig->Score, 900);
    ASSERT_EQ(store.Levels.size(), 2u);
    EXPECT_EQ(store.Levels[1].DefaultShapeSpawnDifficulty, 1) << "carriage returns are trimmed";
    EXPECT_EQ(store.ShapeSpawnDifficulties.size(), 1u);
    EXPECT_EQ(store.ShapeSpawnDifficultyAdjustment.Loses, 2);
    EXPECT_EQ(store.InitialShapesConfig.InitialShapesRandom.size(), 1u);
}

TEST_F(LevelDesignShipped, ATableThatFailsIsReportedByNameAndTheOthersLoad) {
    // The files are read when LoadDesign runs, so replacing them after SetUp is enough. The amount
    // x is not a number, which fails the whole puzzle table.
    Write("PuzzlesDesign.csv", "Id,Mode,Blocks\n1,RemoveBlock,1_x\n");
    Write("ShapeSpawnDifficulties.json", "{broken");
    Store store;
    // Each failure is caught and logged for its own table. That table stays empty because this
    // store held nothing before, and the remaining ones are still read.
    ASSERT_NO_THROW(store.LoadDesign());
    EXPECT_TRUE(log.Contains("Parse PuzzlesDesign error: "));
    EXPECT_TRUE(log.Contains("Parse ShapeSpawnDifficulties error: "));
    EXPECT_TRUE(store.Puzzles.empty());
    EXPECT_TRUE(store.ShapeSpawnDifficulties.empty());
    EXPECT_EQ(store.Levels.size(), 2u);
    EXPECT_EQ(store.ShapeSpawnDifficultyAdjustment.Wins, 3);
    EXPECT_EQ(store.InitialShapesConfig.InitialShapesRandom.size(), 1u);
}

} // namespace
