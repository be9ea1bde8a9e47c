/*
 * Covers the shake booster: its first-use intro, the choice of cells to blast, the timed sequence
 * and the moment of payment. Whether the intro appears depends on a flag kept in the preferences,
 * so tests about the shake itself clear it first and a press then starts shaking at once. From
 * there the clock drives everything: cells are chosen repeatedly while the board shakes, the last
 * choice blinks and is blasted, the booster is taken, and the overlay closes.
 */
#include "BoosterFixture.h"

namespace booster_tests {
namespace {

using Id = SkillButtonID;

class ShakeTest : public BoosterFixture {
protected:
    ShakeSkillHelper& Shake() { return *boosters.Shake; }
    float Alpha() { return Shake().canvasGroup->Alpha; }
    // Plain blocks on cells that share no row, column or block.
    void PlaceScattered(int count) {
        static constexpr std::array<std::pair<int, int>, 9> Cells{
            {{0, 0}, {3, 1}, {6, 2}, {1, 3}, {4, 4}, {7, 5}, {2, 6}, {5, 7}, {8, 8}}};
        // The count may be at most nine, the length of the table. Because the cells are spread
        // out, they complete no row, column or block, so a drop in the filled count comes from the
        // blast and not from a cleared line.
        for (int i = 0; i < count; ++i) Cell(Cells[i].first, Cells[i].second).PlaceBlock(BlockID::Block, true, "Block4");
    }
};

TEST_F(ShakeTest, FirstShakeShowsTheIntroUntilARealShakeHappened) {
    SetStock(Id::SHAKE, 2);
    Start(GameMode::Mode9x9Normal);
    PlaceScattered(4);
    ASSERT_TRUE(ShakeSkillHelper::IsFirstTimeUse());

    Button(Id::SHAKE).OnButtonPressed();
    ASSERT_TRUE(Shake().IsShown());
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_TRUE(Shake().btnShake->Interactable());
    pointer.Click(Shake().btnClose->GetGameObject());
    driver.StepSeconds(0.4);
    EXPECT_FALSE(Shake().IsShown());
    EXPECT_FLOAT_EQ(Alpha(), 1) << "ready for the next show";
    EXPECT_EQ(Stock(Id::SHAKE), 2);
    EXPECT_EQ(FilledCount(), 4);
    // Closing the intro is not a use: the flag stays set, so the next press has to show the intro
    // again.
    EXPECT_TRUE(ShakeSkillHelper::IsFirstTimeUse());

    Button(Id::SHAKE).OnButtonPressed();
    EXPECT_FLOAT_EQ(Alpha(), 1) << "the intro again";
    pointer.Click(Shake().btnShake->GetGameObject());
    // The flag falls with the tap on the shake button, before the clock moves, while the booster
    // itself is taken later in the sequence.
    EXPECT_FALSE(ShakeSkillHelper::IsFirstTimeUse());
    EXPECT_EQ(engine::Preferences::Instance().GetInt("ShakeSkillUsed"), 1);
    EXPECT_FALSE(Shake().btnShake->Interactable());
    driver.StepSeconds(3);
    EXPECT_EQ(Stock(Id::SHAKE), 1);
    EXPECT_FALSE(Shake().IsShown());

    // The design value of 5 exceeds the four blocks placed earlier, so the first shake blasted
    // them all and the board needs new ones for a second.
    PlaceScattered(4);
    Button(Id::SHAKE).OnButtonPressed();
    EXPECT_FLOAT_EQ(Alpha(), 0) << "no intro: the shake starts at once, unseen overlay";
    EXPECT_TRUE(Shake().shakeTween.IsActive());
}

TEST_F(ShakeTest, IntroWhoseStockRanOutWhileItWaitedShakesNothingForFree) {
    SetStock(Id::SHAKE, 1);
    SetTickets(0);
    Start(GameMode::Mode9x9Normal);
    PlaceScattered(4);
    Button(Id::SHAKE).OnButtonPressed();
    ASSERT_TRUE(Shake().IsShown());
    // The intro was opened with one booster in stock; taking it away now, with no ticket either,
    // leaves the tap on the shake button nothing to pay with.
    SetStock(Id::SHAKE, 0);
    SkillJournal& journal = Journal();

    pointer.Click(Shake().btnShake->GetGameObject());
    driver.StepSeconds(3);
    EXPECT_FALSE(Shake().IsShown());
    EXPECT_EQ(FilledCount(), 4) << "nothing blasted";
    EXPECT_TRUE(journal.Used.empty());
    EXPECT_TRUE(ShakeSkillHelper::IsFirstTimeUse()) << "no shake happened, so the intro stays";
}

// The shake chooses among cells that are neither empty nor remove-block cells,
// at most ShakeBlastedBlocks of them; with none chosen it uses nothing.
TEST_F(ShakeTest, BlastCountFollowsTheDesignValueAndTheCellsThereAre) {
    struct Case {
        int designValue, plain, removeBlocks, blasted;
    };
    // The blast is the smaller of the design value and the plain cells: 5 with three plain cells
    // gives 3, and 5 with nine gives 5. The last two cases choose nothing, one for a zero design
    // value and one for a board of remove-block cells alone.
    const std::vector<Case> cases{{5, 3, 4, 3}, {5, 9, 0, 5}, {0, 6, 0, 0}, {2, 0, 3, 0}};
    ShakeSkillHelper::SetFirstTimeUse(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.designValue) + " of " + std::to_string(c.plain));
        // Set ahead of Start, since building the scene copies the value into the design data.
        ShakeBlocks = c.designValue;
        Start(GameMode::Mode9x9Normal);
        SetStock(Id::SHAKE, 1);
        PlaceScattered(c.plain);
        // These go to row 8 from column 0. The scattered set reaches row 8 just with its ninth
        // cell, and the case that places nine has no remove-blocks, so the two never overlap.
        for (int i = 0; i < c.removeBlocks; ++i) Cell(8, i).PlaceBlock(BlockID::BlockCollect, 2, true);
        const int filled = FilledCount();
        Button(Id::SHAKE).OnButtonPressed();
        driver.StepSeconds(3.5);
        EXPECT_EQ(FilledCount(), filled - c.blasted);
        EXPECT_EQ(Stock(Id::SHAKE), c.blasted > 0 ? 0 : 1);
        EXPECT_FALSE(Shake().IsShown()) << "the overlay closes in every case";
        for (int i = 0; i < c.removeBlocks; ++i) EXPECT_EQ(Cell(8, i).GetBlockID(), BlockID::BlockCollect);
        // Progress is cleared before the scene is torn down, so the next case does not inherit
        // this board.
        tracker->ClearProgressData();
        Kill();
    }
}

TEST_F(ShakeTest, ShakeThenBlinkThenBlastThenFadeAndTheBoardComesBack) {
    ShakeSkillHelper::SetFirstTimeUse(false);
    SetStock(Id::SHAKE, 1);
    Start(GameMode::Mode9x9Normal);
    PlaceScattered(7);
    engine::GameObject& boardObject = board->GetGameObject();
    // Taken before the press, because the shake moves the board object and must return it to
    // exactly this place.
    const engine::Vector3 rest = boardObject.GetTransform().LocalPosition();

    Button(Id::SHAKE).OnButtonPressed();
    driver.StepSeconds(0.5);
    // Halfway through the shake a full choice of five out of seven already exists, yet it is
    // provisional: later milestones choose again.
    EXPECT_EQ(Shake().blastedBlocks.size(), 5u);
    EXPECT_GE(Shake().shakeMilestone, 3);
    driver.StepSeconds(0.6);
    // Shaken for 1 s: the last choice (made at the eighth tenth) blinks; nothing is gone yet.
    EXPECT_EQ(Shake().shakeMilestone, 8);
    EXPECT_EQ(Shake().blastedBlocks.size(), 5u);
    EXPECT_EQ(FilledCount(), 7);
    const engine::Vector3 still = boardObject.GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(still.x, rest.x);
    EXPECT_FLOAT_EQ(still.y, rest.y);
    // The clock stands at 1.9 s after this step. The blast is over, leaving 7 - 5 = 2 cells, but
    // payment is seen at 2.4 s and the closed overlay at 2.75 s.
    driver.StepSeconds(0.8);
    EXPECT_EQ(FilledCount(), 2) << "blasted after the blinks";
    EXPECT_EQ(Stock(Id::SHAKE), 1) << "used half a second after the blast";
    EXPECT_TRUE(Shake().IsShown());
    driver.StepSeconds(0.5);
    EXPECT_EQ(Stock(Id::SHAKE), 0);
    driver.StepSeconds(0.35);
    EXPECT_FALSE(Shake().IsShown());
}

} // namespace
} // namespace booster_tests
