/*
 * Drives time bombs on a level-based board through placements, explosions, line clears, revives
 * and rebuilds. The cell keeps the turns left in hp and the full count in maxHp, while its bomb
 * view shows the number and plays the animations. A counted placement takes one turn; at zero the
 * explosion plays first, and only then does the cell land in Exploded, as row * 100 + column. The
 * tests therefore step past the explosion before they read that list.
 */
#include "CellsFixture.h"

#include "play/progress/BoardProgress.h"
#include "play/progress/ProgressData.h"

namespace cells_tests {
namespace {

class TimeBombTest : public CellsFixture {
protected:
    TimeBombTest() { Build(GameMode::Mode9X9LevelBase); }

    // The turns become both the current and the full count: a bomb armed with 5 starts at 5 and
    // goes back to 5 on a revive. The reference is to the cell, so it can still be read once the
    // bomb is gone.
    Block& ArmAt(int row, int column, int turns) {
        Block& cell = Cell(row, column);
        cell.PlaceBlock(BlockID::TimeBomb, turns, true);
        return cell;
    }
    // The extra 0.05 s takes the clock beyond the end of the animation, so what waits for that end
    // has run.
    void StepPastExplosion() { driver.StepSeconds(CellViews::BombExplodeLength + 0.05); }
};

TEST_F(TimeBombTest, CountsPlacedShapesOnlyAndGoesOffOnceAtZero) {
    Block& bomb = ArmAt(2, 2, 2);
    EXPECT_TRUE(Shown(Bomb(bomb)));
    EXPECT_EQ(Bomb(bomb).txtTimeLeft->GetText(), "2");
    EXPECT_FALSE(bomb.txtHp->Enabled());

    // A placement passed false costs no turn, so hp stays at 2; the two counted ones that follow
    // take it to 1 and then 0.
    Placement(false);
    EXPECT_EQ(bomb.hp, 2);
    Placement();
    EXPECT_EQ(bomb.hp, 1);
    EXPECT_TRUE(Bomb(bomb).IsActivated());

    Placement();
    EXPECT_EQ(bomb.hp, 0);
    EXPECT_EQ(Playing(Bomb(bomb).skeletonAnimation), TimeBombBlock::ExplodeAnimationKey);
    EXPECT_TRUE(Exploded.empty()) << "the rescue waits for the explosion to play";
    StepPastExplosion();
    EXPECT_EQ(Exploded, std::vector<int>{202});
    EXPECT_FALSE(Shown(Bomb(bomb)));
    // The exploded bomb stays in its cell with no turns left and counts no further.
    EXPECT_EQ(bomb.blockID, BlockID::TimeBomb);
    Placements(3);
    StepPastExplosion();
    EXPECT_EQ(Exploded.size(), 1u);
    EXPECT_EQ(bomb.hp, 0);
    EXPECT_EQ(bomb.maxHp, 2);
}

TEST_F(TimeBombTest, TheNewNumberShowsAtTheCountdownEvent) {
    Block& bomb = ArmAt(0, 0, 5);
    TimeBombBlock& view = Bomb(bomb);
    // The placement shows the new count in two steps: the effect text has 4 at once, at 0.75
    // alpha, while the main text keeps 5 until the countdown event.
    Placement();
    EXPECT_EQ(view.txtTimeLeftEffect->GetText(), "4");
    EXPECT_FLOAT_EQ(view.txtTimeLeftEffect->GetColor().a, 0.75f);
    EXPECT_EQ(view.txtTimeLeft->GetText(), "5") << "the main number changes at the event";
    EXPECT_EQ(Playing(view.skeletonAnimation), TimeBombBlock::CountDownAnimationKey);

    driver.StepSeconds(CellViews::BombCountdownEventTime + 0.02);
    EXPECT_EQ(view.txtTimeLeft->GetText(), "4");
    EXPECT_TRUE(view.txtTimeLeftEffect->GetGameObject().ActiveSelf());

    // The effect number fades over what is left of the countdown, then idles again.
    driver.StepSeconds((1 - CellViews::BombCountdownEventTime) * CellViews::BombCountdownLength + 0.05);
    EXPECT_FALSE(view.txtTimeLeftEffect->GetGameObject().ActiveSelf());
    EXPECT_EQ(Playing(view.skeletonAnimation), TimeBombBlock::IdleAnimationKey);
}

TEST_F(TimeBombTest, APlacementThatClearsTheBombsLineDisarmsItFirst) {
    // With one turn left, the drop that completes the row is also the one that would set the bomb
    // off, so the clear has to reach it before the countdown does.
    Block& bomb = ArmAt(4, 0, 1);
    for (int c = 1; c < 9; ++c) Fill(4, c);
    Drop({{4, 8}});
    EXPECT_TRUE(bomb.IsAvailable());
    EXPECT_EQ(recorder.Breaks.front(), (Break{BlockID::TimeBomb, 400}));
    // One more counted placement would set off a bomb that was still being counted after its cell
    // was freed.
    Placement();
    StepPastExplosion();
    EXPECT_TRUE(Exploded.empty());
    EXPECT_FALSE(Shown(Bomb(bomb)));
}

TEST_F(TimeBombTest, ReviveGivesEveryBombItsFullTimeAndClearsTheExplodedOnes) {
    Block& early = ArmAt(0, 0, 3);
    Block& late = ArmAt(8, 8, 5);
    // Three placements take the first bomb from 3 to 0 and the second from 5 to 2, so the revive
    // meets one exploded bomb and one still running.
    Placements(3);
    StepPastExplosion();
    ASSERT_EQ(Exploded, std::vector<int>{0});
    EXPECT_EQ(late.hp, 2);
    recorder.Breaks.clear();

    board->PerfromRescueAction(GameOverReason::BOMB_EXPLODED);
    // Only the exploded bomb is broken, at row 0, column 0; the running one is refilled without a
    // break.
    EXPECT_EQ(recorder.Breaks, (std::vector<Break>{{BlockID::TimeBomb, 0}}));
    EXPECT_TRUE(early.IsAvailable());
    EXPECT_FALSE(Shown(Bomb(early)));
    EXPECT_EQ(late.hp, 5);
    EXPECT_EQ(Bomb(late).txtTimeLeft->GetText(), "5");

    driver.StepSeconds(1.1); // the middle lines are cleared; the corners are not in them
    Placement();
    EXPECT_EQ(late.hp, 4);
    EXPECT_EQ(Bomb(late).TimeLeft(), 4);
}

// The running game is saved after the explosion and the app restarted before the revive.
TEST_F(TimeBombTest, ARestoredExplodedBombStaysAtZeroUntilARevive) {
    ProgressData record;
    // The string is row 0, with commas between its cells. The last two numbers of a bomb are its
    // full count and its turns left: 6-0 has gone off, 6-2 has two turns to go.
    record.gridData = {"TimeBomb-TimeBomb-6-0,TimeBomb-TimeBomb-6-2"};
    BoardProgress::UpdateBoard(*board, &record);
    Block& exploded = Cell(0, 0);
    Block& counting = Cell(0, 1);
    EXPECT_EQ(exploded.hp, 0);
    EXPECT_EQ(exploded.maxHp, 6);
    EXPECT_FALSE(Bomb(exploded).IsActivated());
    EXPECT_EQ(Bomb(exploded).txtTimeLeft->GetText(), "0");
    EXPECT_TRUE(Bomb(counting).IsActivated());

    Placements(2);
    StepPastExplosion();
    // Only the bomb that still had turns goes off; the exploded one does not go off a second time.
    EXPECT_EQ(Exploded, std::vector<int>{1});
    EXPECT_EQ(exploded.hp, 0);
    // The zero is written back as it was read, so saving again does not re-arm the bomb.
    EXPECT_EQ(BoardProgress::GetIDToSave(exploded), "TimeBomb-TimeBomb-6-0");

    board->PerfromRescueAction(GameOverReason::BOMB_EXPLODED);
    EXPECT_TRUE(exploded.IsAvailable());
    EXPECT_TRUE(counting.IsAvailable());
}

TEST_F(TimeBombTest, ARebuiltBoardDropsTheBombsItNoLongerHolds) {
    Block& bomb = ArmAt(3, 3, 1);
    ProgressData record;
    // The fourth string is row 3 and its fourth cell column 3, so a plain block replaces the bomb.
    record.gridData = {"", "", "", "Empty--0-0,Empty--0-0,Empty--0-0,Block-Block2-0-0"};
    BoardProgress::UpdateBoard(*board, &record);
    EXPECT_EQ(bomb.blockID, BlockID::Block);
    EXPECT_FALSE(Shown(Bomb(bomb)));
    // The bomb had one turn left, so two placements are enough to set it off if it were still
    // counted.
    Placements(2);
    StepPastExplosion();
    EXPECT_TRUE(Exploded.empty());
}

} // namespace
} // namespace cells_tests
