#pragma once

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "foundation/BlockID.h"
#include "foundation/GameMode.h"
#include "foundation/core/Corvend/Singleton.h"
#include "foundation/userdata/SaturatingCount.h"
#include "play/levels/LevelData.h"
#include "play/levels/PuzzleData.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The run counters of every mode (score, combo, gems, full-board clears) and,
// in classic, the inner levels with their gem thresholds and shape pools.
// A scene singleton of the play scene.
class LevelupSystem : public Corvend::Singleton<LevelupSystem> {
public:
    struct GemsSpawn {
        std::vector<BlockID> ids;
    };

    struct LevelupData {
        int32_t blockPoints = 0;
        int32_t nextLvlRequiredPoints = 0;
        std::vector<GemsSpawn> gemsSpawn;
        bool shuffleGemList = false;

        // One entry chosen uniformly (none without entries), shuffled in place when asked.
        std::optional<std::vector<BlockID>> GetGemsSpawn();
    };

    struct GemData {
        int32_t requiredPoints = 0;
        BlockID gemId = BlockID::Empty;
        bool spawned = false;
        // The gem's icon on the HUD strip, when the strip set it.
        engine::Weak<engine::GameObject> startPos;
    };

    struct TileData {
        std::vector<std::string> tiles;
        std::vector<float> ratios;
    };

    struct GameOverData {
        std::string title;
        int32_t minIQ = 0;
        int32_t maxIQ = 0;
    };

    struct BonusPointsData {
        BlockID gemID = BlockID::Empty;
        int32_t bonusPoints = 0;
    };

    // The run counters, saved with the running game.
    struct Data {
        int32_t currentLvl = 1;
        int32_t pointsAtCurrentLvl = 0;
        int32_t totalPoints = 0;
        int32_t currentCombo = 0;
        int32_t bestCombo = 0;
        int32_t bestScore = 0;
        std::map<BlockID, int32_t> gems;
        int32_t missedCombo = 0;
        int32_t clearGridCount = 0;

        // Saved runs carry any counts; a sum that does not fit stops at the bound.
        int32_t TotalPoints() const { return SaturatingCount::Add(totalPoints, pointsAtCurrentLvl); }
    };

    // Design values; when levelupData is still empty at first use, the shipped
    // classic inner levels fill all four.
    std::vector<LevelupData> levelupData;
    std::vector<TileData> tileData;
    std::vector<TileData> noLevelTilesData;
    std::vector<GameOverData> gameOverData;
    std::vector<BonusPointsData> bonusPointsData;
    std::vector<BlockID> randomGemIds;

    Data baseData;

    // Builds the pools from the level-design store; Start calls it, and it may
    // be called earlier by whoever deals first.
    void BuildPools();

    void SetupLevelDesign(GameMode mode, std::optional<LevelDesign::LevelData> level,
                          std::optional<LevelDesign::PuzzleData> puzzle);
    void LoadLevelupSystemData(std::optional<Data> saved);

    TileData GetTileDataForSpawn();
    std::vector<BlockID> GetGemIdsForBlockShape(int maxAmount);

    // True when the gain levelled up.
    bool IncreaseDirectedPoints(int points);
    void IncreaseLargeDirectedPoints(int points);
    std::vector<GemData> GetGemsWillBeSpawned();

    int ProcessCombo(int combo);
    void CheckResetCombo();
    int IncreaseClearGridCount(int value);
    void IncreaseGemRecord(BlockID gemId, int value);
    int GetBonusPoints(BlockID gemID) const;

    float GetLevelCompletionPercentage() const;
    std::vector<std::string> GetGameOverTexts() const;
    // The run's score beats the best the mode had when the run began.
    bool IsNewBestScore() const { return baseData.TotalPoints() > 0 && baseData.TotalPoints() > bestScoreBeforeRun; }

    int CurrentLevelId() const;
    const std::vector<GemData>& SpawnGems() const { return spawnGems; }
    int DifficultyAmount() const { return static_cast<int>(noLevelTilesData.size()); }
    GameMode CurrentGameMode() const { return currentGameMode; }
    int LvlupDataIndex() const { return lvlupDataIndex; }
    const std::optional<LevelDesign::LevelData>& CurrentLevelData() const { return currentLevelData; }
    const std::optional<LevelDesign::PuzzleData>& CurrentPuzzleData() const { return currentPuzzleData; }

    // The shipped classic inner levels.
    static constexpr std::string_view InnerLevelsAsset = "design/ClassicInnerLevels.json";

    // The scene's system when there is one, never made here: the registered one
    // while it is live and active, a search otherwise.
    static LevelupSystem* Existing();

protected:
    void Awake() override;
    void Start() override;

private:
    void EnsureDesign();
    bool IsClassic() const;
    bool CheckLevelupData();
    void CreateSpawnGemsData();
    void PushGemWillBeSpawnedToQueue();
    void RecomputeLvlupDataIndex();
    const LevelupData* CurrentRow() const;

    int32_t lvlupDataIndex = 0;
    // The mode's stored best as this run began (resumed: as it was resumed).
    int32_t bestScoreBeforeRun = 0;
    std::vector<GemData> spawnGems;
    std::vector<GemData> gemsWillBeSpawned;
    std::optional<TileData> tileDataCache;
    GameMode currentGameMode = GameMode::Mode9x9Normal;
    std::optional<LevelDesign::LevelData> currentLevelData;
    std::optional<LevelDesign::PuzzleData> currentPuzzleData;
    bool poolsBuilt = false;
    bool designChecked = false;
};
