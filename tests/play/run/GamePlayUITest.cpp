/*
 * Drives whole runs of the play scene, from start through dead ends, revives and restarts to game
 * over and resume, and checks what each one leaves behind. A test replaces the hooks it watches,
 * calls Start to load the scene, acts on the run and steps the manual clock until the delayed
 * effect is due. Results are read from the scene objects, from the journal in Calls and from the
 * saved progress in TilvaroUserData. Saved progress outlives Kill, so tests that loop over cases
 * have to end or overwrite a run that the next Start must not resume. Timed checks usually sit
 * just before and just after a delay, so changing a delay in the run means moving both.
 */
#include "RunFixture.h"

#include "play/run/InGameMessage.h"
#include "play/run/ScoreManager.h"

#include <algorithm>

namespace run_tests {
namespace {

using LevelDesign::LevelMode;

// Adds nothing to RunFixture and only gives the suite its name. GoogleTest builds a new fixture
// for each test, so Calls starts empty and AdReady starts false every time.
class GamePlayUITest : public RunFixture {};

TEST_F(GamePlayUITest, StartRunsItsStepsInOrder) {
    // Starts as true, the failing value, so a ShowUI hook that is never called cannot pass for one
    // called before the board exists.
    bool boardBuiltAtShowUI = true;
    // The hooks are set before Start because loading the scene already starts the run.
    // ClassicStart is missing here since the fixture's constructor journals it.
    RunScreens::ShowUI = [&](GameMode, const auto&, const auto&, const auto&) {
        Calls.push_back("ShowUI");
        boardBuiltAtShowUI = !One<GamePlay>()->allRows.empty();
    };
    // No board size can be -1, so the value shows whether the start event was heard at all.
    int filledAtStart = -1;
    GamePlayUI::OnGameStartedEvent.Add([&](GameMode mode) {
        Calls.push_back("Started " + std::to_string(static_cast<int>(mode)));
        filledAtStart = One<GamePlay>()->BoardSize();
    });
    RunServices::AudioAdOnGameStarted = [this](GameMode) { Calls.push_back("AudioAd"); };
    RunServices::ResumeBannerAd = [this] { Calls.push_back("Banner"); };
    RunServices::HighlightMisplay = [this] { Calls.push_back("Misplay"); };

    Start(GameMode::Mode9x9Normal);

    // The whole journal is compared, so an extra, repeated or swapped step fails as well as a
    // missing one. The 1 in "Started 1" is the number of Mode9x9Normal.
    EXPECT_EQ(Calls, (std::vector<std::string>{"ShowUI", "Started 1", "ClassicStart", "AudioAd", "Banner", "Misplay"}));
    EXPECT_FALSE(boardBuiltAtShowUI) << "the HUD is set up before the board is built";
    EXPECT_EQ(filledAtStart, 9) << "the start event comes after the board is built";
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(board->currentGameMode, GameMode::Mode9x9Normal);
    EXPECT_EQ(run->CurrentLevel(), 0);
    ASSERT_TRUE(run->CurrentLevelData().has_value());
    EXPECT_EQ(run->CurrentLevelData()->Level, 1) << "classic plays level 0, read as the first row";
}

TEST_F(GamePlayUITest, EachModePlaysItsLevel) {
    struct Case {
        GameMode mode;
        // The expected row is set apart from the stored level because classic has no stored level
        // of its own and reads row 1.
        int expectedLevel;
        std::string startCall;
    };
    const std::vector<Case> cases{
        {GameMode::Mode9x9Normal, 1, "ClassicStart"},
        {GameMode::Mode9X9LevelBase, 7, "JourneyStart 7 7"},
        {GameMode::DailyPuzzle, 12, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Calls.clear();
        // Written again on each pass, and before Start: Kill drops both data instances, and the
        // run picks its level while the scene loads.
        TilvaroUserData::Instance().SecuredData.JourneyLevel = 7;
        DailyPuzzleDataManager::Instance().Data->RandomLevel = 12;
        Start(c.mode);
        ASSERT_NE(run, nullptr);
        ASSERT_TRUE(run->CurrentLevelData().has_value());
        EXPECT_EQ(run->CurrentLevelData()->Level, c.expectedLevel);
        EXPECT_EQ(run->currentGameMode, c.mode);
        EXPECT_EQ(goals->CurrentGameMode(), c.mode);
        EXPECT_EQ(goals->CurrentPuzzleId(), run->CurrentLevelData()->PuzzleId);
        // The daily mode reports no start. Searching for "Start" inside the entries rules out both
        // ClassicStart and JourneyStart with any numbers behind it.
        if (c.startCall.empty())
            EXPECT_TRUE(std::none_of(Calls.begin(), Calls.end(), [](const std::string& s) { return s.find("Start") != std::string::npos; }));
        else
            EXPECT_EQ(Count(c.startCall), 1) << testing::PrintToString(Calls);
        Kill();
    }
}

TEST_F(GamePlayUITest, BoardSizeMappings) {
    Start(GameMode::Mode9x9Normal);
    // Works on a copy, because Current() hands out the shared settings that later tests read too.
    GameModeSettings mode = GamePlaySettings::Current()->mode_9X9;
    run->currentModeSettings = &mode;
    // Indexes 0 to 3 have a side of their own. Anything else, such as 4, 7 or -1, falls back to 9,
    // so a bad index still gives a playable board.
    const std::vector<std::pair<int, int>> sides{{0, 6}, {1, 8}, {2, 9}, {3, 12}, {4, 9}, {7, 9}, {-1, 9}};
    for (auto [index, side] : sides) {
        mode.boardSize = index;
        EXPECT_EQ(run->GetBoardSize(), side) << "board size index " << index;
    }
    // Same fallback for the sub-grid: 0 gives 3, 1 gives 4, and both 2 and 5 give 9.
    const std::vector<std::pair<int, int>> grids{{0, 3}, {1, 4}, {2, 9}, {5, 9}};
    for (auto [index, side] : grids) {
        mode.subGridSize = index;
        EXPECT_EQ(run->GetSubGridSize(), side) << "sub-grid index " << index;
    }
    // The copy dies at the end of this test, before the fixture unloads the scene, so the run must
    // not keep pointing at it.
    run->currentModeSettings = &GamePlaySettings::Current()->mode_9X9;
}

// ---------------------------------------------------------------- fresh puzzle board

TEST_F(GamePlayUITest, FreshPuzzleBoardPutsHivesAndGoalCellsOnTheBoard) {
    Start(GameMode::Mode9X9LevelBase);
    LevelDesign::PuzzleData puzzle;
    puzzle.Id = 900;
    // The modes are bit flags joined into one value. Each flag set here gets its own config below,
    // since the configs are optional and start out absent.
    puzzle.Mode = LevelMode::CollectBee | LevelMode::RemoveBlock | LevelMode::TimeBomb;
    puzzle.CollectBeeModeConfig.emplace();
    puzzle.CollectBeeModeConfig->HiveAmount = 2;
    puzzle.CollectBeeModeConfig->BeeRequired = 3;
    puzzle.RemoveBlockModeConfig.emplace();
    // The first number is the hit points and the second the count, so {3, 2} asks for two cells of
    // 3 hit points.
    puzzle.RemoveBlockModeConfig->Blocks = std::vector<LevelDesign::BlockConfig>{{3, 2}};
    puzzle.TimeBombModeConfig.emplace();
    // Same order as for the blocks: one bomb that starts at 8.
    puzzle.TimeBombModeConfig->TimeBombs = std::vector<LevelDesign::TimeBombConfig>{{8, 1}};

    // Start has already built the board of the journey level, so it is cleared before the puzzle
    // made here is loaded in its place.
    run->ResetGame();
    run->LoadGameplay(run->CurrentLevelData(), puzzle);

    int hives = 0, collect = 0, bombs = 0;
    for (const BlockList& row : board->allRows)
        for (const Block* cell : row) {
            if (cell->GetBlockID() == BlockID::Hive) ++hives;
            // maxHp and the current hit points must both be set from the config, so a fresh cell
            // starts at full strength.
            if (cell->GetBlockID() == BlockID::BlockCollect) {
                ++collect;
                EXPECT_EQ(cell->maxHp, 3);
                EXPECT_EQ(cell->Hp(), 3);
            }
            if (cell->GetBlockID() == BlockID::TimeBomb) {
                ++bombs;
                EXPECT_EQ(cell->maxHp, 8);
            }
        }
    // Two hives of four cells each cover 8 cells. The goals manager must know the same cells
    // grouped by hive, which the last checks confirm.
    EXPECT_EQ(hives, 8);
    EXPECT_EQ(collect, 2);
    EXPECT_EQ(bombs, 1);
    ASSERT_EQ(goals->Hives().size(), 2u);
    for (const auto& [id, cells] : goals->Hives()) EXPECT_EQ(cells.size(), 4u) << "hive " << id;
}

// ---------------------------------------------------------------- rescue path

TEST_F(GamePlayUITest, RescuePathShowsTheReasonThenOffersOrEnds) {
    // An offer needs all three conditions at once: an ad ready, the revive unused and rescue
    // allowed by the mode. After the first row, each row breaks exactly one of them.
    struct Case {
        const char* name;
        bool adReady;
        bool rescueDone;
        bool allowRescue;
        bool offered;
    };
    const std::vector<Case> cases{
        {"ad ready", true, false, true, true},
        {"no ad", false, false, true, false},
        {"revive used", true, true, true, false},
        {"rescue off", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The journal runs on through Start and Kill, so without this the counts below would
        // include earlier cases.
        Calls.clear();
        Start(GameMode::Mode9x9Normal);
        // Can be set after Start because the fixture's hook reads AdReady at the moment the run
        // asks.
        AdReady = c.adReady;
        run->rescueDone = c.rescueDone;
        // allowRescueGame is changed on a copy for the same reason as in BoardSizeMappings: the
        // shared settings must stay as they are.
        GameModeSettings mode = GamePlaySettings::Current()->mode_9X9;
        mode.allowRescueGame = c.allowRescue;
        run->currentModeSettings = &mode;

        run->TryRescueGame(GameOverReason::GRID_FILLED);
        EXPECT_TRUE(run->isOnRescue);
        EXPECT_EQ(Count("ClassicEnd 0"), 1) << "the run's end is reported before any choice";
        // 1.4 s lies just short of the 1.5 s for which the reason is shown, and the next 0.2 s
        // brings the clock to 1.6 s, just past it.
        driver.StepSeconds(1.4);
        EXPECT_EQ(Count("RescueOffer 0"), 0) << "the reason shows for 1.5 s first";
        EXPECT_FALSE(RunScreens::GameOverPanelShown());
        driver.StepSeconds(0.2);
        EXPECT_EQ(Count("RescueOffer 0"), c.offered ? 1 : 0);
        EXPECT_EQ(RunScreens::GameOverPanelShown(), !c.offered);
        // While an offer is up the run stays on the rescue path and waits for an answer. Without
        // an offer the path ends as the panel appears.
        EXPECT_EQ(run->isOnRescue, c.offered);
        // Points the run back at the shared settings before this pass's copy goes out of scope.
        run->currentModeSettings = &GamePlaySettings::Current()->mode_9X9;
        Kill();
    }
}

TEST_F(GamePlayUITest, RescuePathStartsOnceAndNotWhileTheGameOverPanelIsUp) {
    Start(GameMode::Mode9x9Normal);
    run->TryRescueGame(GameOverReason::GRID_FILLED);
    // A second dead end while the first is still being shown is ignored: the first reason stays
    // and the end of the run is not reported again.
    run->TryRescueGame(GameOverReason::BOMB_EXPLODED);
    EXPECT_EQ(run->currentGameOverReason, GameOverReason::GRID_FILLED);
    // AdReady is still false here, so the path ends at the game-over panel instead of an offer.
    driver.StepSeconds(2);
    ASSERT_TRUE(RunScreens::GameOverPanelShown());
    // With the panel up the run is already over. ClassicEnd must still be counted once after three
    // calls.
    run->TryRescueGame(GameOverReason::GRID_FILLED);
    EXPECT_FALSE(run->isOnRescue);
    EXPECT_EQ(Count("ClassicEnd 0"), 1) << testing::PrintToString(Calls);
}

TEST_F(GamePlayUITest, WonLevelStartsNoRescuePath) {
    for (GameMode mode : {GameMode::Mode9X9LevelBase, GameMode::DailyPuzzle}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Calls.clear();
        Start(mode);
        // Completes the goals without playing. From here on a full board or an exploding bomb must
        // not turn the win into a loss.
        goals->CompleteLevel();
        ASSERT_TRUE(goals->LevelCompleted());
        for (GameOverReason reason : {GameOverReason::GRID_FILLED, GameOverReason::BOMB_EXPLODED}) {
            run->TryRescueGame(reason);
            EXPECT_FALSE(run->isOnRescue);
        }
        // Two seconds is longer than the 1.5 s display of a reason, so a rescue path begun by
        // mistake would have brought up the panel by now.
        driver.StepSeconds(2);
        EXPECT_FALSE(RunScreens::GameOverPanelShown());
        EXPECT_EQ(Count("JourneyLose 1"), 0);
        Kill();
    }
}

TEST_F(GamePlayUITest, DeadEndInThePlayedRunEntersTheRescuePath) {
    Start(GameMode::Mode9x9Normal);
    // One free cell is left, which has no room for I2, so the fit test finds a dead end by itself.
    // The other tests call TryRescueGame directly.
    FillAllBut({{0, 0}});
    OfferOne("I2");
    tray->CheckAllShapesCanbePlaced();
    driver.Step();
    EXPECT_TRUE(run->isOnRescue);
    // Set only after the rescue path has begun, and the offer still comes: ad readiness is not
    // decided at the moment of the dead end.
    AdReady = true;
    driver.StepSeconds(1.6);
    EXPECT_EQ(Count("RescueOffer 0"), 1);
}

TEST_F(GamePlayUITest, ReviveClearsLinesAndSavesTwoSecondsLater) {
    Start(GameMode::Mode9x9Normal);
    // An empty list keeps no cell free, so all 81 cells are filled and any drop in FilledCount
    // comes from the revive.
    FillAllBut({});
    AdReady = true;
    run->TryRescueGame(GameOverReason::GRID_FILLED);
    driver.StepSeconds(1.6);
    ASSERT_EQ(Count("RescueOffer 0"), 1);

    run->OnRescueSuccessful();
    EXPECT_FALSE(run->isOnRescue);
    EXPECT_TRUE(run->rescueDone);
    // At 1.5 s the lines are gone but nothing is saved yet. The further 0.6 s makes 2.1 s, just
    // past the two-second delay.
    driver.StepSeconds(1.5);
    EXPECT_LT(FilledCount(), 81) << "the revive clears lines";
    EXPECT_EQ(TilvaroUserData::Instance().GetGameplayProgress(GameMode::Mode9x9Normal), nullptr);
    driver.StepSeconds(0.6);
    auto saved = TilvaroUserData::Instance().GetGameplayProgress(GameMode::Mode9x9Normal);
    ASSERT_NE(saved, nullptr);
    // The spent revive has to be in the record, or killing and resuming the run would give a
    // second one.
    EXPECT_TRUE(saved->rescueDone);

    // The one revive is spent: the next dead end goes to the game-over panel.
    run->TryRescueGame(GameOverReason::GRID_FILLED);
    driver.StepSeconds(1.6);
    // AdReady is still true, so it is the spent revive that keeps the count at 1, not a missing
    // ad.
    EXPECT_EQ(Count("RescueOffer 0"), 1);
    EXPECT_TRUE(RunScreens::GameOverPanelShown());
}

// After a revive the full fit test runs once the revive's clearing is over, so a
// board that has no room by then still ends instead of waiting for a move.
TEST_F(GamePlayUITest, ReviveEndsTheRunWhenNothingFitsOnceItsClearingIsOver) {
    // All times count from the revive. A true gameOver needs the dead end to begin at least 1.5 s
    // before checkAt: by 0.7 s in the first case, where the check is at 2.2 s, and by 1.7 s in the
    // last, where it is at 3.2 s.
    struct Case {
        GameOverReason reason;
        double refillAt; // < 0: the board keeps the room the revive made
        double checkAt;
        bool gameOver;
    };
    // A dead end shows its reason for 1.5 s before the panel comes up.
    const Case cases[] = {
        {GameOverReason::GRID_FILLED, 0.4, 2.2, true},
        {GameOverReason::GRID_FILLED, -1, 3.2, false},
        // A bomb revive clears its lines 0.5 s in: no verdict on the full board before that.
        {GameOverReason::BOMB_EXPLODED, -1, 3.2, false},
        {GameOverReason::BOMB_EXPLODED, 1.2, 3.2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.reason)) + " refilled at " + std::to_string(c.refillAt));
        Start(GameMode::Mode9x9Normal);
        // The shape is dealt while the board is still empty, because OfferOne runs the clock for
        // more than a second and the full board should not be standing during that time.
        OfferOne("I2");
        FillAllBut({});
        AdReady = true;
        run->TryRescueGame(c.reason);
        driver.StepSeconds(1.6);
        // Looks at the last entry rather than a count, since Calls is not cleared between these
        // cases and still holds earlier offers.
        ASSERT_EQ(Calls.back(), "RescueOffer " + std::to_string(static_cast<int>(c.reason)));
        run->OnRescueSuccessful();
        // StepSeconds moves on from the current time, so the time already used is taken off the
        // next step: refilled at 0.4 and checked at 2.2 leaves 1.8 s.
        double at = 0;
        if (c.refillAt >= 0) {
            driver.StepSeconds(c.refillAt);
            at = c.refillAt;
            // Takes back the room the revive made, down to one cell that cannot hold I2, so the
            // later fit test has to find a dead end.
            FillAllBut({{0, 0}});
        }
        driver.StepSeconds(c.checkAt - at);
        EXPECT_EQ(RunScreens::GameOverPanelShown(), c.gameOver);
        // A hidden panel alone is not enough: a rescue path still showing its reason would bring
        // the panel up later.
        if (!c.gameOver) {
            EXPECT_FALSE(run->isOnRescue);
        }
        // Ends the run so the next case starts on an empty board instead of resuming this one.
        run->OnGameOver();
        Kill();
    }
}

TEST_F(GamePlayUITest, RefusedReviveShowsThePanelAndSaves) {
    Start(GameMode::Mode9x9Normal);
    AdReady = true;
    run->TryRescueGame(GameOverReason::GRID_FILLED);
    driver.StepSeconds(1.6);
    // Refusing needs no further clock time: the revive is marked as used and the panel is up
    // before the next step.
    run->OnRescueCancelled();
    EXPECT_TRUE(run->rescueDone);
    EXPECT_FALSE(run->isOnRescue);
    EXPECT_TRUE(RunScreens::GameOverPanelShown());
    // The save comes with a delay here too, and 2.1 s covers it. The record keeps the refusal, so
    // a resumed run has no revive left.
    driver.StepSeconds(2.1);
    auto saved = TilvaroUserData::Instance().GetGameplayProgress(GameMode::Mode9x9Normal);
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->rescueDone);
}

TEST_F(GamePlayUITest, NoReviveScreenCountsAsRefused) {
    Start(GameMode::Mode9x9Normal);
    // With no screen there is nobody to answer the offer, so the run must settle it itself or it
    // would stay on the rescue path. The ad is ready, which makes the missing screen the only
    // obstacle.
    RunScreens::ShowRescueOffer = nullptr;
    AdReady = true;
    run->TryRescueGame(GameOverReason::GRID_FILLED);
    driver.StepSeconds(1.6);
    EXPECT_FALSE(run->isOnRescue);
    EXPECT_TRUE(run->rescueDone);
    EXPECT_TRUE(RunScreens::GameOverPanelShown());
}

// ---------------------------------------------------------------- end, restart

TEST_F(GamePlayUITest, GameOverClearsTheSavedRunAndBooksTheLoss) {
    Start(GameMode::Mode9x9Normal);
    // Calling the placement handler is enough to trigger a save, which has happened by 1.1 s. The
    // assertion then makes sure there is a record for OnGameOver to clear.
    run->OnShapePlaced();
    driver.StepSeconds(1.1);
    ASSERT_NE(TilvaroUserData::Instance().GetGameplayProgress(GameMode::Mode9x9Normal), nullptr);
    int overEvents = 0;
    GamePlayUI::OnGameOverEvent.Add([&](GameMode) { ++overEvents; });
    // A run without points records 0, so -1 is what tells a missing call apart from a score of 0.
    int recorded = -1;
    RunServices::RecordScore = [&](int points) { recorded = points; };
    // The play count is compared with its earlier value, so the test does not depend on what the
    // tracking data held before.
    const int playedBefore = TilvaroUserData::Instance().TrackingData.GetPlaytimes(GameMode::Mode9x9Normal);

    run->OnGameOver();

    EXPECT_EQ(TilvaroUserData::Instance().GetGameplayProgress(GameMode::Mode9x9Normal), nullptr);
    EXPECT_EQ(overEvents, 1);
    EXPECT_EQ(recorded, levels->baseData.TotalPoints());
    EXPECT_EQ(Count("GameOverScreen 1"), 1);
    EXPECT_EQ(TilvaroUserData::Instance().TrackingData.GetPlaytimes(GameMode::Mode9x9Normal), playedBefore + 1);
}

TEST_F(GamePlayUITest, RestartReportsUnlessThePanelIsUpAndStartsAfresh) {
    Start(GameMode::Mode9x9Normal);
    // This and the next three lines give the run a score, a spent revive, completed lines and a
    // filled cell, so each reset checked below has something to undo.
    levels->IncreaseDirectedPoints(40);
    run->rescueDone = true;
    run->totalLinesCompleted = 3;
    Cell(4, 4).PlaceBlock(BlockID::Block, true, "Block1");

    run->RestartGame();
    // The report carries 40 although the score is 0 afterwards, so the points are read before the
    // reset.
    EXPECT_EQ(Count("ClassicRestart 40"), 1) << testing::PrintToString(Calls);
    EXPECT_FALSE(run->rescueDone);
    EXPECT_EQ(run->totalLinesCompleted, 0);
    EXPECT_EQ(FilledCount(), 0);
    EXPECT_EQ(levels->baseData.TotalPoints(), 0);
    // One start comes from Start and one from the restart, which counts as a new run.
    EXPECT_EQ(Count("ClassicStart"), 2);

    RunScreens::CallShowPnlGameOver(true);
    run->RestartGame();
    // The first restart set the score to 0, so a report from this one would read "ClassicRestart
    // 0".
    EXPECT_EQ(Count("ClassicRestart 0"), 0) << "a restart from the game-over panel reports nothing";
}

TEST_F(GamePlayUITest, PauseAndResumeRaiseThePauseEvent) {
    Start(GameMode::Mode9X9LevelBase);
    std::vector<std::pair<GameMode, bool>> heard;
    GamePlayUI::OnGamePausedEvent.Add([&](GameMode mode, bool paused) { heard.emplace_back(mode, paused); });
    run->PauseGame();
    run->ResumeGame();
    // Both the mode and the order are compared, and a second event for the same pause or resume
    // would fail too.
    EXPECT_EQ(heard, (std::vector<std::pair<GameMode, bool>>{{GameMode::Mode9X9LevelBase, true},
                                                              {GameMode::Mode9X9LevelBase, false}}));
}

// ---------------------------------------------------------------- resume

TEST_F(GamePlayUITest, RunKilledAfterAPlacementResumesWithTheSameBoardScoreAndGoals) {
    for (GameMode mode : {GameMode::Mode9x9Normal, GameMode::Mode9X9LevelBase}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Start(mode);
        OfferOne("O2");
        DropSlot0On(3, 3);
        driver.Step();
        ASSERT_FALSE(Cell(3, 3).IsAvailable()) << "the drag placed the shape";
        // The save follows the placement with a delay, so the run is killed only after 1.2 s.
        // Killed earlier, there might be no record to resume.
        driver.StepSeconds(1.2);
        // Everything to compare is copied out now, the goal map included, because Kill destroys
        // the scene objects that hold it.
        const std::vector<std::string> grid = Grid();
        const int points = levels->baseData.TotalPoints();
        const int placed = tray->GetTotalShapesPlaced();
        const auto goalMap = *goals->RequirementsProgress();
        // Guards the comparison below: with no points, a fresh run would match a resumed one.
        ASSERT_GT(points, 0);

        Kill();
        Start(mode);
        EXPECT_EQ(Grid(), grid);
        EXPECT_EQ(levels->baseData.TotalPoints(), points);
        EXPECT_EQ(tray->GetTotalShapesPlaced(), placed);
        EXPECT_EQ(*goals->RequirementsProgress(), goalMap);
        // Clears the saved run so the record does not stay behind for a later start in this mode.
        run->OnGameOver();
        Kill();
    }
}

TEST_F(GamePlayUITest, UnusableJourneyRecordLeaksNothingIntoTheFreshRun) {
    // The first record has neither goals nor a puzzle. The second has both, but its puzzle 42 is
    // not the one the level plays.
    struct Case {
        const char* name;
        bool goals;
        int puzzleId;
    };
    // Level 1 plays puzzle 1.
    const std::vector<Case> cases{{"no goals or puzzle", false, 0}, {"puzzle of another level", true, 42}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = std::make_shared<ProgressData>();
        // Each value differs from what a fresh run has, so a single field taken over from the
        // rejected record shows up in the checks below.
        record->rescueDone = true;
        record->totalLinesCompleted = 9;
        record->totalShapesPlaced = 14;
        record->levelupSystemData.totalPoints = 777;
        // One string for each of the nine rows, so FilledCount would not be 0 if the saved board
        // were restored.
        record->gridData = std::vector<std::string>(9, "Block-Block1-0-0,Block-Block1-0-0");
        if (c.goals) {
            (*record->requirementsProgress)[LevelMode::Score] = {{"Score", 100, 450}};
            record->puzzleData = std::make_shared<LevelDesign::PuzzleData>();
            record->puzzleData->Id = c.puzzleId;
            record->puzzleData->Mode = LevelMode::Score;
        }
        // Stored before Start, since the run looks for a record to resume while the scene loads.
        TilvaroUserData::Instance().SaveGameplayProgress(GameMode::Mode9X9LevelBase, record);

        Start(GameMode::Mode9X9LevelBase);
        EXPECT_FALSE(run->rescueDone);
        EXPECT_EQ(run->totalLinesCompleted, 0);
        EXPECT_EQ(run->progressData, nullptr);
        EXPECT_EQ(tray->GetTotalShapesPlaced(), 0);
        EXPECT_EQ(levels->baseData.TotalPoints(), 0);
        EXPECT_EQ(FilledCount(), 0);
        // The puzzle comes from the level, not from the record, which would give 42 in the second
        // case.
        EXPECT_EQ(goals->CurrentPuzzleId(), 1);
        Kill();
    }
}

TEST_F(GamePlayUITest, DailyRunNeverResumes) {
    auto record = std::make_shared<ProgressData>();
    record->rescueDone = true;
    record->totalLinesCompleted = 4;
    record->gridData = std::vector<std::string>(9, "Block-Block1-0-0");
    TilvaroUserData::Instance().SaveGameplayProgress(GameMode::DailyPuzzle, record);
    Start(GameMode::DailyPuzzle);
    EXPECT_EQ(run->progressData, nullptr);
    EXPECT_FALSE(run->rescueDone);
    EXPECT_EQ(run->totalLinesCompleted, 0);
    // The daily puzzle may put blocks of its own in column 0, and some may look like the saved
    // ones. Only a full column of nine matches would mean that the record was restored, so fewer
    // than nine passes.
    int savedLook = 0;
    for (int r = 0; r < 9; ++r) savedLook += Cell(r, 0).GetBlockID() == BlockID::Block && Cell(r, 0).BlockSpriteTag == "Block1";
    EXPECT_LT(savedLook, 9) << "the saved column came back";
}

// ---------------------------------------------------------------- banner and counter

TEST_F(GamePlayUITest, BannerScalesInHoldsAndLeavesItsBackdropOff) {
    Start(GameMode::Mode9x9Normal);
    InGameMessage* banner = One<InGameMessage>();
    ASSERT_NE(banner, nullptr);
    banner->ShowMessage("No more space!");
    engine::GameObject& view = *banner->messageView.Get();
    EXPECT_TRUE(banner->background.Get()->ActiveSelf());
    // The banner has grown to full size by 0.3 s. The checks then fall at 1.3 s, where it still
    // holds, and at 1.6 s, where it has shrunk to nothing.
    driver.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(view.GetTransform().LocalScale().x, 1.0f);
    driver.StepSeconds(1.0);
    EXPECT_TRUE(banner->background.Get()->ActiveSelf()) << "it holds for 1 s";
    driver.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(view.GetTransform().LocalScale().x, 0.0f);
    EXPECT_FALSE(banner->background.Get()->ActiveSelf());
    // The message object stays active and is hidden by its zero scale. Only the backdrop is
    // switched off.
    EXPECT_TRUE(view.ActiveSelf());
}

TEST(InGameMessageTest, ReasonTags) {
    EXPECT_STREQ(InGameMessage::RescueReasonTag(GameOverReason::GRID_FILLED), "txtGameOver_gridfull");
    EXPECT_STREQ(InGameMessage::RescueReasonTag(GameOverReason::TIME_OVER), "txtGameOver_timeover");
    EXPECT_STREQ(InGameMessage::RescueReasonTag(GameOverReason::BOMB_EXPLODED), "txtGameOver_bombexplode");
    // A reason outside the known ones gets the text for a full grid, so the function always has a
    // tag to return.
    EXPECT_STREQ(InGameMessage::RescueReasonTag(static_cast<GameOverReason>(9)), "txtGameOver_gridfull");
}

TEST(ScoreManagerTest, ThousandsSeparators) {
    // The cases sit around the first separator, 999 and 1000, then need two of them. The minus
    // sign does not count as a digit, so -12345 becomes -12,345.
    const std::vector<std::pair<int, std::string>> cases{
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-12345, "-12,345"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(ScoreManager::FormatN0(value), text);
}

TEST_F(GamePlayUITest, RestoredScoreIsCarriedByTheSecondaryCounter) {
    auto record = std::make_shared<ProgressData>();
    // Only this score is set in the record, while the level system's points stay at their default,
    // so 1500 in the counter can come from nowhere else.
    record->score = 1500;
    TilvaroUserData::Instance().SaveGameplayProgress(GameMode::Mode9x9Normal, record);
    Start(GameMode::Mode9x9Normal);
    ScoreManager* counter = One<ScoreManager>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetScore(), 1500);
    run->ResetGame();
    EXPECT_EQ(counter->GetScore(), 0);
}

} // namespace
} // namespace run_tests
