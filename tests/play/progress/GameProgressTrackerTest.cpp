/*
 * Checks when a running game is saved, when its record is dropped and what a later launch gets
 * back. The tests raise the game's own events, move time with StepSeconds and then look at the
 * record. Stored asks the player data directly, while the tracker's GetGameProgress can also turn
 * a record down or take one over from the preferences. Where a test calls Relaunch first, what it
 * reads has been through the file. A run has to be started before a save, because that is when the
 * tracker gets a record to fill.
 */
#include "HeldCells.h"
#include "ProgressFixture.h"

#include "play/levels/LevelDesign.h"
#include "play/progress/ProgressDataJson.h"

#include <nlohmann/json.hpp>

namespace progress_tests {
namespace {

using LevelDesign::LevelMode;

// Adds a journey run whose single score goal a test can move by hand, and a placement reported
// through the same event the tracker listens to.
class GameProgressTrackerTest : public ProgressFixture {
protected:
    // A journey run on the player's current level, its goals built from the level's puzzle.
    void StartJourneyRun() {
        const auto& design = LevelDesign::LevelDesign::Instance();
        const auto level = design.GetLevelData(TilvaroUserData::Instance().SecuredData.JourneyLevel);
        ASSERT_TRUE(level);
        auto puzzle = design.GetPuzzleData(level->PuzzleId);
        ASSERT_TRUE(puzzle);
        // One score goal, whatever the shipped puzzle asks, so the test can move it.
        puzzle->Mode = LevelMode::Score;
        // Starts from an empty score configuration, so nothing of a shipped one remains beside the
        // goal of 500.
        puzzle->ScoreModeConfig.emplace();
        puzzle->ScoreModeConfig->Score = 500;
        // The goals go in before the started event, so whatever answers that event finds them in
        // place.
        goals->SetLevelRequirements(GameMode::Mode9X9LevelBase, level, puzzle, std::nullopt);
        StartRun(GameMode::Mode9X9LevelBase);
    }
    // Refers to the live goal, so writing to it moves the run itself. Using at() makes a missing
    // goal throw where [] would create one.
    GameplayManager::Requirements& ScoreGoal() { return goals->RequirementsProgress()->at(LevelMode::Score).at(0); }

    void Place(int row, int column, const char* tag = "Block1") {
        // The block is in place before the event goes out, as the listeners may read the board.
        Cell(row, column).PlaceBlock(BlockID::Block, true, tag);
        GamePlayUI::OnShapePlacedEvent.Invoke();
    }
};

TEST_F(GameProgressTrackerTest, APlacementIsSavedOneSecondLater) {
    StartRun(GameMode::Mode9x9Normal);
    Place(0, 0, "Block4");
    // Set after the placement and still expected in the record, so the save takes the run's state
    // when it is written and not when it was scheduled.
    levels->baseData.totalPoints = 120;

    driver.StepSeconds(0.9);
    EXPECT_EQ(Stored(GameMode::Mode9x9Normal), nullptr);
    // The two steps add up to 1.1 seconds, just past the one-second delay that 0.9 had not
    // reached.
    driver.StepSeconds(0.2);

    auto stored = Stored(GameMode::Mode9x9Normal);
    ASSERT_NE(stored, nullptr);
    // The first 16 characters are exactly the text of cell (0, 0).
    EXPECT_EQ(stored->gridData.at(0).substr(0, 16), "Block-Block4-0-0");
    EXPECT_EQ(stored->levelupSystemData.totalPoints, 120);
}

TEST_F(GameProgressTrackerTest, NothingIsScheduledWhenTheLevelIsCompletedOrSavingIsOff) {
    struct Case {
        const char* Name;
        bool SaveProgress;
        bool Completed;
    };
    // Each case has one reason not to save: the first has saving on but the level completed, the
    // second has saving off and the goal still open.
    for (const Case c : {Case{"level completed", true, true}, Case{"saving off", false, false}}) {
        // A copy is changed and then made current, which leaves the settings object in use until
        // now as it was.
        auto settings = std::make_shared<GamePlaySettings>(*GamePlaySettings::Current());
        settings->mode_9X9.saveProgress = c.SaveProgress;
        GamePlaySettings::SetCurrent(settings);
        StartJourneyRun();
        if (c.Completed) {
            // Reaches the goal of 500 exactly; UpdateScore then lets the goal tracker notice it.
            ScoreGoal().Progress = 500;
            goals->UpdateScore(500, 0);
            ASSERT_TRUE(goals->LevelCompleted()) << c.Name;
        }
        Place(1, 1);
        tracker->SaveProgressExplicitly();
        // Three seconds outlast both the one-second wait after a placement and the two-second wait
        // after an explicit request.
        driver.StepSeconds(3);
        EXPECT_EQ(Stored(GameMode::Mode9X9LevelBase), nullptr) << c.Name;
        // Gives the next case new objects. The settings are not reset by this, but each case sets
        // its own.
        Relaunch();
    }
}

TEST_F(GameProgressTrackerTest, AnEndOfRunDeletesTheRecordAlsoWithSavingOff) {
    StartRun(GameMode::Mode9x9Normal);
    // Writes at once, without a step of the clock, and has to happen while saving is still on so
    // that there is a record to delete.
    tracker->SaveProgress();
    ASSERT_NE(Stored(GameMode::Mode9x9Normal), nullptr);
    auto settings = std::make_shared<GamePlaySettings>(*GamePlaySettings::Current());
    settings->mode_9X9.saveProgress = false;
    GamePlaySettings::SetCurrent(settings);

    GamePlayUI::OnGameOverEvent.Invoke(GameMode::Mode9x9Normal);

    EXPECT_EQ(tracker->currentProgressData, nullptr);
    // Reading again after a relaunch shows that the record is gone from the file and not only from
    // memory.
    Relaunch();
    EXPECT_EQ(Stored(GameMode::Mode9x9Normal), nullptr);
}

TEST_F(GameProgressTrackerTest, AnExplicitSaveRunsTwoSecondsAfterTheLastRequest) {
    StartRun(GameMode::Mode9x9Normal);
    tracker->SaveProgressExplicitly();
    driver.StepSeconds(1.5);
    tracker->SaveProgressExplicitly();
    // This is 3.4 seconds after the first request and 1.9 after the second. A save still due from
    // the first would have run at 2.0, so finding none shows that the second request restarted the
    // wait.
    driver.StepSeconds(1.9);
    EXPECT_EQ(Stored(GameMode::Mode9x9Normal), nullptr);
    driver.StepSeconds(0.2);
    EXPECT_NE(Stored(GameMode::Mode9x9Normal), nullptr);
}

TEST_F(GameProgressTrackerTest, ASaveScheduledBeforeAClearFindsNoRecord) {
    StartRun(GameMode::Mode9x9Normal);
    Place(0, 0);
    tracker->ClearProgressData();
    // Runs past the moment the placement's save was due. With the record cleared it has nothing to
    // write, so the dropped run does not come back.
    driver.StepSeconds(1.5);
    EXPECT_EQ(Stored(GameMode::Mode9x9Normal), nullptr);
}

// Any save of the player record (a booster's stock, a purchase) writes the
// run as it stands, so the file never pairs an old board with newer goals.
TEST_F(GameProgressTrackerTest, EverySaveOfThePlayerRecordWritesTheRunAsItStands) {
    StartJourneyRun();
    Place(0, 0);
    // Lets the timed save run, so an older record exists that the later save has to replace.
    driver.StepSeconds(1.1);
    ASSERT_NE(Stored(GameMode::Mode9X9LevelBase), nullptr);

    // A booster clears the cell and the run moves on; the booster saves the record for its stock.
    Cell(0, 0).PlaceBlock(BlockID::Empty, true);
    // The cells are changed without a placed event, so no timed save is waiting and only the Save
    // call below can have written the new state.
    Cell(5, 5).PlaceBlock(BlockID::Block, true, "Block7");
    levels->baseData.totalPoints = 340;
    ScoreGoal().Progress = 340;
    TilvaroUserData::Instance().Save();
    const auto expectedRows = BoardProgress::GetGridData(*board);

    Relaunch();
    auto stored = tracker->GetGameProgress(GameMode::Mode9X9LevelBase);
    ASSERT_NE(stored, nullptr);
    // Both sides were written from the same live board before any restore, so never-filled cells
    // match without HeldCells.
    EXPECT_EQ(stored->gridData, expectedRows);
    EXPECT_EQ(stored->levelupSystemData.totalPoints, 340);
    EXPECT_EQ(stored->requirementsProgress->at(LevelMode::Score).at(0).Progress, 340);

    // Resumed, and a booster used before the first placement: the record still
    // holds the resumed run's object, and the save writes the run as it stands.
    goals->SetLevelRequirements(GameMode::Mode9X9LevelBase, std::nullopt, stored->puzzleData,
                                stored->requirementsProgress, stored->scoreModeMultiplierSpawner);
    // The board is filled from the record before the run starts, as when a player resumes.
    BoardProgress::UpdateBoard(*board, stored.get());
    StartRun(GameMode::Mode9X9LevelBase);
    // The stored rows still have Block7 here. If Save wrote them back unchanged, the block would
    // return after the relaunch.
    Cell(5, 5).PlaceBlock(BlockID::Empty, true);
    TilvaroUserData::Instance().Save();
    const auto afterBooster = BoardProgress::GetGridData(*board);

    Relaunch();
    auto resumed = tracker->GetGameProgress(GameMode::Mode9X9LevelBase);
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ(resumed->gridData, afterBooster);
}

TEST_F(GameProgressTrackerTest, AKilledRunResumesWithTheSameBoardScoreAndGoals) {
    StartJourneyRun();
    Cell(2, 2).PlaceBlock(BlockID::BlockCollect, 3, true);
    Cell(2, 2).UpdateCurrentHp(1);
    Place(4, 0, "Block2");
    levels->baseData.totalPoints = 75;
    levels->baseData.bestCombo = 2;
    ScoreGoal().Progress = 75;
    driver.StepSeconds(1.1);
    const auto rows = BoardProgress::GetGridData(*board);
    // Copies the goals themselves, since the pointer would lead to an object that Relaunch
    // destroys or replaces.
    const auto goalsBefore = *goals->RequirementsProgress();

    Relaunch();
    auto record = tracker->GetGameProgress(GameMode::Mode9X9LevelBase);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->CanRestoreGoals());
    // The goals are restored before the board, because UpdateBoard hands hives and multiplier
    // values to the goal tracker. No level is passed: puzzle and progress both come from the
    // record.
    goals->SetLevelRequirements(GameMode::Mode9X9LevelBase, std::nullopt, record->puzzleData,
                                record->requirementsProgress, record->scoreModeMultiplierSpawner);
    levels->LoadLevelupSystemData(record->levelupSystemData);
    BoardProgress::UpdateBoard(*board, record.get());

    // Cells that were never filled come back as emptied ones, so the saved rows are put in that
    // form before comparing.
    EXPECT_EQ(BoardProgress::GetGridData(*board), HeldCells(rows));
    EXPECT_EQ(Cell(2, 2).Hp(), 1);
    EXPECT_EQ(levels->baseData.totalPoints, 75);
    EXPECT_EQ(levels->baseData.bestCombo, 2);
    EXPECT_EQ(*goals->RequirementsProgress(), goalsBefore);
}

TEST_F(GameProgressTrackerTest, AJourneyRecordOfAnotherOrMissingLevelStartsTheLevelFresh) {
    StartJourneyRun();
    tracker->SaveProgress();
    auto stored = Stored(GameMode::Mode9X9LevelBase);
    ASSERT_NE(stored, nullptr);
    struct Case {
        const char* Name;
        std::function<void(ProgressData&)> Change;
        bool Resumes;
    };
    // A journey record resumes only if it has goals and its puzzle is the one the current level
    // uses. Each refused case breaks one of these and leaves the rest as saved.
    const std::vector<Case> cases = {
        {"current level", [](ProgressData&) {}, true},
        {"puzzle no longer the level's", [](ProgressData& r) { r.puzzleData->Id = -7; }, false},
        {"no puzzle (an earlier version's record)", [](ProgressData& r) { r.puzzleData.reset(); }, false},
        {"no goals", [](ProgressData& r) { r.requirementsProgress->clear(); }, false},
    };
    for (const Case& c : cases) {
        // A deep copy is needed because the changes reach through pointers into the puzzle and the
        // goals; a shared puzzle would carry the Id of -7 into the cases after it.
        auto record = std::make_shared<ProgressData>(stored->DeepCopy());
        c.Change(*record);
        TilvaroUserData::Instance().SaveGameplayProgress(GameMode::Mode9X9LevelBase, record);
        EXPECT_EQ(tracker->GetGameProgress(GameMode::Mode9X9LevelBase) != nullptr, c.Resumes) << c.Name;
    }
}

TEST_F(GameProgressTrackerTest, AnEarlierVersionsPreferenceRecordIsTakenOverOnce) {
    const std::string key = GameProgressTracker::LegacyKey(GameMode::Mode9x9Normal);
    EXPECT_EQ(key, "gameProgress_Mode9x9Normal");
    // The old form names gems and goals by text and has no puzzle, which is why puzzleData is
    // expected to be null further down.
    nlohmann::json legacy = {{"gridData", {"Block-Block3-0-0,Star-Star-0-0"}},
                             {"currentShapesInfo", {{{"isAdvanceShape", true}, {"id", "L3"}, {"shapeRotation", 90.0}}}},
                             {"score", 40},
                             {"totalLinesCompleted", 6},
                             {"rescueDone", true},
                             {"totalShapesPlaced", 11},
                             {"levelupSystemData", {{"currentLvl", 3}, {"totalPoints", 900}, {"gems", {{"Ruby", 2}}}}},
                             {"requirementsProgress", {{"Score", {{{"ID", "Score"}, {"Progress", 9}, {"Goal", 50}}}}}}};
    engine::Preferences::Instance().SetString(key, legacy.dump());

    auto record = tracker->GetGameProgress(GameMode::Mode9x9Normal);

    ASSERT_NE(record, nullptr);
    // Removing the key is what makes the takeover happen once; left in place, the old record could
    // later replace a newer one.
    EXPECT_FALSE(engine::Preferences::Instance().HasKey(key));
    EXPECT_EQ(record->gridData, std::vector<std::string>{"Block-Block3-0-0,Star-Star-0-0"});
    EXPECT_EQ(record->currentShapesInfo, std::vector<ShapeInfo>{ShapeInfo(true, "L3", 90)});
    EXPECT_EQ(record->score, 40);
    EXPECT_EQ(record->totalLinesCompleted, 6);
    EXPECT_TRUE(record->rescueDone);
    EXPECT_EQ(record->totalShapesPlaced, 11);
    EXPECT_EQ(record->levelupSystemData.currentLvl, 3);
    EXPECT_EQ(record->levelupSystemData.totalPoints, 900);
    EXPECT_EQ(record->levelupSystemData.gems.at(BlockID::Ruby), 2);
    EXPECT_EQ(record->requirementsProgress->at(LevelMode::Score).at(0).Progress, 9);
    EXPECT_EQ(record->puzzleData, nullptr);

    Relaunch();
    // Stored does not look at the preferences, so finding the score here shows that the record now
    // lives in the player data.
    auto again = Stored(GameMode::Mode9x9Normal);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->score, 40);
}

TEST_F(GameProgressTrackerTest, AnUnreadablePreferenceRecordIsLoggedAndKeptEveryTime) {
    const std::string key = GameProgressTracker::LegacyKey(GameMode::Mode9x9Normal);
    StartRun(GameMode::Mode9x9Normal);
    Place(3, 3, "Block6");
    // A good record is saved first, so the test can tell whether an unreadable preference hides
    // it.
    tracker->SaveProgress();
    // Malformed, or nested 100,000 deep: refused before parsing either way.
    for (int start = 0; start < 2; ++start) {
        engine::Preferences::Instance().SetString(
            key, start == 0 ? std::string("{not json") : "{\"gridData\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
        // A new capture on each pass, so the expected count of one belongs to a single load.
        engine::LogCapture log;
        auto record = tracker->GetGameProgress(GameMode::Mode9x9Normal);
        EXPECT_EQ(log.Count("Load Progress Error: "), 1u);
        // Unlike a record that was taken over, an unreadable one keeps its key, so the next load
        // meets it again and logs it again.
        EXPECT_TRUE(engine::Preferences::Instance().HasKey(key));
        ASSERT_NE(record, nullptr);
        // The load falls back to the saved run, whose row 3 has the block placed above.
        EXPECT_NE(record->gridData.at(3).find("Block-Block6-0-0"), std::string::npos);
    }
}

TEST_F(GameProgressTrackerTest, TheRecordFormReadsBackWholeAndReadsLooseInput) {
    StartJourneyRun();
    ScoreGoal().Progress = 20;
    goals->ScoreModeMultiplierSpawner()->IsActive = true;
    // Gives the spawner values that differ from an untouched one, so losing them on the way would
    // show.
    goals->ScoreModeMultiplierSpawner()->SpawnedValues = {{304, 2}};
    goals->ScoreModeMultiplierSpawner()->MovesRemainingToSpawn = 4;
    Place(1, 2);
    const nlohmann::json written = ProgressDataJson::Write(*tracker->GetCurrentProgressData());

    auto read = ProgressDataJson::Read(written);
    ASSERT_NE(read, nullptr);
    // Writing the read record again and comparing the two JSON values covers all written fields at
    // once, including those not checked by name below.
    EXPECT_EQ(ProgressDataJson::Write(*read), written);
    ASSERT_TRUE(read->puzzleData);
    EXPECT_EQ(read->puzzleData->Id, goals->CurrentPuzzleData()->Id);
    EXPECT_EQ(read->scoreModeMultiplierSpawner->SpawnedValues, (std::map<int, int>{{304, 2}}));

    // Wrong types are converted where that is possible: the number 1 becomes the row "1" and the
    // flag true. Text in place of a score falls back to 0, and goals that are absent give an empty
    // map, not a null pointer.
    auto loose = ProgressDataJson::Read({{"score", "many"}, {"gridData", {1, "Star-Star-0-0"}}, {"rescueDone", 1}});
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->score, 0);
    EXPECT_EQ(loose->gridData, (std::vector<std::string>{"1", "Star-Star-0-0"}));
    EXPECT_TRUE(loose->rescueDone);
    EXPECT_TRUE(loose->requirementsProgress->empty());
    // Only the outermost type is strict: an array in place of an object is no record at all.
    EXPECT_EQ(ProgressDataJson::Read(nlohmann::json::array()), nullptr);
}

} // namespace
} // namespace progress_tests
