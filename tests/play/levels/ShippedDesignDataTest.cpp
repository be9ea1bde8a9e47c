/*
 * Loads the shipped design tables through the game's own readers and checks that they agree with
 * each other. Before each test the setup fills a store with levels, puzzles, starting boards and
 * difficulty steps, and gathers shape ids, tile counts, picture tags and the board side to compare
 * against. The tests then look for broken references, goals that cannot be met, boards too full to
 * play and difficulty that drops along the journey. The classic inner levels have their own reader
 * and are loaded by the last test. A failure here usually points at a data file, and the trace
 * messages name the row.
 */
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "foundation/utils/Utils.h"
#include "play/board/BlockIdUtils.h"
#include "play/board/GamePlay.h"
#include "play/levels/ClassicInnerLevelsReader.h"
#include "play/levels/GemDesignIds.h"
#include "play/levels/InitialShapesReader.h"
#include "play/levels/LevelDesign.h"
#include "play/shapes/GamePlaySettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace {

using namespace std::string_literals;
using LevelDesign::LevelMode;
using LevelDesign::PuzzleData;

// Every shipped level-design table, read as the game reads it, and checked
// against the shape catalogue, the theme's pictures and the board.
class ShippedDesignData : public ::testing::Test {
protected:
    void SetUp() override {
        // The log capture is a member and so already active, which lets it catch what the readers
        // report while loading.
        store.LoadDesign();
        // Anything above plain information counts as a complaint. The lines are copied here,
        // before the other files are read, so the list covers the design tables alone.
        for (const engine::LogLine& line : log.Lines())
            if (line.Level != engine::LogLevel::Info) problems.push_back(line.Text);

        auto settingsText = engine::Assets::ReadText("design/GamePlaySettings.json");
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // half-filled lookups.
        ASSERT_TRUE(settingsText);
        auto settings = GamePlaySettings::FromJson(*settingsText);
        ASSERT_TRUE(settings) << "the shape catalogue parses";
        for (const ShapeTemplate& shape : settings->allBlockShapes) {
            shapes.insert(shape.id);
            // Kept by id so that the tests can weigh shapes by size without going back to the
            // catalogue.
            tilesOf[shape.id] = shape.TileCount();
        }
        boardSide = GamePlay::BoardCellsPerSide(settings->mode_9X9.boardSize);

        auto theme = nlohmann::json::parse(*engine::Assets::ReadText("themes/DefaultTheme.json"));
        for (const auto& tag : theme.at("spriteTags")) spriteTags.insert(tag.at("tagName").get<std::string>());
    }

    // A store of its own, not the shared instance, so a test sees just what SetUp loaded.
    LevelDesign::LevelDesign store;
    engine::LogCapture log;
    std::vector<std::string> problems;
    std::set<std::string> shapes;
    std::map<std::string, int> tilesOf;
    std::set<std::string> spriteTags;
    int boardSide = 0;
};

TEST_F(ShippedDesignData, EveryTableParsesWithoutComplaint) {
    // The message is evaluated just when the check fails, and then the list has a first entry.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_GE(store.Levels.size(), 100u);
    EXPECT_GE(store.Puzzles.size(), store.Levels.size());
    EXPECT_FALSE(store.ShapeSpawnDifficulties.empty());
    EXPECT_GT(store.ShapeSpawnDifficultyAdjustment.Wins, 0);
    EXPECT_GT(store.ShapeSpawnDifficultyAdjustment.Loses, 0);
    EXPECT_FALSE(store.InitialShapesConfig.InitialShapesRandom.empty());
    EXPECT_FALSE(store.InitialShapesConfig.InitialShapesPredefined.empty());
    EXPECT_FALSE(store.InitialShapesConfig.InitialShapesRandomShape.empty());
    // The starting-board reader works with a fixed side, which has to match the side derived from
    // the settings, or boards would be read for another grid.
    EXPECT_EQ(boardSide, LevelDesign::InitialShapesReader::BoardSize);
}

TEST_F(ShippedDesignData, RowsSitWhereTheLookupsFindThem) {
    // Lookups go by position, so row i must be level i + 1 and puzzle i + 1.
    for (size_t i = 0; i < store.Levels.size(); ++i) {
        const auto& level = store.Levels[i];
        EXPECT_EQ(level.Level, static_cast<int>(i + 1));
        // These two stop the test on a bad id, because the lookup below is dereferenced at once.
        ASSERT_GE(level.PuzzleId, 1) << "level " << level.Level;
        ASSERT_LE(level.PuzzleId, static_cast<int>(store.Puzzles.size())) << "level " << level.Level;
        EXPECT_EQ(store.GetPuzzleData(level.PuzzleId)->Id, level.PuzzleId) << "level " << level.Level;
        EXPECT_GE(level.DefaultShapeSpawnDifficulty, 1) << "level " << level.Level;
        // The default difficulty is a 1-based position among the steps, so it may not exceed their
        // count.
        EXPECT_LE(level.DefaultShapeSpawnDifficulty, static_cast<int>(store.ShapeSpawnDifficulties.size()));
    }
    for (size_t i = 0; i < store.Puzzles.size(); ++i) EXPECT_EQ(store.Puzzles[i].Id, static_cast<int>(i + 1));
}

TEST_F(ShippedDesignData, EveryGoalIsReachableAndEveryKindIsUsed) {
    int32_t used = 0;
    for (const PuzzleData& puzzle : store.Puzzles) {
        SCOPED_TRACE("puzzle " + std::to_string(puzzle.Id));
        // Modes are bit flags and a puzzle may combine several, so OR-ing them collects each kind
        // used anywhere.
        used |= static_cast<int32_t>(puzzle.Mode);
        EXPECT_NE(puzzle.Mode, LevelMode::None);
        // A goal's settings are optional, so the matching flag is tested before they are read.
        // This order repeats for the kinds below.
        if (puzzle.Has(LevelMode::Score)) {
            EXPECT_GT(puzzle.ScoreModeConfig->Score, 0);
        }
        if (puzzle.Has(LevelMode::RemoveBlock)) {
            EXPECT_GT(puzzle.RemoveBlockModeConfig->GetAmountNeedToCollect(), 0);
            for (const auto& block : *puzzle.RemoveBlockModeConfig->Blocks) EXPECT_GE(block.Hp, 1);
        }
        if (puzzle.Has(LevelMode::LadyBug)) {
            ASSERT_FALSE(puzzle.LadyBugModeConfig->LadyBugs->empty());
            for (const auto& bug : *puzzle.LadyBugModeConfig->LadyBugs)
                EXPECT_TRUE(spriteTags.contains(bug.GetSpriteTag())) << bug.Id;
        }
        if (puzzle.Has(LevelMode::CollectGem)) {
            ASSERT_FALSE(puzzle.CollectGemModeConfig->Gems->empty());
            for (const auto& gem : *puzzle.CollectGemModeConfig->Gems) {
                // The design id has to map to a gem block, not merely to some block, or clearing
                // gems could never count towards the goal.
                EXPECT_TRUE(BlockIdUtils::IsGem(GemDesignIds::ToBlockID(gem.Id))) << gem.Id;
                EXPECT_TRUE(spriteTags.contains(gem.GetSpriteTag())) << gem.Id;
            }
        }
        if (puzzle.Has(LevelMode::TimeBomb)) {
            EXPECT_GT(puzzle.TimeBombModeConfig->GetAmountNeedToCollect(), 0);
            for (const auto& bomb : *puzzle.TimeBombModeConfig->TimeBombs) EXPECT_GE(bomb.Time, 3);
        }
        if (puzzle.Has(LevelMode::CollectStar)) {
            EXPECT_GE(puzzle.CollectStarModeConfig->InitStars, 1);
            EXPECT_GT(puzzle.CollectStarModeConfig->AmountRequired, 0);
        }
        if (puzzle.Has(LevelMode::CollectBee)) {
            EXPECT_GE(puzzle.CollectBeeModeConfig->HiveAmount, 1);
            EXPECT_GT(puzzle.CollectBeeModeConfig->BeeRequired, 0);
        }
    }
    // Seven kinds on seven separate bits: 1 + 2 + 4 + 8 + 16 + 32 + 64 = 127. A new kind of goal
    // changes this number.
    EXPECT_EQ(used, 127) << "score, remove blocks, lady bugs, gems, time bombs, stars and bees";
    // These pictures belong to a goal kind as a whole and not to an entry in its list, so they are
    // checked once.
    for (const char* tag : {"BlockCollect", "TimeBomb", "Star", "Bee"}) EXPECT_TRUE(spriteTags.contains(tag)) << tag;
}

TEST_F(ShippedDesignData, EveryStartingBoardResolvesAndFits) {
    const auto& catalogue = store.InitialShapesConfig;
    std::set<std::string> boards;
    for (const auto& board : catalogue.InitialShapesPredefined) {
        SCOPED_TRACE(board.Id);
        // insert reports false for a value already present, which is how repeated ids, and
        // repeated cells below, are found.
        EXPECT_TRUE(boards.insert(board.Id).second) << "ids are unique";
        EXPECT_FALSE(board.Blocks.empty());
        std::vector<int> perRow(boardSide), perColumn(boardSide);
        std::set<std::pair<int, int>> cells;
        for (const auto& block : board.Blocks) {
            EXPECT_TRUE(cells.insert({block.Row, block.Col}).second) << "one block per cell";
            ++perRow[block.Row];
            ++perColumn[block.Col];
            // A block's picture tag is the block name followed directly by its colour number.
            EXPECT_TRUE(spriteTags.contains(BlockIdUtils::Name(BlockID::Block) + std::to_string(block.ColorId)));
        }
        for (int i = 0; i < boardSide; ++i) {
            // No cell is used twice, so a count equal to the side means that the whole line is
            // filled.
            EXPECT_LT(perRow[i], boardSide) << "row " << i << " would be complete at the start";
            EXPECT_LT(perColumn[i], boardSide) << "column " << i << " would be complete at the start";
        }
    }
    for (const auto& random : catalogue.InitialShapesRandomShape)
        for (const std::string& id : random.ShapeIds) EXPECT_TRUE(boards.contains(id)) << random.Id << ": " << id;
    // Starts at 0, so the first step must be at least 1, and the strict comparison also rules out
    // two steps with the same difficulty.
    int previous = 0;
    for (const auto& random : catalogue.InitialShapesRandom) {
        EXPECT_GE(random.MinCount, 0);
        EXPECT_GT(random.Difficulty, previous) << "steps in rising order, so each difficulty finds its own";
        previous = random.Difficulty;
    }
    EXPECT_TRUE(store.GetInitialShape("random", 1)) << "the easiest difficulty has a random board";

    // Everything a fresh puzzle board puts down must fit, with room left to play.
    for (const auto& level : store.Levels) {
        // A copy that lives for the whole pass, so the reference to its board id below stays
        // valid.
        const PuzzleData puzzle = *store.GetPuzzleData(level.PuzzleId);
        SCOPED_TRACE("level " + std::to_string(level.Level));
        // Adds up the most cells the level can occupy at the start: loose blocks, then the largest
        // board it may draw, then the pieces its goals put down.
        int cells = puzzle.InitNormalBlocks;
        const std::string& id = puzzle.InitialShapeConfig.InitialShapeId;
        if (!id.empty()) {
            int worst = 0;
            if (id == "random") {
                ASSERT_TRUE(store.GetInitialShape(id, 1));
                // Takes the highest count of all steps, whatever the level's own difficulty, since
                // the player's results can shift the difficulty.
                for (const auto& random : catalogue.InitialShapesRandom) worst = std::max(worst, random.MaxCount);
            } else if (id.starts_with("random_shape")) {
                // The id names an entry that picks among predefined boards. An empty list there
                // means any board may come, so the largest of them all is taken.
                auto found = std::find_if(catalogue.InitialShapesRandomShape.begin(),
                                          catalogue.InitialShapesRandomShape.end(),
                                          [&](const auto& r) { return r.Id == id; });
                ASSERT_NE(found, catalogue.InitialShapesRandomShape.end()) << id;
                for (const auto& board : catalogue.InitialShapesPredefined)
                    if (found->ShapeIds.empty() ||
                        std::find(found->ShapeIds.begin(), found->ShapeIds.end(), board.Id) != found->ShapeIds.end())
                        worst = std::max(worst, static_cast<int>(board.Blocks.size()));
            } else {
                auto board = store.GetInitialShape(id, 1);
                ASSERT_TRUE(board) << id;
                // A fixed id must give a predefined board; if it gives another type, the reference
                // cast throws and the test fails.
                worst = static_cast<int>(dynamic_cast<LevelDesign::InitialShapePredefined&>(*board).Blocks.size());
            }
            cells += worst;
        }
        if (puzzle.Has(LevelMode::RemoveBlock)) cells += puzzle.RemoveBlockModeConfig->GetAmountNeedToCollect();
        if (puzzle.Has(LevelMode::TimeBomb)) cells += puzzle.TimeBombModeConfig->GetAmountNeedToCollect();
        // At least one star is counted even if the design asks for none at the start.
        if (puzzle.Has(LevelMode::CollectStar)) cells += std::max(1, puzzle.CollectStarModeConfig->InitStars);
        // A hive takes up four cells.
        if (puzzle.Has(LevelMode::CollectBee)) cells += 4 * puzzle.CollectBeeModeConfig->HiveAmount;
        // At most two thirds of the board may be filled. A side of 9 allows 81 * 2 / 3 = 54 cells;
        // multiplying before dividing keeps the whole-number result exact there.
        EXPECT_LE(cells, boardSide * boardSide * 2 / 3);
    }
}

TEST_F(ShippedDesignData, DifficultyRisesOverTheJourney) {
    const auto& steps = store.ShapeSpawnDifficulties;
    double previousMean = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        EXPECT_EQ(steps[i].Difficulty, static_cast<int>(i + 1));
        // The two lists are read side by side by index below, so a difference in length must stop
        // the test.
        ASSERT_EQ(steps[i].ShapeIds.size(), steps[i].Weights.size());
        double weight = 0, tiles = 0;
        for (size_t j = 0; j < steps[i].ShapeIds.size(); ++j) {
            EXPECT_TRUE(shapes.contains(steps[i].ShapeIds[j])) << steps[i].ShapeIds[j];
            EXPECT_GT(steps[i].Weights[j], 0.0f);
            weight += steps[i].Weights[j];
            // Builds the average tile count weighted by how often a shape is dealt. Weights 3 and
            // 1 on shapes of 1 and 5 tiles give (3 + 5) / 4 = 2.
            tiles += steps[i].Weights[j] * tilesOf[steps[i].ShapeIds[j]];
        }
        // The single tile has to be in each step, however hard, because it fits into any free
        // cell.
        EXPECT_TRUE(std::find(steps[i].ShapeIds.begin(), steps[i].ShapeIds.end(), "1x1") != steps[i].ShapeIds.end());
        double mean = tiles / weight;
        EXPECT_GT(mean, previousMean) << "each step deals bigger shapes on average";
        previousMean = mean;
    }

    int previousStep = 0;
    for (const auto& level : store.Levels) {
        // Neighbouring levels may share a step but may not go back. The comparison of last and
        // first level below rules out a journey that stays flat.
        EXPECT_GE(level.DefaultShapeSpawnDifficulty, previousStep) << "level " << level.Level;
        previousStep = level.DefaultShapeSpawnDifficulty;
    }
    EXPECT_GT(store.Levels.back().DefaultShapeSpawnDifficulty, store.Levels.front().DefaultShapeSpawnDifficulty);

    // Per goal kind, what a level asks never falls below an earlier level's ask.
    auto amountOf = [](const PuzzleData& p, LevelMode kind) -> int {
        // Reads the settings of the given kind without testing for them, so the caller must first
        // make sure that the puzzle has that goal.
        switch (kind) {
        case LevelMode::Score: return p.ScoreModeConfig->Score;
        case LevelMode::RemoveBlock: return p.RemoveBlockModeConfig->GetAmountNeedToCollect();
        case LevelMode::LadyBug: {
            // Several lady bug entries can share one goal, so the ask is their sum; gems are added
            // up the same way.
            int sum = 0;
            for (const auto& bug : *p.LadyBugModeConfig->LadyBugs) sum += bug.Amount;
            return sum;
        }
        case LevelMode::CollectGem: {
            int sum = 0;
            for (const auto& gem : *p.CollectGemModeConfig->Gems) sum += gem.Amount;
            return sum;
        }
        case LevelMode::TimeBomb: return p.TimeBombModeConfig->GetAmountNeedToCollect();
        case LevelMode::CollectStar: return p.CollectStarModeConfig->AmountRequired;
        case LevelMode::CollectBee: return p.CollectBeeModeConfig->BeeRequired;
        default: return 0;
        }
    };
    for (LevelMode kind : {LevelMode::Score, LevelMode::RemoveBlock, LevelMode::LadyBug, LevelMode::CollectGem,
                           LevelMode::TimeBomb, LevelMode::CollectStar, LevelMode::CollectBee}) {
        // Starts over for each kind, because amounts of different goals cannot be compared.
        int previous = 0;
        for (const auto& level : store.Levels) {
            const PuzzleData puzzle = *store.GetPuzzleData(level.PuzzleId);
            // Levels without this goal leave the last amount as it was. Asks of 10, none, 12 pass,
            // while 10, none, 8 fail at the third level.
            if (!puzzle.Has(kind)) continue;
            int amount = amountOf(puzzle, kind);
            EXPECT_GE(amount, previous) << "goal " << static_cast<int>(kind) << " at level " << level.Level;
            previous = amount;
        }
    }
}

TEST_F(ShippedDesignData, ClassicInnerLevelsResolve) {
    auto design = ClassicInnerLevelsReader::Load(LevelupSystem::InnerLevelsAsset);
    ASSERT_TRUE(design);
    ASSERT_FALSE(design->levelupData.empty());
    EXPECT_EQ(design->gameOverData.size(), design->levelupData.size()) << "one end title per inner level";
    int previousRequirement = 0;
    for (const auto& row : design->levelupData) {
        // Starting from 0, this also rules out a first requirement of 0, which would never
        // complete.
        EXPECT_GT(row.nextLvlRequiredPoints, previousRequirement) << "requirements rise";
        previousRequirement = row.nextLvlRequiredPoints;
        for (const auto& spawn : row.gemsSpawn) {
            // Gem thresholds are whole fractions of the requirement. With more gems than points
            // the step would round down to 0, and gems would be due at the very start of the
            // level.
            EXPECT_LE(static_cast<int>(spawn.ids.size()), row.nextLvlRequiredPoints);
            for (BlockID id : spawn.ids) {
                EXPECT_TRUE(BlockIdUtils::IsGem(id)) << BlockIdUtils::Name(id);
                EXPECT_TRUE(spriteTags.contains(Utils::GetBlockSpriteTagUI(id))) << BlockIdUtils::Name(id);
            }
        }
    }
    ASSERT_FALSE(design->tileData.empty());
    bool hasSingleTile = false;
    for (const auto& row : design->tileData)
        for (const std::string& id : row.tiles) {
            EXPECT_TRUE(shapes.contains(id)) << id;
            hasSingleTile = hasSingleTile || tilesOf[id] == 1;
        }
    // Classic pools join the rows up to the current level, so a single tile in the first row stays
    // available in all later ones.
    EXPECT_TRUE(std::any_of(design->tileData.front().tiles.begin(), design->tileData.front().tiles.end(),
                            [&](const std::string& id) { return tilesOf[id] == 1; }))
        << "pearls need the single tile from the first inner level on";
    EXPECT_TRUE(hasSingleTile);
    int previousIq = 0;
    for (const auto& row : design->gameOverData) {
        EXPECT_FALSE(row.title.empty());
        EXPECT_LE(row.minIQ, row.maxIQ);
        // A range may begin where the last one ended, as 60 to 70 and then 70 to 80, but may not
        // overlap it, so a higher level never shows a lower IQ.
        EXPECT_GE(row.minIQ, previousIq);
        previousIq = row.maxIQ;
    }
    std::set<BlockID> bonusGems;
    for (const auto& bonus : design->bonusPointsData) {
        EXPECT_TRUE(BlockIdUtils::IsGem(bonus.gemID));
        // The bonus lookup stops at the first match, so a second entry for a gem would have no
        // effect.
        EXPECT_TRUE(bonusGems.insert(bonus.gemID).second) << "one entry per gem";
        EXPECT_GT(bonus.bonusPoints, 0);
    }
}

} // namespace
