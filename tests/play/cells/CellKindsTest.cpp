/*
 * Checks how a cell reacts to being cleared, by kind of content, and what its star, ladybug or
 * hive does along with it. Two table-driven suites run the same steps for each kind: one counts
 * the recorded breaks over three hits, the other puts a ladybug on the cell and clears it directly
 * or through the board's booster path. The other tests follow the views, stepping the frame driver
 * past an animation's length where the outcome depends on time. Every test calls Build before it
 * takes a cell.
 */
#include "CellsFixture.h"

#include "play/creatures/Hive.h"
#include "play/creatures/LadyBug.h"

namespace cells_tests {
namespace {

// Three hits on one cell of each kind: the breaks heard after every hit, and
// what the cell holds at the end.
struct HitCase {
    const char* Name;
    BlockID Content;
    int HitPoints;
    // Running totals, not breaks per hit: {0, 1, 2} means that the first hit breaks nothing and
    // the next two break once each. The size of the list also sets how many hits are made.
    std::vector<size_t> BreaksAfterHit;
    // The id of the first break, and of the later ones too when the cell keeps its content.
    BlockID BreakId;
    BlockID Finally;
};

class CellHitsTest : public CellsFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(CellHitsTest, BreaksAsItsKindDoes) {
    const HitCase& c = GetParam();
    Build(GameMode::Mode9X9LevelBase);
    Block& cell = Cell(6, 1);
    cell.PlaceBlock(c.Content, c.HitPoints, true);
    for (size_t hit = 0; hit < c.BreaksAfterHit.size(); ++hit) {
        cell.Clear();
        EXPECT_EQ(recorder.Breaks.size(), c.BreaksAfterHit[hit]) << "after hit " << hit + 1;
    }
    for (const Break& heard : recorder.Breaks) {
        // Once emptied, a cell breaks as Empty.
        const bool afterEmptied = &heard != &recorder.Breaks.front() && c.Finally == BlockID::Empty;
        EXPECT_EQ(heard.Id, afterEmptied ? BlockID::Empty : c.BreakId);
        // The id is the row times 100 plus the column, so cell (6, 1) gives 601.
        EXPECT_EQ(heard.DictId, 601);
    }
    EXPECT_EQ(cell.blockID, c.Finally);
}

// Hit points delay only the remove block. With 3 of them two hits are absorbed and the third
// breaks it, giving {0, 0, 1}. With 2 the second hit breaks it and the third finds an empty cell,
// which still reports a break, giving {0, 1, 2}. The bomb is placed with 4 and yet breaks on the
// first hit.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CellHitsTest,
    ::testing::Values(HitCase{"Plain", BlockID::Block, 0, {1, 2, 3}, BlockID::Block, BlockID::Empty},
                      HitCase{"Gem", BlockID::Diamond, 0, {1, 2, 3}, BlockID::Diamond, BlockID::Empty},
                      HitCase{"RemoveBlockOfThree", BlockID::BlockCollect, 3, {0, 0, 1}, BlockID::BlockCollect,
                              BlockID::Empty},
                      HitCase{"RemoveBlockOfTwo", BlockID::BlockCollect, 2, {0, 1, 2}, BlockID::BlockCollect,
                              BlockID::Empty},
                      HitCase{"Star", BlockID::Star, 0, {1, 2, 3}, BlockID::Star, BlockID::Empty},
                      HitCase{"Bomb", BlockID::TimeBomb, 4, {1, 2, 3}, BlockID::TimeBomb, BlockID::Empty},
                      // A hive cell never empties: every clear through it breaks it again.
                      HitCase{"Hive", BlockID::Hive, 0, {1, 2, 3}, BlockID::Hive, BlockID::Hive}),
    [](const auto& info) { return std::string(info.param.Name); });

using CellViewsTest = CellsFixture;

TEST_F(CellViewsTest, RemoveBlockShowsTheHitsLeftBeyondTheLastOne) {
    Build(GameMode::Mode9X9LevelBase);
    Block& cell = Cell(0, 0);
    cell.PlaceBlock(BlockID::BlockCollect, 3, true);
    std::vector<std::pair<bool, std::string>> shown;
    for (int hit = 0; hit < 3; ++hit) {
        // Read before the clear, so each entry is the view after the earlier hits. The text is the
        // hit points less one: 3 shows 2, then 2 shows 1, and the last one gives 0 with the text
        // switched off.
        shown.emplace_back(cell.txtHp->Enabled(), cell.txtHp->GetText());
        cell.Clear();
    }
    EXPECT_EQ(shown, (std::vector<std::pair<bool, std::string>>{{true, "2"}, {true, "1"}, {false, "0"}}));
    EXPECT_FALSE(cell.txtHp->Enabled());
}

TEST_F(CellViewsTest, StarAppearsIdlesAndBurstsWhenCleared) {
    Build(GameMode::Mode9X9LevelBase);
    Block& cell = Cell(1, 1);
    cell.PlaceBlock(BlockID::Star, true);
    StarBlock& star = Star(cell);
    EXPECT_TRUE(Shown(star));
    // The star's own view takes the place of the cell's image, so the two must not show together.
    EXPECT_FALSE(cell.blockImage->Enabled());
    EXPECT_EQ(Playing(star.skeletonAnimation), StarBlock::AppearAnimationKey);
    // The extra 0.05 seconds carries the clock past the end of the appear animation, where idle
    // takes over.
    driver.StepSeconds(CellViews::StarAppearLength + 0.05);
    EXPECT_EQ(Playing(star.skeletonAnimation), StarBlock::IdleAnimationKey);

    cell.Clear();
    EXPECT_EQ(Playing(star.skeletonAnimation), StarBlock::ExplodeAnimationKey);
    EXPECT_TRUE(Shown(star)) << "the burst plays before the view hides";
    driver.StepSeconds(CellViews::StarExplodeLength + 0.05);
    EXPECT_FALSE(Shown(star));
}

TEST_F(CellViewsTest, AStarReturningToTheCellItJustLeftStaysShown) {
    Build(GameMode::Mode9X9LevelBase);
    Block& cell = Cell(1, 1);
    cell.PlaceBlock(BlockID::Star, true);
    cell.Clear();
    // No flying piece in this scene: the new star lands at once.
    bool landed = false;
    cell.PlaceStar(Cell(0, 0).WorldPosition(), [&] { landed = true; });
    EXPECT_TRUE(landed);
    // Both stars use the cell's one star view. This step passes the moment at which the first
    // star's burst would have ended and hidden it, so a hide left pending would show up here.
    driver.StepSeconds(CellViews::StarExplodeLength + 0.05);
    EXPECT_TRUE(Shown(Star(cell))) << "the old star's hide must not take the new one";
    EXPECT_EQ(cell.blockID, BlockID::Star);
}

TEST_F(CellViewsTest, AFlyingStarStaysHiddenUntilItLands) {
    driver.Runtime.Templates().Register("StarPiece", [](engine::GameObject& root) { root.AddComponent<FlyingBlock>(); });
    PoolManager::Pool pool;
    pool.maxInstance = 1;
    pool.itemTemplate = {"FlyingBlock", "StarPiece"};
    // The pool has to be there before the star is placed. Without it the star lands at once, as in
    // the test before this one.
    pools->pools.push_back(pool);
    Build(GameMode::Mode9X9LevelBase);
    Block& cell = Cell(5, 5);
    bool landed = false;
    cell.PlaceStar(Cell(0, 0).WorldPosition(), [&] { landed = true; });
    // The content is set when the star is launched, and only the view waits for the landing. Code
    // that reads blockID sees a star during the whole flight.
    EXPECT_EQ(cell.blockID, BlockID::Star);
    EXPECT_FALSE(Shown(Star(cell)));
    ASSERT_EQ(Busy<FlyingBlock>("FlyingBlock").size(), 1u);
    driver.StepSeconds(Block::FlightTimeout + 0.1);
    EXPECT_TRUE(landed);
    EXPECT_TRUE(Shown(Star(cell)));
}

// A ladybug on a cell is caught by whatever clears the cell, after the cell's own handling.
struct CatchCase {
    const char* Name;
    BlockID Content;
    int HitPoints;
    // Picks the path: true goes through the board's BreakBlocks with its second argument set,
    // false calls Clear on the cell itself.
    bool ByBooster;
    bool Caught;
    BlockID Finally;
};

class LadyBugCatchTest : public CellsFixture, public ::testing::WithParamInterface<CatchCase> {};

TEST_P(LadyBugCatchTest, ClearingTheCellCatchesIt) {
    const CatchCase& c = GetParam();
    Build(GameMode::Mode9X9LevelBase);
    LadyBug& bug = scene->CreateObject("Bug").AddComponent<LadyBug>();
    // The bug is created directly and not taken from a pool, so the test makes the spawn call
    // itself before Init.
    bug.OnSpawn({});
    std::vector<std::pair<LadyBug*, BlockID>> caught;
    Block& cell = Cell(3, 7);
    // Stores the cell's content at the moment of the catch. That is how the order is observed: a
    // catch made before the cell's own handling would record the content that was placed, such as
    // Gold, and not Empty.
    bug.Init("LadyBug1", [&](LadyBug* which) { caught.emplace_back(which, cell.blockID); });
    cell.PlaceBlock(c.Content, c.HitPoints, true);
    bug.MoveToBlock(&cell);
    ASSERT_EQ(cell.ladyBug.Get(), &bug);

    if (c.ByBooster)
        board->BreakBlocks({&cell}, true);
    else
        cell.Clear();

    if (c.Caught) {
        // The cell had already broken (and emptied, unless it is a hive) when the bug was caught.
        EXPECT_EQ(caught, (std::vector<std::pair<LadyBug*, BlockID>>{{&bug, c.Finally}}));
        EXPECT_EQ(cell.ladyBug.Get(), nullptr);
        EXPECT_FALSE(bug.IsAlive);
        // IsAlive is already false at the catch, while the release is checked only after the
        // despawn delay. The two flags therefore answer different questions and cannot replace
        // each other.
        driver.StepSeconds(Block::LadyBugDespawnDelay + 0.05);
        EXPECT_FALSE(bug.IsOnUsed());
    } else {
        EXPECT_TRUE(caught.empty());
        EXPECT_EQ(cell.ladyBug.Get(), &bug);
        EXPECT_TRUE(bug.IsAlive);
    }
    EXPECT_EQ(cell.blockID, c.Finally);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, LadyBugCatchTest,
    ::testing::Values(CatchCase{"LineThroughPlain", BlockID::Block, 0, false, true, BlockID::Empty},
                      CatchCase{"Hammer", BlockID::Gold, 0, true, true, BlockID::Empty},
                      CatchCase{"Hive", BlockID::Hive, 0, false, true, BlockID::Hive},
                      // A hit that leaves hit points is not a clear of the cell.
                      CatchCase{"RemoveBlockWithHitsLeft", BlockID::BlockCollect, 2, false, false,
                                BlockID::BlockCollect}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CellViewsTest, HighlightingAHiveCellLightsTheWholeHive) {
    Build(GameMode::Mode9X9LevelBase);
    engine::GameObject& object = scene->CreateObject("Hive");
    Hive& hive = object.AddComponent<Hive>();
    engine::GameObject& frame = object.CreateChild("Border");
    hive.border = &frame.AddComponent<engine::Image>();
    frame.SetActive(false);
    // The four cells from (2, 2) to (3, 3) share one Hive, so a highlight on any of them has to
    // reach the same border object.
    for (auto [r, c] : {std::pair{2, 2}, {2, 3}, {3, 2}, {3, 3}}) Cell(r, c).PlaceHive(&hive);
    EXPECT_EQ(Cell(3, 3).GetHive(), &hive);
    EXPECT_FALSE(Cell(3, 3).blockImage->Enabled());

    Cell(2, 3).Highlight("Block5", true);
    EXPECT_TRUE(frame.ActiveSelf());
    EXPECT_TRUE(Efx(Cell(2, 3)).IsBorderShown());
    // On a plain cell the overlay does show after the same 0.1 seconds. Without this wait the next
    // check would hold for any cell, because the overlay comes later than the frame.
    driver.StepSeconds(0.1);
    EXPECT_FALSE(Efx(Cell(2, 3)).IsOverlayShown()) << "a hive keeps its own look";
    Cell(2, 3).Reset();
    EXPECT_FALSE(frame.ActiveSelf());
}

} // namespace
} // namespace cells_tests
