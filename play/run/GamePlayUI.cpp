/*
 * Runs a game of the play scene from its start to game over or restart. StartGamePlay finds the
 * scene's parts, picks level and puzzle for the mode and decides whether a saved record is
 * resumed; LoadGameplay then fills counters, board, tray and goals before the start is announced.
 * progressData steers this path: set means resume, null means a fresh run. During play, tray and
 * board report through the hooks that OnEnable installs. A stuck or lost run goes through
 * TryRescueGame and RescueRoutine to a revive or the game-over panel, and OnGameOver and
 * RestartGame clear the tracked record.
 */
#include "play/run/GamePlayUI.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/DataHelper.h"
#include "play/boosters/BreakBlockSkillHelper.h"
#include "play/boosters/UndoSnapshot.h"
#include "play/boosters/UndoSkillHelper.h"
#include "play/board/Block.h"
#include "play/board/BoardGenerator.h"
#include "play/board/BoardHooks.h"
#include "play/board/GamePlay.h"
#include "play/daily/DailyPuzzleDataManager.h"
#include "play/goals/GameplayManager.h"
#include "play/levels/GameplayUtils.h"
#include "play/levels/LevelDesign.h"
#include "play/levels/LevelUpNotifyPopup.h"
#include "play/levels/LevelupSystem.h"
#include "play/progress/BoardProgress.h"
#include "play/progress/GameProgressTracker.h"
#include "play/progress/ProgressData.h"
#include "play/run/InGameMessage.h"
#include "play/run/PuzzleBoardBuilder.h"
#include "play/run/RunScreens.h"
#include "play/run/RunServices.h"
#include "play/run/ScoreManager.h"
#include "play/shapes/BlockShapesController.h"
#include "play/shapes/GamePlaySettings.h"
#include "shell/audio/AudioController.h"
#include "shell/audio/UIFeedback.h"
#include "shell/input/InputManager.h"
#include "shell/ui/UIManager.h"

namespace {

// Answers null both for an empty handle and for an object IsLive refuses, so callers need one null
// test for either case.
template <class T>
T* Live(const engine::Weak<T>& handle) {
    T* object = handle.Get();
    return SceneObjects::IsLive(object) ? object : nullptr;
}

// Inactive objects are searched as well, since StartGamePlay may find the board switched off and
// activates it itself. The first live match wins; without a current runtime the answer is null.
template <class T>
T* FindInScene() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr) return nullptr;
    for (T* found : runtime->FindObjectsOfType<T>(engine::Inactive::Include))
        if (SceneObjects::IsLive(found)) return found;
    return nullptr;
}

GameplayManager* Goals() {
    GameplayManager* goals = GameplayManager::Instance();
    return SceneObjects::IsLive(goals) ? goals : nullptr;
}

bool IsPuzzleMode(GameMode mode) { return mode == GameMode::Mode9X9LevelBase || mode == GameMode::DailyPuzzle; }

} // namespace

void GamePlayUI::ResetEvents() {
    OnGameStartedEvent.Clear();
    OnShapePlacedEvent.Clear();
    OnGameOverEvent.Clear();
    OnGamePausedEvent.Clear();
}

void GamePlayUI::Awake() {
    Corvend::Singleton<GamePlayUI>::Awake();
    if (!gamePlaySettings) gamePlaySettings = GamePlaySettings::Current();
    FindSceneParts();
}

void GamePlayUI::Start() { StartGamePlay(); }

void GamePlayUI::OnEnable() {
    engine::Weak<GamePlayUI> self(this);
    // The controller enabled last owns the hooks, and OnDisable compares itself with this handle.
    // Otherwise an old controller, disabled after a new one was enabled, would wipe the hooks of
    // the new one.
    hookOwner = self;
    // The closures hold a weak handle instead of `this`, so a call after the controller is gone
    // finds null. The placement event still goes out then, and its listeners hear of the move.
    ShapeHooks::OnShapePlaced = [self] {
        if (GamePlayUI* run = self.Get())
            run->OnShapePlaced();
        else
            OnShapePlacedEvent.Invoke();
    };
    ShapeHooks::TryRescueGame = [self](GameOverReason reason) {
        if (GamePlayUI* run = self.Get()) run->TryRescueGame(reason);
    };
    BoardHooks::AddCompletedLines = [self](int lines) {
        if (GamePlayUI* run = self.Get()) run->totalLinesCompleted += lines;
    };
}

void GamePlayUI::OnDisable() {
    // A controller of a newer scene may have taken the hooks over already.
    if (hookOwner.Get() != this) return;
    hookOwner.Reset();
    ShapeHooks::OnShapePlaced = nullptr;
    ShapeHooks::TryRescueGame = nullptr;
    BoardHooks::AddCompletedLines = nullptr;
}

// Searches only for handles that are not live, so parts found earlier are kept and each start can
// call it again.
void GamePlayUI::FindSceneParts() {
    if (!Live(gamePlay)) gamePlay = FindInScene<GamePlay>();
    if (!Live(boardGenerator)) boardGenerator = FindInScene<BoardGenerator>();
    if (!Live(blockShapesController)) blockShapesController = FindInScene<BlockShapesController>();
    if (!Live(levelupSystem)) levelupSystem = FindInScene<LevelupSystem>();
    if (!Live(scoreManager)) scoreManager = FindInScene<ScoreManager>();
    if (!Live(inGameMessage)) inGameMessage = FindInScene<InGameMessage>();
}

// ---------------------------------------------------------------- start

void GamePlayUI::StartGamePlay() {
    FindSceneParts();
    GamePlay* board = Live(gamePlay);
    BoardGenerator* generator = Live(boardGenerator);
    BlockShapesController* tray = Live(blockShapesController);
    LevelupSystem* levels = Live(levelupSystem);
    // A run cannot do without these four, so the start ends here before a mode is chosen or an
    // event sent. The score counter and the message banner are optional and tested where they are
    // used.
    if (board == nullptr || generator == nullptr || tray == nullptr || levels == nullptr) {
        engine::Log::Error("[GamePlayUI] StartGamePlay: the scene lacks its board, shapes or run counters");
        return;
    }
    // A new run never undoes into the one before it.
    if (UndoSkillHelper* undo = FindInScene<UndoSkillHelper>()) undo->Reset();

    if (!gamePlaySettings) gamePlaySettings = GamePlaySettings::Current();
    currentGameMode = DataHelper::CurrentGameMode();
    // Points into the settings object, so gamePlaySettings has to keep it alive as long as the
    // pointer is used.
    currentModeSettings = &gamePlaySettings->mode_9X9;
    if (!board->GetGameObject().ActiveSelf()) board->GetGameObject().SetActive(true);
    board->currentModeSettings = currentModeSettings;
    board->boardGenerator = generator;
    board->blockShapesController = tray;
    tray->SetSettings(gamePlaySettings);

    LevelUpNotifyPopup* popup = nullptr;
    if (UIManager* ui = UIManager::Instance()) popup = ui->FindGroup<LevelUpNotifyPopup>();
    levelUpNotifyPopup = popup;
    // Switched off at each start and on again only in the default branch below, so the popup stays
    // off in journey and daily runs.
    if (popup != nullptr) popup->SetEnable(false);

    GameProgressTracker* tracker = GameProgressTracker::Instance();
    switch (currentGameMode) {
    case GameMode::Mode9X9LevelBase:
        progressData = tracker != nullptr ? tracker->GetGameProgress(currentGameMode) : nullptr;
        currentLevel = TilvaroUserData::Instance().SecuredData.JourneyLevel;
        break;
    case GameMode::DailyPuzzle: {
        // A daily run is not resumed, so the tracker is not asked for a record. Without daily data
        // the level falls back to 1.
        progressData = nullptr;
        const auto& daily = DailyPuzzleDataManager::Instance().Data;
        currentLevel = daily ? daily->RandomLevel : 1;
        break;
    }
    default:
        progressData = tracker != nullptr ? tracker->GetGameProgress(currentGameMode) : nullptr;
        if (popup != nullptr) popup->SetEnable(true);
        currentLevel = 0;
        break;
    }

    const LevelDesign::LevelDesign& design = LevelDesign::LevelDesign::Instance();
    currentLevelData = design.GetLevelData(currentLevel);
    // Without a level there is no puzzle either, and LoadGameplay then lays out no puzzle blocks
    // on a fresh board.
    currentPuzzleData = currentLevelData ? design.GetPuzzleData(currentLevelData->PuzzleId)
                                         : std::optional<LevelDesign::PuzzleData>{};
    // A record that cannot be taken up goes whole: none of its counters or shapes
    // may leak into the fresh run that replaces it.
    if (progressData && !CanResume(*progressData, currentLevelData)) {
        engine::Log::Info("[GamePlayUI] StartGamePlay: the saved run does not fit the level, it starts fresh");
        progressData = nullptr;
    }

    std::optional<Gameplay::ScoreModeMultiplierSpawnerConfig> multiplierConfig;
    if (currentGameMode == GameMode::Mode9X9LevelBase && currentPuzzleData &&
        currentPuzzleData->Has(LevelDesign::LevelMode::Score))
        multiplierConfig = design.GetScoreModeMultiplierConfig(currentLevel);

    levels->BuildPools();
    levels->SetupLevelDesign(currentGameMode, currentLevelData, currentPuzzleData);
    // This sets the level's own goals. For a resumed puzzle run LoadGameplay calls
    // SetLevelRequirements again with the record's goals, puzzle and multiplier state, so this
    // call has to come first or it would replace them.
    if (GameplayManager* goals = Goals())
        goals->SetLevelRequirements(currentGameMode, currentLevelData, currentPuzzleData, multiplierConfig);
    RunScreens::CallShowUI(currentGameMode, currentLevelData, currentPuzzleData, progressData);

    board->currentGameMode = currentGameMode;
    LoadGameplay(currentLevelData, currentPuzzleData);

    // Listeners find board, tray, goals and counters loaded. The fit test follows the event
    // because a resumed board may have no room for its shapes: the start is then announced before
    // the run can turn to rescue or game over.
    OnGameStartedEvent.Invoke(currentGameMode);
    tray->CheckAllShapesCanbePlaced();

    if (popup != nullptr) popup->Reset();
    if (BreakBlockSkillHelper* hammer = FindInScene<BreakBlockSkillHelper>()) hammer->LoadBreakButtons();

    if (currentGameMode == GameMode::Mode9X9LevelBase) {
        const GameplayManager* goals = Goals();
        // A missing level or puzzle is reported as 0. Without a goal tracker the difficulty is
        // worked out from the level data, with a null pointer for no level.
        RunServices::CallOnJourneyModeStart(currentLevelData ? currentLevelData->Level : 0,
                                            currentPuzzleData ? currentPuzzleData->Id : 0,
                                            goals != nullptr ? goals->CurrentDifficulty()
                                                             : GameplayUtils::GetDifficultyOfLevel(
                                                                   currentLevelData ? &*currentLevelData : nullptr));
    } else if (currentGameMode != GameMode::DailyPuzzle) {
        RunServices::CallOnClassicModeStart();
    }
    RunServices::CallAudioAdOnGameStarted(currentGameMode);
    RunServices::CallResumeBannerAd();
    RunServices::CallHighlightMisplay();
}

bool GamePlayUI::CanResume(const ProgressData& record, const std::optional<LevelDesign::LevelData>& levelData) const {
    // Daily runs are refused and modes without a puzzle accepted outright. For a journey,
    // CanRestoreGoals comes first because it proves that puzzleData is set before its Id is read.
    // A record with puzzle 12 is refused when the level now uses puzzle 15.
    if (currentGameMode == GameMode::DailyPuzzle) return false;
    if (!IsPuzzleMode(currentGameMode)) return true;
    if (!record.CanRestoreGoals()) return false;
    // A level that changed or went away since the save is played from its own puzzle.
    return levelData && record.puzzleData->Id == levelData->PuzzleId;
}

// ---------------------------------------------------------------- board

void GamePlayUI::LoadGameplay(const std::optional<LevelDesign::LevelData>& levelData,
                              const std::optional<LevelDesign::PuzzleData>& puzzleData) {
    GamePlay* board = Live(gamePlay);
    BoardGenerator* generator = Live(boardGenerator);
    BlockShapesController* tray = Live(blockShapesController);
    LevelupSystem* levels = Live(levelupSystem);
    if (board == nullptr || generator == nullptr || tray == nullptr || levels == nullptr) return;

    // Only a resumed run sets the line count and the revive flag here; before a restart ResetGame
    // has set them to 0 and false.
    if (progressData) {
        totalLinesCompleted = progressData->totalLinesCompleted;
        rescueDone = progressData->rescueDone;
        levels->LoadLevelupSystemData(progressData->levelupSystemData);
    } else {
        levels->LoadLevelupSystemData(std::nullopt);
    }

    generator->GenerateBoard(progressData.get());
    if (progressData) {
        const SavedShapeRow row = progressData->ShapeRow();
        // `row` ends with this block, so the tray may use the pointer only during the call. The
        // null in the other branch stands for no saved row.
        tray->PrepareShapeContainer(&row);
    } else {
        tray->PrepareShapeContainer(nullptr);
    }

    if (!IsPuzzleMode(currentGameMode)) {
        RestoreBoard();
        return;
    }
    // The goals go in before RestoreBoard, because the restore gives the markers the values of the
    // current multiplier state. In the other order they would show those of the level's fresh
    // goals.
    if (progressData && progressData->CanRestoreGoals()) {
        if (GameplayManager* goals = Goals())
            // The goals continue on the record's own objects, so later saves write their progress.
            goals->SetLevelRequirements(currentGameMode, levelData, progressData->puzzleData,
                                        progressData->requirementsProgress, progressData->scoreModeMultiplierSpawner);
        RestoreBoard();
        return;
    }
    progressData = nullptr;
    if (puzzleData) BuildFreshPuzzleBoard(levelData, *puzzleData);
    RestoreBoard();
}

void GamePlayUI::RestoreBoard() {
    GamePlay* board = Live(gamePlay);
    if (board == nullptr || !progressData) return;
    // The restore puts the hives and the markers back itself.
    BoardProgress::UpdateBoard(*board, progressData.get());
}

void GamePlayUI::BuildFreshPuzzleBoard(const std::optional<LevelDesign::LevelData>& levelData,
                                       const LevelDesign::PuzzleData& puzzle) {
    GamePlay* board = Live(gamePlay);
    if (board == nullptr) return;
    const int side = GetBoardSize();

    // Stays null when the puzzle names no initial shape, and the plan is then built without one.
    std::unique_ptr<LevelDesign::InitialShape> initialShape;
    if (!puzzle.InitialShapeConfig.InitialShapeId.empty())
        initialShape = LevelDesign::LevelDesign::Instance().GetInitialShape(
            puzzle.InitialShapeConfig.InitialShapeId,
            GameplayUtils::GetDifficultyOfLevel(levelData ? &*levelData : nullptr));
    const PuzzleBoardBuilder::Plan plan = PuzzleBoardBuilder::Build(side, puzzle, initialShape.get());

    // Cells are numbered row by row: with side 9, cell 25 gives 25 / 9 = 2 and 25 % 9 = 7. Where
    // GetBlock answers null, both loops skip the cell.
    auto cellAt = [&](int cell) { return board->GetBlock(cell / side, cell % side); };
    GameplayManager::HiveMap hives;
    for (const PuzzleBoardBuilder::Hive& hive : plan.Hives) {
        std::vector<Block*>& cells = hives[hive.Id];
        for (int cell : hive.Cells)
            if (Block* block = cellAt(cell)) {
                block->PlaceBlock(BlockID::Hive, true);
                cells.push_back(block);
            }
    }
    // Called once, after the hive cells are placed, so the goal tracker gets complete groups of
    // blocks.
    if (!hives.empty())
        if (GameplayManager* goals = Goals()) goals->CreateHives(hives);

    for (const PuzzleBoardBuilder::Placement& placement : plan.Placements) {
        Block* block = cellAt(placement.Cell);
        if (block == nullptr) continue;
        // Hit points above 0 are passed on, so Hp 2 places the block with 2; otherwise the
        // overload without them is used.
        if (placement.Hp > 0)
            block->PlaceBlock(placement.Id, placement.Hp, true, placement.SpriteTag);
        else
            block->PlaceBlock(placement.Id, true, placement.SpriteTag);
    }
}

// ---------------------------------------------------------------- rescue

void GamePlayUI::TryRescueGame(GameOverReason reason) {
    const GameplayManager* goals = Goals();
    // A completed level outranks the end of the run: if the last move met the goals and also left
    // no room, no rescue starts.
    if (IsPuzzleMode(currentGameMode) && goals != nullptr && goals->LevelCompleted()) return;
    // Reports that come while the banner or the offer is up are dropped, as are those after game
    // over. The flag therefore goes up before the routine starts. The reason is kept because the
    // revive action and the game-over screen need it later.
    if (isOnRescue || RunScreens::CallIsGameOver()) return;
    isOnRescue = true;
    currentGameOverReason = reason;
    StartRoutine(RescueRoutineName, RescueRoutine(reason));
    ReportRunEnd();
}

void GamePlayUI::ReportRunEnd() {
    if (currentGameMode == GameMode::Mode9X9LevelBase) {
        const GameplayManager* goals = Goals();
        RunServices::CallOnJourneyLevelLose(currentLevelData ? currentLevelData->Level : 0,
                                            currentPuzzleData ? currentPuzzleData->Id : 0,
                                            goals != nullptr ? goals->CurrentDifficulty() : 0);
    } else if (currentGameMode != GameMode::DailyPuzzle) {
        RunServices::CallOnClassicModeEnd(TotalPoints());
    }
}

engine::Routine GamePlayUI::RescueRoutine(GameOverReason reason) {
    if (InGameMessage* banner = Live(inGameMessage)) banner->ShowMessage(InGameMessage::GetRescueReason(reason));
    // CanRescueGame is asked after the wait, so it tells whether a unit is ready at the moment of
    // the offer, not when the run got stuck.
    co_await engine::WaitForSeconds(RescueReasonSeconds);
    if (CanRescueGame()) {
        const bool withAd = !RunServices::CallIsImmersiveAdsDisabled() && !RunServices::CallIsDisableAds();
        // True means the offer is open: isOnRescue stays set until OnRescueSuccessful or
        // OnRescueCancelled clears it. False means that no offer came up; it is handled as a
        // refusal, or the run would be left with no screen to go on from.
        if (RunScreens::CallShowRescueOffer(reason, withAd)) co_return;
        OnRescueCancelled();
        co_return;
    }
    // With no revive to offer, neither of those two methods will run, so the flag is cleared here.
    isOnRescue = false;
    RunScreens::CallShowPnlGameOver(true);
}

bool GamePlayUI::CanRescueGame() const {
    // rescueDone limits a run to one answered offer. It is part of the saved record and loaded
    // again by LoadGameplay, so resuming does not bring a second one.
    return !rescueDone && GetCurrentModeSettings().allowRescueGame && RunServices::CallIsAnyUnitReady();
}

void GamePlayUI::OnRescueSuccessful() {
    isOnRescue = false;
    if (GamePlay* board = Live(gamePlay)) board->PerfromRescueAction(currentGameOverReason);
    rescueDone = true;
    if (GameProgressTracker* tracker = GameProgressTracker::Instance()) tracker->SaveProgressExplicitly();
    // The full fit test, once the revive's clearing is over: a board that still
    // has no room must reach the game-over path instead of waiting for a move.
    const double settle = currentGameOverReason == GameOverReason::BOMB_EXPLODED ? BombReviveSettleSeconds : 0.0;
    engine::Weak<GamePlayUI> self(this);
    // The weak handle covers a controller destroyed during the delay. Only a bomb revive adds the
    // settling time; for other reasons the delay is RescueRecheckSeconds alone.
    Invoke(RecheckInvokeName, settle + RescueRecheckSeconds, [self] {
        GamePlayUI* run = self.Get();
        if (run == nullptr) return;
        if (BlockShapesController* tray = Live(run->blockShapesController)) tray->CheckAllShapesCanbePlaced();
    });
}

void GamePlayUI::OnRescueCancelled() {
    isOnRescue = false;
    // A refused offer uses up the revive just as an accepted one does.
    rescueDone = true;
    if (GameProgressTracker* tracker = GameProgressTracker::Instance()) tracker->SaveProgressExplicitly();
    RunScreens::CallShowPnlGameOver(true);
}

// ---------------------------------------------------------------- end, restart

void GamePlayUI::OnGameOver() {
    // The record goes first: while it is tracked, a save made by the listeners or services below
    // would write the finished run back as one in progress. The points come from the live counters
    // and remain available.
    if (GameProgressTracker* tracker = GameProgressTracker::Instance()) tracker->ClearProgressData();
    OnGameOverEvent.Invoke(currentGameMode);
    RunServices::CallRecordScore(TotalPoints());
    RunServices::CallTrackGameOver();
    RunServices::CallDispatchAchievementQueue();
    if (Corvend::AudioController* audio = Corvend::AudioController::Instance()) audio->PlayGameOverSound();
    RunScreens::CallShowGameOverScreen(currentGameMode, currentGameOverReason);
    if (GameplayManager* goals = Goals()) goals->LoseLevel();
}

void GamePlayUI::RestartGame() {
    // A restart is reported only while the run is still going; after game over, and in daily runs,
    // nothing is reported.
    if (!RunScreens::CallIsGameOver()) {
        if (currentGameMode == GameMode::Mode9X9LevelBase) {
            const GameplayManager* goals = Goals();
            RunServices::CallOnJourneyLevelRestart(currentLevelData ? currentLevelData->Level : 0,
                                                   currentPuzzleData ? currentPuzzleData->Id : 0,
                                                   goals != nullptr ? goals->CurrentDifficulty() : 0,
                                                   goals != nullptr ? goals->CompletePercent() : 0);
        } else if (currentGameMode != GameMode::DailyPuzzle) {
            RunServices::CallOnClassicModeRestart(TotalPoints());
        }
    }
    // The order matters: StartGamePlay asks the tracker for a stored record, so without clearing
    // it first the abandoned run could be resumed instead of restarted. ResetGame then clears the
    // run's state before the new start fills it.
    if (GameProgressTracker* tracker = GameProgressTracker::Instance()) tracker->ClearProgressData();
    ResetGame();
    StartGamePlay();
}

void GamePlayUI::ResetGame() {
    progressData = nullptr;
    totalLinesCompleted = 0;
    rescueDone = false;
    if (GamePlay* board = Live(gamePlay)) board->ResetGame();
    if (ScoreManager* counter = Live(scoreManager)) counter->ResetGame();
}

void GamePlayUI::PauseGame() { OnGamePausedEvent.Invoke(currentGameMode, true); }

void GamePlayUI::ResumeGame() { OnGamePausedEvent.Invoke(currentGameMode, false); }

void GamePlayUI::OnPauseButtonPressed() {
    Corvend::InputManager* gate = Corvend::InputManager::Instance();
    // Without an input manager, or while it refuses input, the press is ignored before any
    // feedback is played.
    if (gate == nullptr || !gate->canInput(0.25f, true)) return;
    if (Corvend::UIFeedback* feedback = Corvend::UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    RunScreens::CallShowPauseScreen();
}

void GamePlayUI::OnShapePlaced() { OnShapePlacedEvent.Invoke(); }

void GamePlayUI::RestoreSnapshot(const UndoSnapshot& snapshot) {
    if (LevelupSystem* levels = Live(levelupSystem)) levels->LoadLevelupSystemData(snapshot.levelupSystemData);
    // The board restore also creates the hives again and gives the markers the run's current values.
    if (GamePlay* board = Live(gamePlay)) BoardProgress::UpdateBoard(*board, snapshot.cells);
    if (BlockShapesController* tray = Live(blockShapesController)) {
        // The count is read before ResetGame and set again after the row is prepared, so an undo
        // keeps it: with 7 shapes placed it is still 7 afterwards, whatever the two calls do to
        // the field.
        const int placed = tray->totalShapesPlaced;
        tray->ResetGame();
        const SavedShapeRow row{snapshot.currentShapesInfo, placed};
        tray->PrepareShapeContainer(&row);
        tray->totalShapesPlaced = placed;
    }
}

// ---------------------------------------------------------------- settings

int GamePlayUI::GetBoardSize() const { return GamePlay::BoardCellsPerSide(GetCurrentModeSettings().boardSize); }

int GamePlayUI::GetSubGridSize() const { return GamePlay::SubGridSide(GetCurrentModeSettings().subGridSize); }

const GameModeSettings& GamePlayUI::GetCurrentModeSettings() const {
    // The run's own settings come first, then the 9x9 mode of the loaded settings, then what
    // GamePlaySettings holds as current, so the method also answers while no mode has been chosen.
    if (currentModeSettings != nullptr) return *currentModeSettings;
    return gamePlaySettings ? gamePlaySettings->mode_9X9 : GamePlaySettings::CurrentModeSettings();
}

std::optional<std::vector<ShapeTemplate>> GamePlayUI::GetAllBlockShapesInfo() const {
    // No value tells missing settings from settings without shapes. The list is returned as a
    // copy, so changing it does not reach the settings.
    if (!gamePlaySettings) return std::nullopt;
    return gamePlaySettings->allBlockShapes;
}

int GamePlayUI::TotalPoints() const {
    // Read from the live counters, not from progressData, which is null in a fresh run. Without
    // counters the answer is 0.
    const LevelupSystem* levels = Live(levelupSystem);
    return levels != nullptr ? levels->baseData.TotalPoints() : 0;
}

// Without settings these scores and rewards answer 0 or false. The time and blast values further
// down go through GetCurrentModeSettings instead, which has its own fallback.
int GamePlayUI::blockScore() const { return gamePlaySettings ? gamePlaySettings->blockScore : 0; }
int GamePlayUI::singleLineBreakScore() const { return gamePlaySettings ? gamePlaySettings->singleLineBreakScore : 0; }
int GamePlayUI::multiLineScoreMultiplier() const {
    return gamePlaySettings ? gamePlaySettings->multiLineScoreMultiplier : 0;
}
bool GamePlayUI::rewardOnGameOver() const { return gamePlaySettings && gamePlaySettings->rewardOnGameOver; }
bool GamePlayUI::giveFixedReward() const { return gamePlaySettings && gamePlaySettings->giveFixedReward; }
int GamePlayUI::fixedRewardAmount() const { return gamePlaySettings ? gamePlaySettings->fixedRewardAmount : 0; }
float GamePlayUI::rewardPerLine() const { return gamePlaySettings ? gamePlaySettings->rewardPerLineCompleted : 0; }
int GamePlayUI::timeModeInitialTimer() const { return GetCurrentModeSettings().timeSettings.initialTime; }
int GamePlayUI::timeModeAddSecondsOnLineBreak() const {
    return GetCurrentModeSettings().timeSettings.addSecondsOnLineBreak;
}
int GamePlayUI::blastModeCounter() const { return GetCurrentModeSettings().blastSettings.blastModeCounter; }
int GamePlayUI::addBombAfterMoves() const { return GetCurrentModeSettings().blastSettings.addBombAfterMoves; }
