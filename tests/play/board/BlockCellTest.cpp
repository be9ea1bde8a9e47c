/*
 * Checks a single board cell through its life: placing content, showing hit points, being cleared,
 * being marked for a preview and re-arming a bomb. The last tests cover the board's random
 * pickers, which choose among cells by their content. The tests get a built board from the
 * fixture, act on cells directly and compare the cell's public state, its views and the break
 * events that the recorder heard.
 */
#include "BoardFixture.h"

#include "engine/input/BoxCollider2D.h"
#include "engine/platform/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace board_tests {
namespace {

using CellTest = BoardFixture;

// Given and Tag are what the test passes in, the other fields what the cell must hold afterwards.
// An empty Tag asks the cell to use the name of the stored id.
struct PlaceCase {
    BlockID Given;
    const char* Tag;
    BlockID Stored;
    const char* StoredTag;
    bool ImageShown;
};

class PlaceBlockTest : public BoardFixture, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceBlockTest, StoresContentTagAndViews) {
    const PlaceCase& c = GetParam();
    Build();
    Block& cell = Cell(2, 3);
    cell.PlaceBlock(c.Given, true, c.Tag);
    EXPECT_EQ(cell.blockID, c.Stored);
    EXPECT_EQ(cell.BlockSpriteTag, c.StoredTag);
    EXPECT_EQ(cell.isFilled, c.Stored != BlockID::Empty);
    // The collider is on only while the cell is empty, so a filled cell cannot be hit as a drop
    // target.
    EXPECT_EQ(cell.thisCollider->Enabled(), c.Stored == BlockID::Empty);
    EXPECT_EQ(cell.blockImage->Enabled(), c.ImageShown);
    EXPECT_EQ(cell.hp, 0);
}

INSTANTIATE_TEST_SUITE_P(Contents, PlaceBlockTest,
                         ::testing::Values(PlaceCase{BlockID::Block, "Block3", BlockID::Block, "Block3", true},
                                           PlaceCase{BlockID::Sapphire, "", BlockID::Sapphire, "Sapphire", true},
                                           PlaceCase{BlockID::Empty, "", BlockID::Empty, "Empty", false},
                                           // Contents with a view of their own keep the cell image hidden.
                                           PlaceCase{BlockID::Star, "", BlockID::Star, "Star", false},
                                           PlaceCase{BlockID::Hive, "", BlockID::Hive, "Hive", false},
                                           PlaceCase{BlockID::TimeBomb, "", BlockID::TimeBomb, "TimeBomb", false}));

TEST_F(CellTest, RubyBecomesARowOrColumnRubyAboutHalfEach) {
    Build();
    // A fixed seed makes the 400 draws repeatable. The lower bound of 150 per kind leaves room
    // around the expected 200.
    engine::Random::Shared().Seed(7);
    Block& cell = Cell(0, 0);
    int rows = 0;
    int columns = 0;
    for (int i = 0; i < 400; ++i) {
        cell.PlaceBlock(BlockID::Ruby, true, i % 2 == 0 ? "Block2" : "");
        // This has to stop the test, because the expected tag below takes anything that is not
        // RubyR to be RubyC.
        ASSERT_TRUE(cell.blockID == BlockID::RubyR || cell.blockID == BlockID::RubyC);
        // A given tag stays as given; no tag becomes the stored id's name.
        const std::string expected = i % 2 == 0 ? "Block2" : (cell.blockID == BlockID::RubyR ? "RubyR" : "RubyC");
        EXPECT_EQ(cell.BlockSpriteTag, expected);
        (cell.blockID == BlockID::RubyR ? rows : columns)++;
    }
    EXPECT_GT(rows, 150);
    EXPECT_GT(columns, 150);
}

struct HpCase {
    int Hp;
    const char* Text;
    bool Shown;
};

class HitPointTextTest : public BoardFixture, public ::testing::WithParamInterface<HpCase> {};

// The label shows the hits needed beyond the last one, hp - 1: 3 shows "2" and 2 shows "1". With 1
// left it would read "0", so it is hidden and its text is not compared.
TEST_P(HitPointTextTest, ShowsTheExtraHitsOnly) {
    Build();
    Block& cell = Cell(1, 1);
    cell.PlaceBlock(BlockID::BlockCollect, GetParam().Hp, true);
    EXPECT_EQ(cell.maxHp, GetParam().Hp);
    EXPECT_EQ(cell.txtHp->Enabled(), GetParam().Shown);
    if (GetParam().Shown) {
        EXPECT_EQ(cell.txtHp->GetText(), GetParam().Text);
    }
}

INSTANTIATE_TEST_SUITE_P(RemoveBlocks, HitPointTextTest,
                         ::testing::Values(HpCase{1, "0", false}, HpCase{2, "1", true}, HpCase{3, "2", true}));

TEST_F(CellTest, RemoveBlockSurvivesTwoClearsSilentlyAndBreaksAtTheThird) {
    Build();
    Block& cell = Cell(4, 4);
    cell.PlaceBlock(BlockID::BlockCollect, 3, true);

    // The first two clears take hp from 3 to 2 to 1 without an event. The third breaks the cell
    // and raises one event with key 4 + 4 x 100 = 404.
    cell.Clear();
    EXPECT_EQ(cell.hp, 2);
    EXPECT_EQ(cell.txtHp->GetText(), "1");
    cell.Clear();
    EXPECT_EQ(cell.hp, 1);
    EXPECT_FALSE(cell.txtHp->Enabled());
    EXPECT_TRUE(recorder.Breaks.empty());
    EXPECT_EQ(cell.blockID, BlockID::BlockCollect);

    cell.Clear();
    EXPECT_EQ(recorder.Breaks, (std::vector<Break>{{BlockID::BlockCollect, 404}}));
    EXPECT_TRUE(cell.IsAvailable());
    EXPECT_EQ(cell.hp, 0);
}

TEST_F(CellTest, ClearingEmptyAndHiveCellsRaisesEveryTime) {
    Build();
    Block& empty = Cell(0, 1);
    empty.Clear();
    EXPECT_TRUE(empty.IsAvailable());
    EXPECT_EQ(empty.hp, 0);

    Block& hive = Cell(0, 2);
    hive.PlaceBlock(BlockID::Hive, true);
    hive.Clear();
    hive.Clear();
    EXPECT_EQ(hive.blockID, BlockID::Hive);
    // A hive keeps its content when cleared, so hp goes on below zero: 0, -1, -2. The empty cell
    // above stays at 0.
    EXPECT_EQ(hive.hp, -2);
    EXPECT_EQ(recorder.Breaks,
              (std::vector<Break>{{BlockID::Empty, 1}, {BlockID::Hive, 2}, {BlockID::Hive, 2}}));
}

TEST_F(CellTest, PreviewMarkCountsAsFilledUntilReset) {
    Build();
    Block& cell = Cell(3, 3);
    cell.Highlight("", false);
    // The mark sets isFilled but no content, and IsAvailable still answers yes. Code that needs to
    // know whether a cell holds something must therefore not rely on isFilled alone.
    EXPECT_TRUE(cell.isFilled);
    EXPECT_TRUE(cell.IsAvailable());
    EXPECT_TRUE(cell.filledImage->Enabled());
    // Preview marks are not content.
    EXPECT_TRUE(board->BoardGridIsEmpty());

    cell.Reset();
    EXPECT_FALSE(cell.isFilled);
    EXPECT_FALSE(cell.filledImage->Enabled());
    EXPECT_FALSE(cell.IsHighlighting);
}

TEST_F(CellTest, TimeBombReArmsWithItsFullCount) {
    Build();
    Block& bomb = Cell(5, 5);
    bomb.PlaceBlock(BlockID::TimeBomb, 6, true);
    // Counting down to 1 first proves that the 6 below is restored and not just left over from
    // placing.
    bomb.UpdateCurrentHp(1);
    EXPECT_TRUE(bomb.ReactiveBomb());
    EXPECT_EQ(bomb.hp, 6);
    EXPECT_FALSE(bomb.txtHp->Enabled());
    EXPECT_FALSE(Cell(5, 6).ReactiveBomb());
}

TEST_F(CellTest, ShakePickerAnswersEveryEligibleCellOrNone) {
    Build();
    // With no candidate the result is an empty optional, not an empty list.
    EXPECT_FALSE(board->GetRandomBlocksForShakeSkill(5).has_value());
    EXPECT_FALSE(board->HasBlockForBreakSkill());

    Fill(0, 0);
    Fill(4, 7, BlockID::Gold);
    Fill(8, 2);
    Cell(6, 6).PlaceBlock(BlockID::BlockCollect, 2, true); // never chosen
    auto picked = board->GetRandomBlocksForShakeSkill(5);
    ASSERT_TRUE(picked.has_value());
    std::vector<int> keys;
    for (const Block* cell : *picked) keys.push_back(cell->DictId);
    // The picker's order is random, so the keys are sorted before comparing. Asking for 5 with 3
    // eligible cells returns those 3, and the remove block at key 606 is missing.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<int>{0, 407, 802}));
    EXPECT_EQ(board->GetRandomBlocksForShakeSkill(2)->size(), 2u);
    EXPECT_TRUE(board->HasBlockForShakeSkill());
}

TEST_F(CellTest, SingleCellPickersFindTheOnlyCandidateOrNothing) {
    Build();
    // On a full board there is nothing to pick. Emptying one cell then leaves a single possible
    // answer, so the random picker can be checked exactly.
    FillAll();
    EXPECT_EQ(board->GetRandomEmptyBlock(), nullptr);
    Cell(7, 1).PlaceBlock(BlockID::Empty, true);
    EXPECT_EQ(board->GetRandomEmptyBlock(), &Cell(7, 1));
    EXPECT_EQ(board->GetEmptyBlocks(), (BlockList{&Cell(7, 1)}));

    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) Cell(r, c).PlaceBlock(BlockID::Empty, true);
    EXPECT_EQ(board->GetRandomBlockForLadyBug(), nullptr);
    EXPECT_FALSE(board->GetRandomBlocksForScoreMultiplierBonus(3).has_value());
    // A single sapphire is enough for the lady bug but does not count for the multiplier bonus.
    Fill(2, 2, BlockID::Sapphire);
    EXPECT_EQ(board->GetRandomBlockForLadyBug(), &Cell(2, 2));
    // Only plain blocks carry multiplier values.
    EXPECT_FALSE(board->GetRandomBlocksForScoreMultiplierBonus(3).has_value());
}

} // namespace
} // namespace board_tests
