/*
 * Runs the goal tracker, the HUD facade and the goal panel together through the installed hooks,
 * rather than calling the panel directly. A test adds a HUD that points at the panel, starts a run
 * on both tracker and HUD, raises goal events on the tracker and reads the resulting strip. The
 * hooks are shared state outside the fixture, so they are installed in the constructor and reset
 * in the destructor. Running without a HUD and switching to a classic mode are covered as well.
 */
#include "GoalPanelFixture.h"

#include "play/creatures/Hive.h"
#include "play/creatures/LadyBug.h"
#include "screens/goalpanel/GoalPanelSeams.h"
#include "screens/hud/IngameUI.h"

#include <memory>

namespace goalpanel_tests {
namespace {

// The goal tracker reaching the panel through the installed hooks and the HUD facade.
class GoalPanelSeamsTest : public GoalPanelFixture {
protected:
    GoalPanelSeamsTest() {
        // Install comes first so that the silent win hooks assigned below have the last word.
        GoalPanelSeams::Install();
        // The win bookkeeping's outside calls, kept quiet.
        GoalHooks::ClearProgressData = [](GameMode) {};
        GoalHooks::ShowWinPopup = [](bool) {};
        GoalHooks::PlayWinSound = [] {};
        GoalHooks::ShowMessage = [](const std::string&) {};
    }
    ~GoalPanelSeamsTest() override { GoalPanelSeams::Reset(); }

    IngameUI& AddHud() {
        IngameUI& hud = canvasObject->CreateChild("IngameUI").AddComponent<IngameUI>();
        // The facade reaches the panel through this pointer, so it is set before the HUD sees its
        // first frame.
        hud.uiLevelBaseMode = panel;
        driver.Step();
        return hud;
    }
    // A journey run through the facade, as the run controller starts one.
    void StartThroughHud(IngameUI& hud, const LevelDesign::PuzzleData& puzzle) {
        const LevelDesign::LevelData level{12, puzzle.Id, 1};
        // The tracker gets the goals before the HUD shows them, so the progress records already
        // exist when the panel builds its strip.
        goals->SetLevelRequirements(GameMode::Mode9X9LevelBase, level, puzzle, std::nullopt);
        hud.ShowUI(GameMode::Mode9X9LevelBase, level, puzzle, nullptr);
    }
    Hive& SpawnHive(const std::string& id) {
        Hive* hive = pools->Spawn<Hive>("Hive");
        // EXPECT is used because a fatal assertion cannot stand in a function that returns a
        // value.
        EXPECT_NE(hive, nullptr);
        hive->GetTransform().SetPosition({540, 500, 0});
        hive->Init(id, [](Hive*) {});
        return *hive;
    }
};

TEST_F(GoalPanelSeamsTest, ReleasedBeeCompletesTheLevelWhenItReachesThePanel) {
    IngameUI& hud = AddHud();
    StartThroughHud(hud, PuzzleMaker().Bees(1, 1));
    ASSERT_TRUE(panel->GetGameObject().ActiveSelf());
    // The tracker counts the bee at once, but the level is completed only on arrival: the bee is
    // still in the air at 0.5 s and has landed by 1.2 s.
    goals->OnCreateBeeFromHive(&SpawnHive("hive_1"));
    EXPECT_EQ(Record(LevelMode::CollectBee).Progress, 1);
    driver.StepSeconds(0.5);
    EXPECT_FALSE(goals->LevelCompleted()) << "completed before the bee arrived";
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Bee 0/1"}));
    driver.StepSeconds(0.7);
    EXPECT_TRUE(goals->LevelCompleted());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Bee 1/1"}));
}

TEST_F(GoalPanelSeamsTest, WithoutAHudTheBeeGoalStillCompletes) {
    goals->SetLevelRequirements(GameMode::Mode9X9LevelBase, LevelDesign::LevelData{12, 40, 1},
                                PuzzleMaker().Bees(1, 1).Row, std::nullopt);
    // No frame is stepped before the check: without a panel to fly to, completion must come within
    // this very call.
    goals->OnCreateBeeFromHive(&SpawnHive("hive_1"));
    EXPECT_TRUE(goals->LevelCompleted());
    // Asking for the HUD made none.
    EXPECT_TRUE(SceneObjects::FindLive<IngameUI>().empty());
    // With no HUD in the scene these calls must simply return, and the search after them shows
    // that none created a HUD as a side effect.
    GoalHooks::CallUpdateLadyBug("LadyBug", {0, 0, 0});
    GoalHooks::CallUpdateRequirements();
    GoalHooks::CallShowSmallPointScoreEffect(5, 0, 0);
    EXPECT_TRUE(SceneObjects::FindLive<IngameUI>().empty());
}

TEST_F(GoalPanelSeamsTest, CaughtLadyBugFliesToItsWidget) {
    IngameUI& hud = AddHud();
    StartThroughHud(hud, PuzzleMaker().LadyBug("LadyBug", 2).Stars(0, 3));
    auto* bug = pools->Spawn<LadyBug>("LadyBug");
    ASSERT_NE(bug, nullptr);
    bug->Init("LadyBug", [](LadyBug*) {});
    bug->GetTransform().SetPosition({300, 600, 0});
    goals->OnLadyBugCleared(bug);
    // One piece is in the air right after the catch, and 0.7 s is enough for it to land; the star
    // goal beside it must not move.
    EXPECT_EQ(Flying(), 1);
    driver.StepSeconds(0.7);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"LadyBug 1/2", "Star 0/3"}));
}

TEST_F(GoalPanelSeamsTest, RestoredRunRebuildsTheStripFromTheSavedGoals) {
    IngameUI& hud = AddHud();
    // This run only gives the strip something to replace: its score goal must be gone after the
    // restore.
    StartThroughHud(hud, PuzzleMaker().Score(100));
    const LevelDesign::PuzzleData saved = PuzzleMaker().Stars(2, 7).RemoveBlocks({4});
    // The records are built from the saved puzzle itself, so each one matches a goal of that
    // puzzle; only the progress is then changed by hand.
    auto records = std::make_shared<GameplayManager::RequirementsMap>(GameplayManager::BuildRequirements(saved));
    records->at(LevelMode::CollectStar).at(0).Progress = 3;
    records->at(LevelMode::RemoveBlock).at(0).Progress = 1;
    // Only the tracker is called here. The title and the strip follow through the hooks, before
    // any frame is stepped.
    goals->SetLevelRequirements(GameMode::Mode9X9LevelBase, LevelDesign::LevelData{9, 40, 1},
                                std::make_shared<LevelDesign::PuzzleData>(saved), records, nullptr);
    EXPECT_EQ(panel->txtLevel->GetText(), "LEVEL: 9");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"BlockCollect 1/4", "Star 3/7"}));
    EXPECT_FALSE(panel->pnlScore->ActiveSelf());
}

TEST_F(GoalPanelSeamsTest, ClassicRunsLeaveThePanelAlone) {
    IngameUI& hud = AddHud();
    // The journey run comes first so that a lady bug widget exists. The update after the switch to
    // classic mode would otherwise have no target anyway and prove nothing.
    StartThroughHud(hud, PuzzleMaker().LadyBug("LadyBug", 2));
    hud.ShowUI(GameMode::Mode9x9Normal, std::nullopt, std::nullopt, nullptr);
    GoalHooks::CallUpdateLadyBug("LadyBug", {300, 600, 0});
    EXPECT_EQ(Flying(), 0);
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
}

} // namespace
} // namespace goalpanel_tests
