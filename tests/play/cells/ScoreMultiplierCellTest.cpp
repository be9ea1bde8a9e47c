/*
 * Traces score multiplier markers from the spawner to the cell and on to the points. The spawner
 * holds the remaining value under the cell's id, the cell shows it, and a clear pays the value
 * times the base and removes the entry. The tests activate a marker on a filled cell, count it
 * down or clear it, and compare text, entry and score. The last one restores a board from a record
 * and checks which values find their cells again.
 */
#include "CellsFixture.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "foundation/design/DesignData.h"
#include "play/goals/GameplayManager.h"
#include "play/goals/GoalHooks.h"
#include "play/goals/ScoreModeMultiplierSpawner.h"
#include "play/progress/BoardProgress.h"
#include "play/progress/ProgressData.h"

#include <memory>

namespace cells_tests {
namespace {

using Spawner = Gameplay::ScoreModeMultiplierSpawner;

// Markers of value `value` worth `base` points a unit.
std::shared_ptr<Spawner> MakeSpawner(int value, int base) {
    Gameplay::ScoreModeMultiplierSpawnerConfig config;
    config.BaseMultiplier = base;
    // Equal limits leave no room for chance, so the tests can name exact points: value 3 with base
    // 50 gives 150.
    config.MultiplierMinValue = value;
    config.MultiplierMaxValue = value;
    config.MinMovesToSpawn = config.MaxMovesToSpawn = 1;
    config.LevelsActive = std::vector<int32_t>{1};
    auto spawner = std::make_shared<Spawner>();
    spawner->Init(config);
    return spawner;
}

class ScoreMultiplierCellTest : public CellsFixture {
protected:
    ScoreMultiplierCellTest() {
        GoalHooks::Reset();
        GoalHooks::ShowSmallPointScoreEffect = [this](int points, float x, float y) {
            SmallEffects.push_back({points, x, y});
        };
    }
    // The hook set in the constructor captures this fixture, so it has to be removed before the
    // fixture is gone.
    ~ScoreMultiplierCellTest() override { GoalHooks::Reset(); }

    struct SmallEffect {
        int Points;
        float X, Y;
    };
    std::vector<SmallEffect> SmallEffects;
};

TEST_F(ScoreMultiplierCellTest, MarkerShowsItsValueAndDisappearsWhenItRunsOut) {
    Build(GameMode::Mode9X9LevelBase);
    auto spawner = MakeSpawner(3, 50);
    Block& cell = Cell(2, 5);
    Fill(2, 5);
    // The id is the row times 100 plus the column, so (2, 5) gives 205. The spawner uses the same
    // number as the key of SpawnedValues.
    EXPECT_EQ(cell.ScoreMultiplierBonusBlockId(), 205);
    EXPECT_TRUE(cell.IsAvailableForScoreMultiplierBonus());

    cell.ActivateScoreMultiplierBonus(spawner);
    ScoreMultiplierBonusBlock& marker = Marker(cell);
    EXPECT_TRUE(Shown(marker));
    EXPECT_EQ(marker.txtsValue.front()->GetText(), "3");
    EXPECT_FALSE(cell.IsAvailableForScoreMultiplierBonus());
    EXPECT_EQ(cell.GetScoreMultiplierBonus(), 150);

    std::vector<std::string> shown;
    for (int turn = 0; turn < 2; ++turn) {
        spawner->DecreaseMultiplierValues();
        shown.push_back(marker.txtsValue.front()->GetText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "1"}));
    // The third step takes the value from 1 to 0. The marker stops being active at once, but its
    // object stays on until the disappear animation is over.
    spawner->DecreaseMultiplierValues();
    EXPECT_FALSE(marker.IsActivated());
    EXPECT_TRUE(Shown(marker)) << "it fades out first";
    driver.StepSeconds(CellViews::MarkerDisappearLength + 0.05);
    EXPECT_FALSE(Shown(marker));
    EXPECT_TRUE(cell.IsAvailableForScoreMultiplierBonus());
}

TEST_F(ScoreMultiplierCellTest, AMarkerOfASpawnerThatIsGoneIsWorthNothing) {
    Build(GameMode::Mode9X9LevelBase);
    Fill(0, 0);
    auto spawner = MakeSpawner(3, 50);
    Cell(0, 0).ActivateScoreMultiplierBonus(spawner);
    spawner.reset(); // the next level made a new one
    // The test held the owning pointer, so the cell's link does not keep the spawner alive. A
    // marker without its spawner is worth 0 and no longer stops the cell from taking a new one.
    EXPECT_EQ(Cell(0, 0).GetScoreMultiplierBonus(), 0);
    EXPECT_TRUE(Cell(0, 0).IsAvailableForScoreMultiplierBonus());
}

TEST_F(ScoreMultiplierCellTest, PickupShowsThePointsAtTheMarkerAndDropsTheValue) {
    Build(GameMode::Mode9X9LevelBase);
    auto spawner = MakeSpawner(3, 50);
    Block& cell = Cell(7, 3);
    Fill(7, 3);
    cell.ActivateScoreMultiplierBonus(spawner);
    // Taken before the clear, so the expected point comes from the marker while it is still in
    // place.
    const engine::Vector3 at = Marker(cell).GetTransform().Position();

    cell.Clear();
    ASSERT_EQ(SmallEffects.size(), 1u);
    EXPECT_EQ(SmallEffects[0].Points, 150);
    EXPECT_FLOAT_EQ(SmallEffects[0].X, at.x);
    EXPECT_FLOAT_EQ(SmallEffects[0].Y, at.y);
    EXPECT_EQ(Busy<ScoreMultiplierBrokenEffect>("ScoreMultiplierBrokenEffect").size(), 1u);
    // The pickup also removes the entry from the spawner, so a later countdown has nothing left to
    // update for this cell.
    EXPECT_TRUE(spawner->SpawnedValues.empty());
    EXPECT_TRUE(cell.IsAvailable());
    driver.StepSeconds(CellViews::MarkerClearLength + 0.05);
    EXPECT_FALSE(Shown(Marker(cell)));

    // A cell without a value picks nothing up.
    Fill(7, 4);
    Cell(7, 4).Clear();
    EXPECT_EQ(SmallEffects.size(), 1u);
}

// The bonus rides on the clear's points without the player's multiplier.
class MultiplierScoringTest : public ScoreMultiplierCellTest, public ::testing::WithParamInterface<float> {};

TEST_P(MultiplierScoringTest, ClearedMarkerAddsItsPointsUnmultiplied) {
    scene->CreateObject("Design").AddComponent<Design::DesignData>();
    // Both clears run under the same player multiplier. With 1 a bonus that was wrongly multiplied
    // would go unnoticed, while with 2 it would add 300 instead of 150.
    TilvaroUserData::Instance().ScoreMultiplier.LifeTimeMultiplier = GetParam();
    Build(GameMode::Mode9X9LevelBase);
    auto spawner = MakeSpawner(3, 50);
    Fill(8, 8); // keeps the board from clearing whole
    // Returns how much the total grew, because the second clear is scored on top of the first.
    // Either call fills row 0 again and completes one clear, so Scores ends up with one entry per
    // call.
    auto clearRow = [&](bool withMarker) {
        FillRow(0);
        if (withMarker) Cell(0, 4).ActivateScoreMultiplierBonus(spawner);
        const int before = levels->baseData.TotalPoints();
        Drop({{0, 0}});
        return levels->baseData.TotalPoints() - before;
    };
    const int plain = clearRow(false);
    const int marked = clearRow(true);
    ASSERT_EQ(Scores.size(), 2u);
    // Without a marker the total grows by exactly the reported points. The marked clear is then
    // compared with its own report and not with this one, so the two clears need not be worth the
    // same.
    EXPECT_EQ(plain, Scores[0].Points);
    // Scores[1].Points already carries the player's multiplier; the 150 come on top, as they are.
    EXPECT_EQ(marked, Scores[1].Points + 150);
}

INSTANTIATE_TEST_SUITE_P(PlayerMultipliers, MultiplierScoringTest, ::testing::Values(1.f, 2.f));

// Restoring a board (a saved run or an undo) gives the run's values back to their cells.
TEST_F(ScoreMultiplierCellTest, RestoredValuesReturnToTheirMarkersAndLostOnesAreDropped) {
    auto& goals = scene->CreateObject("Goals").AddComponent<GameplayManager>();
    Build(GameMode::Mode9X9LevelBase);
    // UpdateBoard is given just the board and the record, so the test works with the spawner that
    // belongs to the scene's manager and not with one of its own.
    auto spawner = goals.ScoreModeMultiplierSpawner();
    // The spawner from MakeSpawner is temporary and serves only as the source of the
    // configuration.
    spawner->Init(MakeSpawner(3, 50)->ConfigData);
    Fill(1, 1);
    Fill(1, 2);
    Cell(1, 1).ActivateScoreMultiplierBonus(spawner);
    Cell(1, 2).ActivateScoreMultiplierBonus(spawner);
    spawner->DecreaseMultiplierValues();

    // The cell at (1, 2) is empty in the record, as after an undo of the placement that filled it.
    ProgressData record;
    // The second entry is row 1, with its cells separated by commas. The second cell, a Block with
    // the tag Block4, is (1, 1), and the third is (1, 2).
    record.gridData = {"", "Empty--0-0,Block-Block4-0-0,Empty-Empty-0-0"};
    engine::LogCapture log;
    BoardProgress::UpdateBoard(*board, &record);

    // Both values stood at 2 after the one countdown step. Cell 101 gets that 2 back and not the
    // starting 3, while 102 is dropped because its cell came back empty.
    EXPECT_EQ(spawner->SpawnedValues, (std::map<int, int>{{101, 2}}));
    EXPECT_TRUE(log.Contains("Block with Score Multiplier ID 102 not found in the grid."));
    EXPECT_EQ(Marker(Cell(1, 1)).txtsValue.front()->GetText(), "2");
    // The restored marker is registered again: it follows the countdown.
    spawner->DecreaseMultiplierValues();
    EXPECT_EQ(Marker(Cell(1, 1)).txtsValue.front()->GetText(), "1");
    // This message would mean that a value was counted down with no marker listening for the
    // change.
    EXPECT_FALSE(log.Contains("No onValueChanged callback found"));
    // The lost marker's view may take the disappear animation to go, so its object is checked only
    // after that time.
    driver.StepSeconds(CellViews::MarkerDisappearLength + 0.05);
    EXPECT_FALSE(Shown(Marker(Cell(1, 2))));
}

} // namespace
} // namespace cells_tests
