/*
 * Drives the goal panel directly and checks three things: the strip of widgets it builds for a
 * puzzle, the saved progress it puts back, and the pieces that fly from the board to a widget. A
 * test typically starts a puzzle, raises an event, steps time and compares the strip as texts such
 * as "Star 0/4". Broken cells add one to their widget when the piece lands, while lady bugs and
 * bees show the tracker's record as it stands at landing. A bee also carries a callback, which
 * must run exactly once whether or not a flight takes place.
 */
#include "GoalPanelFixture.h"

#include "play/progress/ProgressData.h"

#include <algorithm>
#include <memory>

namespace goalpanel_tests {
namespace {

class IngameUILevelBaseModeTest : public GoalPanelFixture {};

// ---- Building the strip ----

struct BuildCase {
    const char* Name;
    LevelDesign::PuzzleData Puzzle;
    // Expected strip from left to right: the target alone for a score goal, progress and target
    // for the others.
    std::vector<std::string> Widgets;
    // Whether the score area is visible, which goes with the puzzle having a score goal.
    bool ScoreArea;
};

TEST_F(IngameUILevelBaseModeTest, BuildsOneWidgetPerGoalInFlagOrder) {
    // The goals are added out of order on purpose. The strip sorts by kind (score, blocks, lady
    // bugs, gems, bombs, stars, bees) and keeps the puzzle's order within a kind, so GemRed stays
    // ahead of GemBlue with the score moved in front of both.
    const BuildCase cases[] = {
        {"score and two gems", PuzzleMaker().Gem("GemRed", 4).Score(500).Gem("GemBlue", 6),
         {"Score 500", "GemRed 0/4", "GemBlue 0/6"}, true},
        {"every collect kind",
         PuzzleMaker().Bees(2, 8).Stars(3, 7).Bombs(9, 2).Gem("GemYellow", 5).LadyBug("LadyBug", 3).RemoveBlocks({3, 2}),
         {"BlockCollect 0/5", "LadyBug 0/3", "GemYellow 0/5", "TimeBomb 0/2", "Star 0/7", "Bee 0/8"}, false},
        {"two lady bug kinds", PuzzleMaker().LadyBug("LadyBug", 2).LadyBug("LadyBugRed", 1),
         {"LadyBug 0/2", "LadyBugRed 0/1"}, false},
        {"no goals", PuzzleMaker(), {}, false},
    };
    // The cases share one panel, so each Start also has to clear what the previous case built; the
    // last one must leave an empty strip.
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Start(c.Puzzle);
        EXPECT_EQ(Shown(), c.Widgets);
        EXPECT_EQ(panel->pnlScore->ActiveSelf(), c.ScoreArea);
        // Only the strip's last collect widget drops its separator.
        const auto widgets = Widgets();
        // With three widgets, 0 and 1 keep their separator and 2 drops it. The score widget is no
        // collect widget, so the cast passes over it.
        for (size_t i = 0; i < widgets.size(); ++i) {
            if (auto* collect = dynamic_cast<CollectRequirements*>(widgets[i])) {
                EXPECT_EQ(collect->objHideIfLastRequirement.front()->ActiveSelf(), i + 1 < widgets.size()) << i;
            }
        }
    }
}

TEST_F(IngameUILevelBaseModeTest, WidgetsStandForTheirGoalFlagAndTakeThemedIcons) {
    Start(PuzzleMaker().Score(300).Gem("GemRed", 2).Stars(0, 4));
    const auto widgets = Widgets();
    ASSERT_EQ(widgets.size(), 3u);
    EXPECT_EQ(widgets[0]->Mode, LevelMode::Score);
    EXPECT_EQ(widgets[1]->Mode, LevelMode::CollectGem);
    EXPECT_EQ(widgets[2]->Mode, LevelMode::CollectStar);
    // Collect takes an index into the whole strip, score widget included, so 1 is the gem and 2
    // the star.
    EXPECT_EQ(Collect(1).img->GetSprite(), engine::Sprite::Named("gem_red"));
    EXPECT_EQ(Collect(2).img->GetSprite(), engine::Sprite::Named("star"));
    EXPECT_EQ(Collect(1).txtAmount->GetColor(), CollectRequirements::Running);
}

TEST_F(IngameUILevelBaseModeTest, RebuildReplacesTheWidgetsAndKeepsTheScoreArea) {
    Start(PuzzleMaker().Score(300).RemoveBlocks({4}).Bombs(5, 1));
    engine::GameObject& strip = *panel->pnlRequirements.Get();
    ASSERT_EQ(Widgets().size(), 3u);
    // The weak handle becomes empty when its widget is destroyed, which a plain pointer could not
    // tell.
    engine::Weak<UILevelRequirements> old(Widgets()[1]);

    Start(PuzzleMaker().Stars(0, 2));
    // The replaced widget gets one frame to go away before the handle is checked.
    driver.Step();
    EXPECT_FALSE(old);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Star 0/2"}));
    // The score area stays in the strip, hidden; the star widget is the only other child.
    ASSERT_EQ(strip.ChildCount(), 2u);
    EXPECT_EQ(strip.Child(0), panel->pnlScore.Get());
    EXPECT_FALSE(panel->pnlScore->ActiveSelf());
}

TEST_F(IngameUILevelBaseModeTest, TitleNamesTheLevelOrTheDailyPuzzle) {
    // The same level data and puzzle serve both calls, so the mode alone decides between the
    // numbered title and the daily one.
    const LevelDesign::PuzzleData puzzle = PuzzleMaker().Score(100);
    panel->ShowUI(GameMode::Mode9X9LevelBase, LevelDesign::LevelData{12, 40, 1}, puzzle, nullptr);
    EXPECT_EQ(panel->txtLevel->GetText(), "LEVEL: 12");
    panel->ShowUI(GameMode::DailyPuzzle, LevelDesign::LevelData{12, 40, 1}, puzzle, nullptr);
    EXPECT_EQ(panel->txtLevel->GetText(), "Daily Puzzle");
}

TEST_F(IngameUILevelBaseModeTest, SavedRunsPuzzleWinsOverTheGivenOne) {
    auto saved = std::make_shared<ProgressData>();
    // The saved and the given puzzle share no goal kind, so the strip tells at once which of them
    // was used.
    saved->puzzleData = std::make_shared<LevelDesign::PuzzleData>(PuzzleMaker().Bombs(4, 3));
    panel->ShowUI(GameMode::Mode9X9LevelBase, LevelDesign::LevelData{3, 40, 1}, PuzzleMaker().Score(100), saved);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"TimeBomb 0/3"}));

    // A saved run without a puzzle row leaves the given puzzle in place.
    panel->ShowUI(GameMode::Mode9X9LevelBase, LevelDesign::LevelData{3, 40, 1}, PuzzleMaker().Score(100),
                  std::make_shared<ProgressData>());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Score 100"}));
}

TEST_F(IngameUILevelBaseModeTest, ManyGoalsShrinkTheStripToFitAndNoneOverlap) {
    // Nine widgets at full size are too wide for the panel, so the strip as a whole is expected to
    // be scaled down.
    Start(PuzzleMaker().Score(900).RemoveBlocks({2}).LadyBug("LadyBug", 2).Gem("GemRed", 1).Gem("GemBlue", 1)
              .Gem("GemYellow", 1).Bombs(5, 1).Stars(1, 2).Bees(1, 3));
    engine::GameObject& strip = *panel->pnlRequirements.Get();
    EXPECT_LT(strip.GetTransform().LocalScale().x, 1.0f);
    const auto widgets = Widgets();
    // Positions must rise strictly from left to right, so two widgets on one spot or in swapped
    // order fail here.
    for (size_t i = 1; i < widgets.size(); ++i) {
        const float previous = widgets[i - 1]->GetTransform().Position().x;
        EXPECT_GT(widgets[i]->GetTransform().Position().x, previous) << i;
    }
    // The row stays inside the panel.
    const float halfPanel = GoalPanelBuilder::PanelSize.x / 2;
    const float centre = panel->GetTransform().Position().x;
    // As the positions are known to rise, checking the first and the last one bounds those in
    // between.
    EXPECT_GT(widgets.front()->GetTransform().Position().x, centre - halfPanel);
    EXPECT_LT(widgets.back()->GetTransform().Position().x, centre + halfPanel);
}

// ---- Restoring ----

TEST_F(IngameUILevelBaseModeTest, RestoreShowsSavedProgressOfEveryGoal) {
    const LevelDesign::PuzzleData puzzle =
        PuzzleMaker().Score(600).Gem("GemRed", 4).Gem("GemBlue", 5).Stars(2, 7).LadyBug("LadyBug", 3);
    // Records are kept per goal flag in the puzzle's order, which makes index 1 of the gems
    // GemBlue and index 0 GemRed.
    GameplayManager::RequirementsMap records = GameplayManager::BuildRequirements(puzzle);
    records.at(LevelMode::Score).at(0).Progress = 250;
    records.at(LevelMode::CollectGem).at(1).Progress = 2; // GemBlue
    records.at(LevelMode::CollectStar).at(0).Progress = 3;
    // More than the target of 3: the widget must hold the count at 3/3 and turn to the finished
    // colour.
    records.at(LevelMode::LadyBug).at(0).Progress = 9;
    // A record no widget stands for is skipped.
    records[LevelMode::CollectGem].push_back({"GemPurple", 1, 3});

    panel->UpdateRequirements(GameMode::Mode9X9LevelBase, LevelDesign::LevelData{5, 40, 1}, puzzle, records);
    EXPECT_EQ(panel->txtLevel->GetText(), "LEVEL: 5");
    // The score widget goes on showing its target of 600; the saved 250 does not appear in it.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Score 600", "LadyBug 3/3", "GemRed 0/4", "GemBlue 2/5",
                                                 "Star 3/7"}));
    EXPECT_EQ(Collect(1).txtAmount->GetColor(), CollectRequirements::Done);
}

TEST_F(IngameUILevelBaseModeTest, RestoreFromTheTrackerUsesItsSavedGoals) {
    const LevelDesign::PuzzleData puzzle = PuzzleMaker().Stars(1, 7);
    auto saved = std::make_shared<GameplayManager::RequirementsMap>(GameplayManager::BuildRequirements(puzzle));
    saved->at(LevelMode::CollectStar).at(0).Progress = 3;
    goals->SetLevelRequirements(GameMode::Mode9X9LevelBase, LevelDesign::LevelData{8, 40, 1},
                                std::make_shared<LevelDesign::PuzzleData>(puzzle), saved, nullptr);
    // Without arguments the panel takes the level, the puzzle and the progress from the tracker,
    // so the tracker has to be filled first.
    panel->UpdateRequirements();
    EXPECT_EQ(panel->txtLevel->GetText(), "LEVEL: 8");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Star 3/7"}));
    // The restored value comes with the icon's punch, which settles back to full size.
    engine::GameObject& icon = Collect(0).img->GetGameObject();
    // The largest scale over thirty frames is kept, so the test does not depend on the frame in
    // which the punch peaks.
    float widest = 1;
    for (int frame = 0; frame < 30; ++frame) {
        driver.Step();
        widest = std::max(widest, icon.GetTransform().LocalScale().x);
    }
    EXPECT_GT(widest, 1.1f);
    driver.StepSeconds(0.2);
    // The comparison is exact: the punch must end at full size and leave no remainder that later
    // punches could add to.
    EXPECT_EQ(icon.GetTransform().LocalScale().x, 1.0f);
}

// ---- Flying goal pieces ----

TEST_F(IngameUILevelBaseModeTest, GoalCellsFlyToTheirWidgetAndCountOnArrival) {
    Start(PuzzleMaker().RemoveBlocks({3}).Gem("GemBlue", 2).Gem("GemRed", 2).Bombs(5, 1).Stars(0, 4));
    struct Case {
        BlockID Broken;
        std::vector<std::string> After;
    };
    // The strip is started once and the cases build on each other, so every expected list contains
    // the counts of the cases before it and their order matters.
    const Case cases[] = {
        {BlockID::BlockCollect, {"BlockCollect 1/3", "GemBlue 0/2", "GemRed 0/2", "TimeBomb 0/1", "Star 0/4"}},
        // A red gem passes the blue widget by; every Ruby variant is red.
        {BlockID::RubyR, {"BlockCollect 1/3", "GemBlue 0/2", "GemRed 1/2", "TimeBomb 0/1", "Star 0/4"}},
        {BlockID::Ruby, {"BlockCollect 1/3", "GemBlue 0/2", "GemRed 2/2", "TimeBomb 0/1", "Star 0/4"}},
        {BlockID::TimeBomb, {"BlockCollect 1/3", "GemBlue 0/2", "GemRed 2/2", "TimeBomb 1/1", "Star 0/4"}},
        {BlockID::Star, {"BlockCollect 1/3", "GemBlue 0/2", "GemRed 2/2", "TimeBomb 1/1", "Star 1/4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Broken));
        const std::vector<std::string> before = Shown();
        Break(c.Broken);
        EXPECT_EQ(Flying(), 1);
        // At 0.3 s the piece is still on its way and the strip must be unchanged; by 0.7 s it has
        // landed, gone back to its pool and been counted.
        driver.StepSeconds(0.3);
        EXPECT_EQ(Shown(), before) << "counted before landing";
        driver.StepSeconds(0.4);
        EXPECT_EQ(Flying(), 0);
        EXPECT_EQ(Shown(), c.After);
    }
}

TEST_F(IngameUILevelBaseModeTest, PiecesFlyFromTheClearedCellToTheWidgetIcon) {
    Start(PuzzleMaker().Stars(0, 4));
    // The icon's place is read before the break, as the target the piece is measured against
    // later.
    const engine::Vector3 icon = Collect(0).IconPosition();
    Break(BlockID::Star, {300, 700, 5});
    const PoolManager::Pool* pool = pools->FindPool("FlyingBlock");
    ASSERT_NE(pool, nullptr);
    PoolItem* piece = nullptr;
    // The pool also holds idle pieces, so the one in use is picked out; a single cell was broken,
    // so there is just one.
    for (const auto& element : pool->elements)
        if (element && element->IsOnUsed()) piece = element.Get();
    ASSERT_NE(piece, nullptr);
    const engine::Vector3 start = piece->GetTransform().Position();
    EXPECT_FLOAT_EQ(start.x, 300);
    EXPECT_FLOAT_EQ(start.y, 700);
    // Late in the flight the piece must be within 25 units of the icon on both axes, which shows
    // that it heads for the icon and not merely away from the cell.
    driver.StepSeconds(0.45);
    const engine::Vector3 near = piece->GetTransform().Position();
    EXPECT_NEAR(near.x, icon.x, 25);
    EXPECT_NEAR(near.y, icon.y, 25);
}

TEST_F(IngameUILevelBaseModeTest, CellsWithoutAWidgetSendNoPiece) {
    Start(PuzzleMaker().Gem("GemRed", 3).RemoveBlocks({2}));
    // Three reasons for sending nothing: Block, Empty and Hive count for no goal, Star and
    // TimeBomb have no widget in this puzzle, and Diamond and Pearl are gems but not red ones.
    for (BlockID id : {BlockID::Block, BlockID::Empty, BlockID::Hive, BlockID::Diamond, BlockID::Pearl, BlockID::Star,
                       BlockID::TimeBomb}) {
        SCOPED_TRACE(static_cast<int>(id));
        Break(id);
        EXPECT_EQ(Flying(), 0);
    }
    // Other events and payloads are ignored.
    BlockData data;
    data.BlockID = BlockID::BlockCollect;
    // First a valid payload under another event name, then the right event with a string where the
    // cell data belongs.
    panel->OnEvent("ON_BEGIN_PLACING_BLOCK", data);
    panel->OnEvent("ON_BLOCK_BREAK", std::string("BlockCollect"));
    EXPECT_EQ(Flying(), 0);
    // A whole second passes before the strip is compared, so that a count arriving late would show
    // up too.
    driver.StepSeconds(1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"BlockCollect 0/2", "GemRed 0/3"}));
}

TEST_F(IngameUILevelBaseModeTest, CountStopsAtTheTargetInGreenAndNeverShowsBelowZero) {
    Start(PuzzleMaker().RemoveBlocks({5}));
    CollectRequirements& widget = Collect(0);
    // UpdateValue sets the count itself and does not add to it. From 4, the first landing gives 5
    // and the second would give 6, which is held at the target.
    widget.UpdateValue(4);
    EXPECT_EQ(widget.txtAmount->GetText(), "4/5");
    EXPECT_EQ(widget.txtAmount->GetColor(), CollectRequirements::Running);
    Break(BlockID::BlockCollect);
    Break(BlockID::BlockCollect);
    EXPECT_EQ(Flying(), 2);
    driver.StepSeconds(0.7);
    EXPECT_EQ(widget.txtAmount->GetText(), "5/5");
    EXPECT_EQ(widget.CurrentValue, 5);
    EXPECT_EQ(widget.txtAmount->GetColor(), CollectRequirements::Done);
    widget.UpdateValue(-3);
    EXPECT_EQ(widget.txtAmount->GetText(), "0/5");
}

TEST_F(IngameUILevelBaseModeTest, WithoutFlyingPiecesTheCountStillRises) {
    Start(PuzzleMaker().Stars(0, 3));
    // With the pool gone no piece can be spawned, so the count has to rise within the break
    // itself; no frame is stepped before the check.
    pools->poolsHandler.erase("FlyingBlock");
    Break(BlockID::Star);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Star 1/3"}));
}

TEST_F(IngameUILevelBaseModeTest, BrokenCellsCountForTheirGoalFlags) {
    struct Case {
        BlockID Id;
        LevelMode Modes;
    };
    // The flag depends on the kind of cell alone. Gems of different colours all give CollectGem,
    // and matching the colour is left to the widgets.
    const Case cases[] = {
        {BlockID::BlockCollect, LevelMode::RemoveBlock}, {BlockID::TimeBomb, LevelMode::TimeBomb},
        {BlockID::Star, LevelMode::CollectStar},         {BlockID::Sapphire, LevelMode::CollectGem},
        {BlockID::RubyC, LevelMode::CollectGem},         {BlockID::Pearl, LevelMode::CollectGem},
        {BlockID::Block, LevelMode::None},               {BlockID::Hive, LevelMode::None},
        {BlockID::Empty, LevelMode::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IngameUILevelBaseMode::GetLevelModesOfBlockId(c.Id), c.Modes) << static_cast<int>(c.Id);
}

// ---- Lady bugs and bees ----

TEST_F(IngameUILevelBaseModeTest, CaughtLadyBugShowsTheTrackersProgressWhenItLands) {
    Start(PuzzleMaker().LadyBug("LadyBug", 3).LadyBug("LadyBugRed", 2));
    // The record is set by hand because the panel does not count lady bugs itself: the strip ends
    // at the record's 2, not at one more than it showed before.
    Record(LevelMode::LadyBug, 0).Progress = 1;
    panel->UpdateLadyBug("LadyBug", {200, 500, 0});
    EXPECT_EQ(Flying(), 1);
    // The tracker's count moves on while the bug is in the air; the landing shows the count then.
    Record(LevelMode::LadyBug, 0).Progress = 2;
    driver.StepSeconds(0.3);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"LadyBug 0/3", "LadyBugRed 0/2"}));
    driver.StepSeconds(0.4);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"LadyBug 2/3", "LadyBugRed 0/2"}));

    // A kind without a widget flies nowhere.
    panel->UpdateLadyBug("LadyBugBlue", {200, 500, 0});
    EXPECT_EQ(Flying(), 0);
}

TEST_F(IngameUILevelBaseModeTest, BeeFliesFromItsHiveAndCallsBackOnArrival) {
    Start(PuzzleMaker().Bees(1, 4));
    Record(LevelMode::CollectBee).Progress = 1;
    int calledBack = 0;
    // The callback refers to a local of the test, so the flight has to end before the test
    // returns; the steps below see to that.
    panel->UpdateBee("hive_1", {540, 600, 0}, GameplayManager::CollectBeeRequirementID, [&] { ++calledBack; });
    driver.StepSeconds(0.5);
    EXPECT_EQ(calledBack, 0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Bee 0/4"}));
    // A bee takes longer than the other pieces: still flying at 0.5 s, landed by 1.2 s, with the
    // callback run once and the strip showing the tracker's count.
    driver.StepSeconds(0.7);
    EXPECT_EQ(calledBack, 1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Bee 1/4"}));
}

TEST_F(IngameUILevelBaseModeTest, BeeWithoutAFlightStillCallsBack) {
    struct Case {
        const char* Name;
        LevelDesign::PuzzleData Puzzle;
        std::string Hive;
        bool BeePool;
        std::vector<std::string> After;
    };
    // The record says 2 wherever there is a bee goal. It shows at once when only the flight is
    // impossible, whereas the "no hive" case leaves the strip at 0/4.
    const Case cases[] = {
        {"no bee pool: shown at once", PuzzleMaker().Bees(1, 4), "hive_1", false, {"Bee 2/4"}},
        {"no hive", PuzzleMaker().Bees(1, 4), "", true, {"Bee 0/4"}},
        {"no bee widget", PuzzleMaker().Stars(0, 2), "hive_1", true, {"Star 0/2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Start(c.Puzzle);
        // The stars puzzle has no bee record to change, so its presence is checked first.
        if (goals->RequirementsProgress()->count(LevelMode::CollectBee)) Record(LevelMode::CollectBee).Progress = 2;
        if (!c.BeePool) pools->poolsHandler.erase("Bee");
        int calledBack = 0;
        panel->UpdateBee(c.Hive, {540, 600, 0}, GameplayManager::CollectBeeRequirementID, [&] { ++calledBack; });
        // No frame is stepped, so the callback has to come within the call. The tracker relies on
        // it to complete a level, and a missing flight must not hold that up.
        EXPECT_EQ(calledBack, 1);
        EXPECT_EQ(Shown(), c.After);
    }
}

TEST_F(IngameUILevelBaseModeTest, StripRebuiltMidFlightStillCallsBack) {
    Start(PuzzleMaker().Bees(1, 4));
    int calledBack = 0;
    panel->UpdateBee("hive_1", {540, 600, 0}, GameplayManager::CollectBeeRequirementID, [&] { ++calledBack; });
    // The rebuild takes away the widget the bee is heading for. The callback must still come
    // exactly once, or the level would never complete, and the new star strip must stay untouched.
    Start(PuzzleMaker().Stars(0, 3));
    driver.StepSeconds(1.5);
    EXPECT_EQ(calledBack, 1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Star 0/3"}));
}

} // namespace
} // namespace goalpanel_tests
