#pragma once

#include "engine/core/Object.h"
#include "foundation/GameMode.h"
#include "foundation/core/IBroadcastSubscriberManual.h"
#include "foundation/core/SingletonComponent.h"
#include "play/goals/ScoreModeMultiplierSpawner.h"
#include "play/levels/LevelData.h"
#include "play/levels/LevelMode.h"
#include "play/levels/PuzzleData.h"
#include "play/levels/ScoreModeMultiplierSpawnerConfig.h"

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Block;
class BlockData;
class Hive;
class LadyBug;
class BlockShapePlacedData;
class LevelupSystem;

// The play scene's goal tracker, and where the end of every run is booked:
// goals from the puzzle's flags, their progress from the bus and the special
// cells, the completion of a level, and the win and loss bookkeeping.
class GameplayManager : public SingletonComponent<GameplayManager>, public IBroadcastSubscriberManual {
public:
    // One goal; met when Progress reaches Goal.
    struct Requirements {
        std::string ID;
        int Progress = 0;
        int Goal = 0;

        bool IsMet() const { return Progress >= Goal; }
        bool operator==(const Requirements&) const = default;
    };
    // Keyed by goal kind; the build order is the flags' order, so the map keeps it.
    using RequirementsMap = std::map<LevelDesign::LevelMode, std::vector<Requirements>>;
    using HiveMap = std::map<std::string, std::vector<Block*>>;

    static constexpr const char* ScoreRequirementID = "Score";
    static constexpr const char* RemoveBlockRequirementID = "RemoveBlock";
    static constexpr const char* TimeBombRequirementID = "TimeBomb";
    static constexpr const char* CollectStarRequirementID = "CollectStar";
    static constexpr const char* CollectBeeRequirementID = "CollectBee";

    static constexpr const char* LevelCompletedText = "Level Completed!";
    static constexpr double WinPopupDelay = 1.5;
    static constexpr float HudScoreDelay = 0.5f;
    static constexpr const char* CompleteLevelInvoke = "CompleteLevelImpl";
    static constexpr const char* WinPopupInvoke = "ShowWinPopup";

    // Found in the scene when not set.
    engine::Weak<LevelupSystem> levelupSystem;
    GameMode currentGameMode = GameMode::Mode9x9Normal;

    // A new run: the goals from the puzzle's flags and a new multiplier state.
    void SetLevelRequirements(GameMode mode, std::optional<LevelDesign::LevelData> levelData,
                              std::optional<LevelDesign::PuzzleData> puzzleData,
                              std::optional<Gameplay::ScoreModeMultiplierSpawnerConfig> multiplierConfig);
    // A restored run: takes the saved objects themselves (they stay shared with
    // the running-game record); no spawner reads as a new inactive one.
    void SetLevelRequirements(GameMode mode, std::optional<LevelDesign::LevelData> levelData,
                              std::shared_ptr<LevelDesign::PuzzleData> puzzleData,
                              std::shared_ptr<RequirementsMap> requirementsProgress,
                              std::shared_ptr<Gameplay::ScoreModeMultiplierSpawner> spawner);

    void CleanUp();
    // Every goal met; no goals at all counts as met.
    bool IsLevelCompleted() const;
    void CompleteLevel();
    bool LockCompleteLevel() const { return lockCompleteLevel; }
    // Releasing the lock completes a level whose goals were met meanwhile.
    void SetLockCompleteLevel(bool locked);
    // The HUD's score: sets every score goal, then completes after `delay` when all goals are met.
    void UpdateScore(int score, float delay);
    void CompleteLevelImpl();
    void LoseLevel();
    void OnBombExploded(Block& cell);
    // Hands back the hives the run holds, then puts a pooled hive over each
    // group (hive id -> cells) and gives its cells the hive and the Hive content.
    void CreateHives(const HiveMap& hives);
    // After every placement and undo: each unfinished lady bug goal gets its
    // lady bug (from the pool named after the goal id) and every one hops.
    void UpdateLadyBugs();
    // Special-cell callbacks: a caught lady bug, a shaken hive releasing a bee.
    void OnLadyBugCleared(LadyBug* ladyBug);
    void OnCreateBeeFromHive(Hive* hive);

    std::vector<std::string> GetSubscribeEvents() override;
    void OnEvent(const std::string& eventId, const std::any& data) override;

    GameMode CurrentGameMode() const { return currentGameMode; }
    int CurrentLevelId() const { return levelData ? levelData->Level : 0; }
    int CurrentPuzzleId() const { return puzzleData ? puzzleData->Id : 0; }
    const std::optional<LevelDesign::LevelData>& CurrentLevelData() const { return levelData; }
    // Shared with the running-game record; null before the first run.
    const std::shared_ptr<LevelDesign::PuzzleData>& CurrentPuzzleData() const { return puzzleData; }
    const std::shared_ptr<RequirementsMap>& RequirementsProgress() const { return requirements; }
    const std::shared_ptr<Gameplay::ScoreModeMultiplierSpawner>& ScoreModeMultiplierSpawner() const {
        return scoreModeMultiplierSpawner;
    }
    bool LevelCompleted() const { return levelCompleted; }
    int CurrentDifficulty() const;
    int CompletePercent() const;
    // The id of the hive a cell belongs to; empty for none.
    std::string HiveIdOf(const Block& cell) const;
    // The cells of every hive of the run, by hive id (also hives that got no view).
    const std::map<std::string, std::vector<engine::Weak<Block>>>& Hives() const { return hiveCells; }
    // The run's hive views.
    const std::vector<engine::Weak<Hive>>& HiveViews() const { return hives; }
    // The run's lady bugs by goal id.
    const std::map<std::string, engine::Weak<LadyBug>>& LadyBugs() const { return ladyBugs; }

    static constexpr const char* HivePoolId = "Hive";
    static constexpr const char* NoBlockForLadyBugText = "Not found block for ladybug!";

    // Goals of a puzzle, in build order.
    static RequirementsMap BuildRequirements(const LevelDesign::PuzzleData& puzzle);
    // 100 x progress / goal in single precision, half to even; 0 without goal.
    static int CompletePercentOf(const RequirementsMap& requirements);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnBlockBreak(const BlockData& data);
    void OnFinishPlacing(const BlockShapePlacedData& placed);
    void AddPlacementPoints(const BlockShapePlacedData& placed, bool journeyRules);
    void SpawnScoreMultipliers();
    void SyncScoreGoal();
    void Advance(LevelDesign::LevelMode kind, const std::string* id = nullptr);
    void CheckCompleteLevel();
    void ScheduleWinPopup(std::function<void()> open);
    LevelupSystem* Levels() const;
    void InstallBoardHooks();
    void RemoveBoardHooks();
    void ReturnCreatures();
    void ReturnHives();

    std::shared_ptr<RequirementsMap> requirements = std::make_shared<RequirementsMap>();
    std::shared_ptr<LevelDesign::PuzzleData> puzzleData;
    std::optional<LevelDesign::LevelData> levelData;
    std::shared_ptr<Gameplay::ScoreModeMultiplierSpawner> scoreModeMultiplierSpawner =
        std::make_shared<Gameplay::ScoreModeMultiplierSpawner>();
    std::map<std::string, std::vector<engine::Weak<Block>>> hiveCells;
    std::vector<engine::Weak<Hive>> hives;
    std::map<std::string, engine::Weak<LadyBug>> ladyBugs;
    bool levelCompleted = false;
    bool lockCompleteLevel = false;
};
