#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/schedule/Routine.h"
#include "foundation/GameMode.h"
#include "foundation/core/Corvend/Singleton.h"
#include "play/board/GameOverReason.h"
#include "play/levels/LevelData.h"
#include "play/levels/PuzzleData.h"
#include "play/shapes/ShapeHooks.h"
#include "play/shapes/ShapeInfo.h"
#include "play/shapes/ShapeTemplate.h"

#include <memory>
#include <optional>
#include <vector>

class BlockShapesController;
class BoardGenerator;
class GameModeSettings;
class GamePlay;
class GamePlaySettings;
class InGameMessage;
class LevelUpNotifyPopup;
class LevelupSystem;
class ProgressData;
class ScoreManager;
class UndoSnapshot;

// The play scene's run controller: starts a run in the stored game mode,
// builds a fresh puzzle board or restores the saved run, runs the rescue path
// when nothing fits or a bomb goes off, ends, restarts and resets the run, and
// raises the four run events.
class GamePlayUI : public Corvend::Singleton<GamePlayUI> {
public:
    // The run events; one subscriber list for the process, so subscribers
    // remove themselves when disabled.
    static inline engine::Event<GameMode> OnGameStartedEvent;
    // The tray listens on the shape hooks' event; this is the same list.
    static inline engine::Event<>& OnShapePlacedEvent = ShapeHooks::OnShapePlacedEvent;
    static inline engine::Event<GameMode> OnGameOverEvent;
    static inline engine::Event<GameMode, bool> OnGamePausedEvent;

    engine::Weak<GamePlay> gamePlay;
    engine::Weak<BoardGenerator> boardGenerator;
    engine::Weak<BlockShapesController> blockShapesController;
    engine::Weak<LevelupSystem> levelupSystem;
    engine::Weak<ScoreManager> scoreManager;
    engine::Weak<InGameMessage> inGameMessage;
    std::shared_ptr<ProgressData> progressData;
    const GameModeSettings* currentModeSettings = nullptr;
    GameMode currentGameMode = GameMode::Mode9x9Normal;
    // Loaded by name when not set.
    std::shared_ptr<const GamePlaySettings> gamePlaySettings;
    int totalLinesCompleted = 0;
    bool rescueDone = false;
    GameOverReason currentGameOverReason = GameOverReason::GRID_FILLED;
    bool isOnRescue = false;

    void StartGamePlay();
    void LoadGameplay(const std::optional<LevelDesign::LevelData>& levelData,
                      const std::optional<LevelDesign::PuzzleData>& puzzleData);
    void TryRescueGame(GameOverReason reason);
    bool CanRescueGame() const;
    void OnRescueSuccessful();
    void OnRescueCancelled();
    void OnGameOver();
    void RestartGame();
    void ResetGame();
    void PauseGame();
    void ResumeGame();
    void OnPauseButtonPressed();
    void OnShapePlaced();
    // Takes the run counters, the board and the offered shapes back to a snapshot
    // of the running game (the undo booster). Goals, puzzle, multiplier values,
    // the line and placement counters and the rescue flag stay as they are.
    void RestoreSnapshot(const UndoSnapshot& snapshot);

    int GetBoardSize() const;
    int GetSubGridSize() const;
    const GameModeSettings& GetCurrentModeSettings() const;
    // None when there is no settings asset.
    std::optional<std::vector<ShapeTemplate>> GetAllBlockShapesInfo() const;

    // Settings pass-throughs for modes the game does not play.
    int blockScore() const;
    int singleLineBreakScore() const;
    int multiLineScoreMultiplier() const;
    bool rewardOnGameOver() const;
    bool giveFixedReward() const;
    int fixedRewardAmount() const;
    float rewardPerLine() const;
    int timeModeInitialTimer() const;
    int timeModeAddSecondsOnLineBreak() const;
    int blastModeCounter() const;
    int addBombAfterMoves() const;
    float GetRemainingTimer() const { return 0; }

    // The level the run plays (0 in classic) and its rows.
    int CurrentLevel() const { return currentLevel; }
    const std::optional<LevelDesign::LevelData>& CurrentLevelData() const { return currentLevelData; }
    const std::optional<LevelDesign::PuzzleData>& CurrentPuzzleData() const { return currentPuzzleData; }

    static constexpr double RescueReasonSeconds = 1.5;
    static constexpr double RescueRecheckSeconds = 0.5;
    // A bomb revive clears its lines 0.5 s in and holds input for 1 s.
    static constexpr double BombReviveSettleSeconds = 1.0;
    static constexpr const char* RescueRoutineName = "RescueGame";
    static constexpr const char* RecheckInvokeName = "CheckBlockShapeCanPlaced";

    // Clears the four run events. For tests.
    static void ResetEvents();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine RescueRoutine(GameOverReason reason);
    void BuildFreshPuzzleBoard(const std::optional<LevelDesign::LevelData>& levelData,
                               const LevelDesign::PuzzleData& puzzle);
    // Whether a saved run of this mode can be taken up for the level about to play.
    bool CanResume(const ProgressData& record, const std::optional<LevelDesign::LevelData>& levelData) const;
    void RestoreBoard();
    void FindSceneParts();
    int TotalPoints() const;
    void ReportRunEnd();

    int currentLevel = 0;
    std::optional<LevelDesign::LevelData> currentLevelData;
    std::optional<LevelDesign::PuzzleData> currentPuzzleData;
    engine::Weak<LevelUpNotifyPopup> levelUpNotifyPopup;
    // The controller whose callbacks the play hooks hold.
    inline static engine::Weak<GamePlayUI> hookOwner;
};
