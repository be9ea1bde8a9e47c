/*
 * Checks when the score multiplier spawner marks blocks, how its values count down and what bonus
 * the cells show. Each test gives the tracker a score level, lays out the board and then sends
 * placement events with Place. The spawner's value map and the markers on the cells are read
 * separately and matched by DictId.
 */
#include "BoardGoalsFixture.h"

#include <map>

namespace goals_tests {
namespace {

class ScoreMultiplierSpawnTest : public BoardGoalsFixture {
protected:
    // Each minimum equals its maximum, so chance cannot change the amounts: two values of 3 on
    // every second placement, each point of value worth 10.
    static Gameplay::ScoreModeMultiplierSpawnerConfig EverySecondMove() {
        Gameplay::ScoreModeMultiplierSpawnerConfig config;
        config.BaseMultiplier = 10;
        config.MultiplierMinValue = config.MultiplierMaxValue = 3;
        config.MinMovesToSpawn = config.MaxMovesToSpawn = 2;
        config.MinSpawnAmount = config.MaxSpawnAmount = 2;
        return config;
    }

    // DictId -> bonus points of every cell whose marker shows a value.
    std::map<int, int> Markers() {
        std::map<int, int> out;
        for (const BlockList& row : board->allRows)
            for (const Block* cell : row)
                if (int bonus = cell->GetScoreMultiplierBonus(); bonus > 0) out[cell->DictId] = bonus;
        return out;
    }
};

TEST_F(ScoreMultiplierSpawnTest, MarkersAppearOnPlainBlocksEverySecondPlacementAndCountDownTheSamePlacement) {
    StartPools();
    goals->SetLevelRequirements(GameMode::Mode9X9LevelBase, LevelDesign::LevelData{3, 7, 1}, ScorePuzzle(100000),
                                EverySecondMove());
    // Four plain blocks are more than the two that one spawn needs. The star added next is the
    // occupied cell that must be passed over.
    Fill({{0, 0}, {0, 1}, {3, 3}, {8, 8}});
    Cell(5, 5).PlaceBlock(BlockID::Star, true);
    // This is a live reference, so later checks see the map as each placement leaves it, while
    // Markers returns a copy of one moment.
    const auto& values = goals->ScoreModeMultiplierSpawner()->SpawnedValues;

    Place(3);
    EXPECT_TRUE(values.empty()) << "first placement: no spawn yet";
    Place(3);
    ASSERT_EQ(values.size(), 2u);
    for (const auto& [id, value] : values) EXPECT_EQ(value, 2) << "a new value already dropped once";
    std::map<int, int> shown = Markers();
    EXPECT_EQ(shown.size(), 2u);
    for (const auto& [id, bonus] : shown) {
        // The value 3 has dropped to 2 within the same placement, and 2 times the base of 10 is
        // 20.
        EXPECT_EQ(bonus, 20);
        EXPECT_EQ(values.count(id), 1u);
        EXPECT_NE(id, Cell(5, 5).DictId) << "only plain blocks carry a marker";
    }
    Place(3);
    for (const auto& [id, value] : values) EXPECT_EQ(value, 1);
    // The old values go from 1 to 0 and vanish, while two new ones come in at 3 and drop to 2.
    Place(3);
    EXPECT_EQ(values.size(), 2u) << "the old values went, two new ones came";
    for (const auto& [id, value] : values) EXPECT_EQ(value, 2);
}

TEST_F(ScoreMultiplierSpawnTest, ASpawnWithoutPlainBlocksOrWithoutAConfigMarksNothing) {
    StartPools();
    struct Case {
        const char* name;
        std::optional<Gameplay::ScoreModeMultiplierSpawnerConfig> config;
        bool fillBoard;
    };
    const Case cases[] = {
        {"no plain block", EverySecondMove(), false},
        {"no config", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        goals->SetLevelRequirements(GameMode::Mode9X9LevelBase, LevelDesign::LevelData{3, 7, 1}, ScorePuzzle(100000),
                                    c.config);
        // Every cell is written again for each case, so the board does not depend on the case
        // before.
        for (const BlockList& row : board->allRows)
            for (Block* cell : row) cell->PlaceBlock(c.fillBoard ? BlockID::Block : BlockID::Empty, true, "Block1");
        // Four placements pass two spawn moments, the second and the fourth.
        for (int i = 0; i < 4; ++i) Place(3);
        EXPECT_TRUE(goals->ScoreModeMultiplierSpawner()->SpawnedValues.empty());
        EXPECT_TRUE(Markers().empty());
    }
}

} // namespace
} // namespace goals_tests
