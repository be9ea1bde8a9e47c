#include "BoardFixture.h"

#include "engine/scene/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "play/cells/BlockEfxController.h"
#include "shell/pool/FlyingGem.h"
#include "shell/pool/PoolManager.h"

namespace board_tests {
namespace {

using SpawnTest = BoardFixture;

LevelupSystem::GemData Gem(BlockID id) {
    LevelupSystem::GemData gem;
    gem.gemId = id;
    return gem;
}

TEST_F(SpawnTest, GemsStopWhenTheBoardHasNoEmptyCellLeft) {
    Build();
    EmptyOnly({{3, 3}});
    board->SpawnGem({Gem(BlockID::Sapphire), Gem(BlockID::Gold)});
    // The first step runs inside the call: the gem is already in its cell.
    EXPECT_EQ(Cell(3, 3).blockID, BlockID::Sapphire);
    EXPECT_EQ(Count(BlockID::Gold), 0);
}

TEST_F(SpawnTest, GemTutorialOpensOnTheFirstLandingOnly) {
    int shown = 0;
    BoardHooks::ShowGemTutorial = [&] { ++shown; };
    Build();
    // No flying gem in this scene: each gem lands at once and shows after its pop-in.
    board->SpawnGem({Gem(BlockID::Diamond)});
    driver.StepSeconds(BlockEfxController::CreatingDuration + 0.05);
    EXPECT_EQ(shown, 1);
    board->SpawnGem({Gem(BlockID::Pearl)});
    driver.StepSeconds(BlockEfxController::CreatingDuration + 0.05);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(engine::Preferences::Instance().GetInt("gem_tutorial"), 1);
    EXPECT_EQ(engine::Preferences(folder / "prefs.json").GetInt("gem_tutorial"), 1);
}

// A board whose gems fly in for real: a "FlyingGem" pool of the shell's flying pieces.
class GemFlightTest : public BoardFixture {
protected:
    GemFlightTest() {
        driver.Runtime.Templates().Register("FlyingGemPiece", [](engine::GameObject& root) {
            root.AddComponent<FlyingGem>();
        });
        engine::GameObject& object = scene->CreateObject("Pools");
        object.SetActive(false);
        pools = &object.AddComponent<PoolManager>();
        PoolManager::Pool pool;
        pool.maxInstance = 2;
        pool.itemTemplate = {"FlyingGem", "FlyingGemPiece"};
        pools->pools.push_back(pool);
        object.SetActive(true);
        Build();
        // Only (0, 3) is free: the gem lands there and completes row 0 and column 3.
        EmptyOnly({{0, 3}});
    }
    FlyingGem* Flying() {
        for (const auto& element : pools->FindPool("FlyingGem")->elements)
            if (element && element->IsOnUsed()) return dynamic_cast<FlyingGem*>(element.Get());
        return nullptr;
    }
    PoolManager* pools = nullptr;
};

TEST_F(GemFlightTest, SpawnedGemPopsInOnArrivalAndClearsItsLinesHalfASecondLater) {
    Block& target = Cell(0, 3);
    board->SpawnGem({Gem(BlockID::Sapphire)});
    ASSERT_EQ(target.blockID, BlockID::Sapphire);
    EXPECT_FALSE(target.blockImage->Enabled());
    ASSERT_NE(Flying(), nullptr);

    driver.Step(PerSecond / 2 - 2); // still in the air
    EXPECT_FALSE(target.blockImage->Enabled());
    EXPECT_FALSE(target.blockEfxController->IsOverlayShown());
    driver.Step(4); // landed: the effect layer pops it in
    EXPECT_TRUE(target.blockEfxController->IsOverlayShown());
    EXPECT_FALSE(target.blockImage->Enabled());
    driver.Step(PerSecond / 2); // the pop-in is over: the gem's own image shows
    EXPECT_TRUE(target.blockImage->Enabled());
    EXPECT_TRUE(recorder.Breaks.empty());

    driver.Step(PerSecond / 2 - 4);
    EXPECT_TRUE(recorder.Breaks.empty());
    driver.Step(6);
    // Row 0 and column 3 (17 cells), the Sapphire's own chain adding nothing new.
    EXPECT_EQ(recorder.Breaks.size(), 17u);
    EXPECT_TRUE(target.IsAvailable());
    EXPECT_EQ(Scores.at(0).Lines, 2);
}

TEST_F(GemFlightTest, GemWhoseFlightNeverReportsStillShowsAndIsChecked) {
    board->SpawnGem({Gem(BlockID::Sapphire)});
    FlyingGem* flying = Flying();
    ASSERT_NE(flying, nullptr);
    engine::Tweens::KillTweensOf(flying->GetGameObject()); // the landing callback is gone
    driver.Step(PerSecond);
    EXPECT_FALSE(Cell(0, 3).blockImage->Enabled());

    driver.StepSeconds(Block::FlightTimeout - 1.0 + BlockEfxController::CreatingDuration + 0.05);
    EXPECT_TRUE(Cell(0, 3).blockImage->Enabled());
    driver.StepSeconds(0.55);
    EXPECT_EQ(recorder.Breaks.size(), 17u);
}

TEST_F(GemFlightTest, LandingDoesNotShowContentThatReplacedTheGem) {
    board->SpawnGem({Gem(BlockID::Gold)});
    Cell(0, 3).PlaceBlock(BlockID::Empty, true); // a clear emptied the cell mid-flight
    driver.Step(PerSecond);
    EXPECT_TRUE(Cell(0, 3).IsAvailable());
    EXPECT_FALSE(Cell(0, 3).blockImage->Enabled());
    driver.StepSeconds(Block::FlightTimeout);
    EXPECT_TRUE(recorder.Breaks.empty());
}

TEST_F(SpawnTest, GemWithoutAFlightPopsInAtOnceAndIsChecked) {
    // No pool of flying gems in this scene: the flight cannot start.
    Build();
    EmptyOnly({{0, 3}});
    board->SpawnGem({Gem(BlockID::Sapphire)});
    EXPECT_TRUE(Cell(0, 3).blockEfxController->IsOverlayShown());
    driver.StepSeconds(BlockEfxController::CreatingDuration + 0.05);
    EXPECT_TRUE(Cell(0, 3).blockImage->Enabled());
    driver.StepSeconds(0.6);
    EXPECT_EQ(recorder.Breaks.size(), 17u);
}

struct StarCase {
    int Empty;
    int Stars;
    int Placed;
};

class StarSpawnTest : public BoardFixture, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarSpawnTest, KeepsAtLeastThreeOfTheEmptyCellsEmpty) {
    const StarCase& c = GetParam();
    Build(GameMode::Mode9X9LevelBase);
    FillAll();
    // Empty cells from the top left, away from the star sources in the last row.
    for (int i = 0; i < c.Empty; ++i) Cell(i / 9, i % 9).PlaceBlock(BlockID::Empty, true);
    BlockList sources;
    for (int i = 0; i < c.Stars; ++i) sources.push_back(&Cell(8, i));
    board->SpawnStar(sources, 3);
    EXPECT_EQ(Count(BlockID::Star), c.Placed);
    EXPECT_EQ(static_cast<int>(board->GetEmptyBlocks().size()), c.Empty - c.Placed);
}

INSTANTIATE_TEST_SUITE_P(Limits, StarSpawnTest,
                         ::testing::Values(StarCase{10, 1, 3}, StarCase{10, 3, 7}, StarCase{4, 2, 1},
                                           StarCase{3, 1, 0}, StarCase{0, 2, 0}));

struct ClearedStarCase {
    bool LevelCompleted;
    int Stars;
};

class ClearedStarTest : public BoardFixture, public ::testing::WithParamInterface<ClearedStarCase> {};

TEST_P(ClearedStarTest, ClearedStarIsReplacedByThreeUnlessTheLevelIsWon) {
    BoardHooks::LevelCompleted = [] { return GetParam().LevelCompleted; };
    Build(GameMode::Mode9X9LevelBase);
    Fill(8, 8);
    FillRow(0);
    Fill(0, 4, BlockID::Star);
    Drop({{0, 0}});
    EXPECT_EQ(Count(BlockID::Star), GetParam().Stars);
}

INSTANTIATE_TEST_SUITE_P(Goals, ClearedStarTest,
                         ::testing::Values(ClearedStarCase{false, 3}, ClearedStarCase{true, 0}));

} // namespace
} // namespace board_tests
