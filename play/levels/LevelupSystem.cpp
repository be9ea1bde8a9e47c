/*
 * Counts the points, combos and gems of a run, turns points into inner levels, and in classic mode
 * derives gem thresholds and the shape pool from the level reached. SetupLevelDesign has to come
 * before LoadLevelupSystemData, which reads the mode it stores. Gained points first move reached
 * gems from spawnGems to gemsWillBeSpawned and only then go through CheckLevelupData, which may
 * raise the level and replace spawnGems. Results leave through LevelupSystemHooks, while the queue
 * waits until GetGemsWillBeSpawned takes it.
 */
#include "play/levels/LevelupSystem.h"

#include "engine/platform/Random.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/design/DesignData.h"
#include "play/board/BlockIdUtils.h"
#include "play/levels/ClassicInnerLevelsReader.h"
#include "play/levels/GameplayUtils.h"
#include "play/levels/GemDesignIds.h"
#include "play/levels/LevelDesign.h"
#include "play/levels/LevelupSystemHooks.h"

#include <algorithm>
#include <cmath>

std::optional<std::vector<BlockID>> LevelupSystem::LevelupData::GetGemsSpawn() {
    if (gemsSpawn.empty()) return std::nullopt;
    engine::Random& random = engine::Random::Shared();
    std::vector<BlockID>& ids = gemsSpawn[static_cast<size_t>(random.NextBelow(gemsSpawn.size()))].ids;
    // Shuffles the stored list itself, so a later draw of this entry starts from the order left
    // here; the caller gets a copy.
    if (shuffleGemList) random.Shuffle(ids.begin(), ids.end());
    return ids;
}

void LevelupSystem::Awake() { Corvend::Singleton<LevelupSystem>::Awake(); }

void LevelupSystem::Start() { BuildPools(); }

void LevelupSystem::EnsureDesign() {
    if (designChecked) return;
    // Set before loading, so a failed load is not tried again.
    designChecked = true;
    // Rows that are already present win over the asset.
    if (!levelupData.empty()) return;
    if (auto design = ClassicInnerLevelsReader::Load(InnerLevelsAsset)) ClassicInnerLevelsReader::Apply(*design, *this);
}

void LevelupSystem::BuildPools() {
    // Has to run before the pools are built, because loading the design may fill tileData, whose
    // ratios are overwritten below.
    EnsureDesign();
    if (poolsBuilt) return;
    poolsBuilt = true;
    noLevelTilesData.clear();
    for (const LevelDesign::ShapeSpawnDifficulty& step : LevelDesign::LevelDesign::Instance().ShapeSpawnDifficulties)
        noLevelTilesData.push_back({step.ShapeIds, step.Weights});
    // Inner-level shapes are dealt evenly, whatever weights were designed.
    for (TileData& row : tileData) row.ratios.assign(row.tiles.size(), 1.0f);
}

// The search covers a system that is not registered or whose object is inactive; the result is
// null when the scene has none.
LevelupSystem* LevelupSystem::Existing() {
    if (LevelupSystem* registered = Registered(); registered && registered->GetGameObject().ActiveInHierarchy())
        return registered;
    auto found = SceneObjects::FindLive<LevelupSystem>();
    return found.empty() ? nullptr : found.front();
}

void LevelupSystem::SetupLevelDesign(GameMode mode, std::optional<LevelDesign::LevelData> level,
                                     std::optional<LevelDesign::PuzzleData> puzzle) {
    currentGameMode = mode;
    currentLevelData = std::move(level);
    currentPuzzleData = std::move(puzzle);
    // Taken before the run can write a new best, since IsNewBestScore compares against this value
    // and not against baseData.bestScore, which rises with the score.
    bestScoreBeforeRun = LevelupSystemHooks::CallGetBestScore(mode);
    // Gem ids are read only if the puzzle has the CollectGem goal and both optional parts of its
    // configuration are there.
    if (currentPuzzleData && currentPuzzleData->Has(LevelDesign::LevelMode::CollectGem) &&
        currentPuzzleData->CollectGemModeConfig && currentPuzzleData->CollectGemModeConfig->Gems) {
        for (const LevelDesign::GemConfig& gem : *currentPuzzleData->CollectGemModeConfig->Gems)
            randomGemIds.push_back(GemDesignIds::ToBlockID(gem.Id));
    }
}

void LevelupSystem::LoadLevelupSystemData(std::optional<Data> saved) {
    // The rows must be loaded before the index is computed from them below.
    EnsureDesign();
    baseData = saved ? std::move(*saved) : Data{};
    // A saved run comes from a file: counts no run can reach below 0 (or an
    // inner level below 1) would break the sums and look-ups that follow.
    baseData.currentLvl = std::max(baseData.currentLvl, 1);
    for (int32_t* count : {&baseData.pointsAtCurrentLvl, &baseData.totalPoints, &baseData.currentCombo, &baseData.bestCombo,
                           &baseData.missedCombo, &baseData.clearGridCount})
        *count = std::max(*count, 0);
    for (auto& [gem, count] : baseData.gems) count = std::max(count, 0);
    // The stored best replaces the saved one, and must do so before CheckLevelupData compares the
    // score with it.
    baseData.bestScore = LevelupSystemHooks::CallGetBestScore(currentGameMode);
    RecomputeLvlupDataIndex();
    CheckLevelupData();
    // Rebuilds the thresholds, marks those the saved points have already passed as spawned, and
    // then drops the queue so that they are not dealt a second time. With thresholds 33, 66 and
    // 100 and 70 saved points, only the gem at 100 is still to come.
    CreateSpawnGemsData();
    PushGemWillBeSpawnedToQueue();
    gemsWillBeSpawned.clear();
    if (IsClassic()) {
        LevelupSystemHooks::CallShowSpawnGems(*this);
        LevelupSystemHooks::CallShowInnerLevel(baseData.currentLvl, false);
        LevelupSystemHooks::CallShowProgress(GetLevelCompletionPercentage());
    }
    LevelupSystemHooks::CallShowBestScore(baseData.bestScore);
    LevelupSystemHooks::CallShowScore(baseData.TotalPoints());
}

bool LevelupSystem::IsClassic() const { return currentGameMode == GameMode::Mode9x9Normal; }

// Keeps the index inside the rows, so levels beyond the table repeat its last row: with 10 rows,
// level 12 gives min(11, 9) = 9. An empty table gives 0, which is why readers check for rows
// first.
void LevelupSystem::RecomputeLvlupDataIndex() {
    int rows = static_cast<int>(levelupData.size());
    lvlupDataIndex = static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(int64_t{baseData.currentLvl} - 1, rows - 1)));
}

const LevelupSystem::LevelupData* LevelupSystem::CurrentRow() const {
    if (levelupData.empty()) return nullptr;
    return &levelupData[static_cast<size_t>(std::clamp(lvlupDataIndex, 0, static_cast<int>(levelupData.size()) - 1))];
}

// Raises the level by at most one and keeps the surplus points, so a large gain needs repeated
// calls. With 130 points against a requirement of 100, totalPoints grows by 100 and 30 stay at the
// new level, leaving the sum of both unchanged. Progress, score and best score are reported
// whether or not the level rose.
bool LevelupSystem::CheckLevelupData() {
    bool leveledUp = false;
    const LevelupData* row = CurrentRow();
    // A row without a positive requirement never completes: it would
    // otherwise level up on every check.
    if (row != nullptr && row->nextLvlRequiredPoints > 0 && baseData.pointsAtCurrentLvl >= row->nextLvlRequiredPoints) {
        int required = row->nextLvlRequiredPoints;
        baseData.currentLvl = SaturatingCount::Add(baseData.currentLvl, 1);
        baseData.totalPoints = SaturatingCount::Add(baseData.totalPoints, required);
        baseData.pointsAtCurrentLvl -= required;
        // The index must follow the new level before CreateSpawnGemsData reads the row it points
        // to.
        RecomputeLvlupDataIndex();
        CreateSpawnGemsData();
        LevelupSystemHooks::CallShowSpawnGems(*this);
        LevelupSystemHooks::CallShowInnerLevel(baseData.currentLvl, true);
        if (IsClassic()) LevelupSystemHooks::CallReachNewLevel(baseData.currentLvl);
        leveledUp = true;
    }
    LevelupSystemHooks::CallShowProgress(GetLevelCompletionPercentage());
    LevelupSystemHooks::CallShowScore(baseData.TotalPoints());
    if (IsClassic()) {
        if (leveledUp) LevelupSystemHooks::CallLogClassicLevelUp(CurrentLevelId(), baseData.currentLvl);
        LevelupSystemHooks::CallLogScoreEvent(baseData.TotalPoints());
    }
    // DailyPuzzle runs never write a best score from here.
    if (currentGameMode != GameMode::DailyPuzzle && baseData.TotalPoints() > baseData.bestScore) {
        baseData.bestScore = baseData.TotalPoints();
        LevelupSystemHooks::CallSetBestScore(baseData.bestScore, currentGameMode);
    }
    return leveledUp;
}

// Spreads the row's gems evenly over the points the level requires. Three gems over 100 points
// give a step of 33 and thresholds of 33, 66 and 100; the last one takes the full requirement, so
// the remainder of the division is not lost. Outside classic the list stays empty.
void LevelupSystem::CreateSpawnGemsData() {
    spawnGems.clear();
    if (!IsClassic()) return;
    LevelupData* row = levelupData.empty() ? nullptr : &levelupData[static_cast<size_t>(lvlupDataIndex)];
    if (row == nullptr) return;
    std::optional<std::vector<BlockID>> ids = row->GetGemsSpawn();
    if (!ids || ids->empty()) return;
    int count = static_cast<int>(ids->size());
    int required = row->nextLvlRequiredPoints;
    int step = required / count;
    for (int i = 1; i <= count; ++i) {
        GemData gem;
        gem.requiredPoints = i == count ? required : i * step;
        gem.gemId = (*ids)[static_cast<size_t>(i - 1)];
        spawnGems.push_back(std::move(gem));
    }
}

void LevelupSystem::PushGemWillBeSpawnedToQueue() {
    for (GemData& gem : spawnGems) {
        if (gem.spawned || gem.requiredPoints > baseData.pointsAtCurrentLvl) continue;
        // Queued before the mark is set, so the copy in the queue still has spawned false, while
        // the original is skipped on later calls.
        gemsWillBeSpawned.push_back(gem);
        gem.spawned = true;
    }
}

bool LevelupSystem::IncreaseDirectedPoints(int points) {
    baseData.pointsAtCurrentLvl = SaturatingCount::Add(baseData.pointsAtCurrentLvl, points);
    // Must come before the level check: a level-up clears spawnGems, and the gem whose threshold
    // equals the requirement would be lost.
    PushGemWillBeSpawnedToQueue();
    return CheckLevelupData();
}

// Repeats the queue-then-check step until no level is gained. With 250 points and rows requiring
// 100 each, two levels pass and 50 points remain. The loop ends because each level-up subtracts a
// positive requirement.
void LevelupSystem::IncreaseLargeDirectedPoints(int points) {
    baseData.pointsAtCurrentLvl = SaturatingCount::Add(baseData.pointsAtCurrentLvl, points);
    do {
        PushGemWillBeSpawnedToQueue();
    } while (CheckLevelupData());
    // Gems of all levels passed go out together, and the pool is rebuilt last, when the final
    // level is known.
    LevelupSystemHooks::CallSpawnQueuedGems(*this);
    LevelupSystemHooks::CallRebuildShapePool();
}

// Hands the queue over and leaves it empty, so a queued gem is given out once.
std::vector<LevelupSystem::GemData> LevelupSystem::GetGemsWillBeSpawned() {
    std::vector<GemData> queue = std::move(gemsWillBeSpawned);
    gemsWillBeSpawned = {};
    return queue;
}

// In classic, joins the shapes of all rows up to the current one; in other modes, picks one row by
// level difficulty.
LevelupSystem::TileData LevelupSystem::GetTileDataForSpawn() {
    // A deal may come before Start, so the pools are built here if needed.
    BuildPools();
    if (IsClassic()) {
        bool withinRows = baseData.currentLvl <= static_cast<int>(tileData.size());
        // Within the rows the pool is rebuilt on each call, as the level may have changed; beyond
        // them the last pool built is reused.
        if (withinRows || !tileDataCache) {
            TileData pool;
            int last = std::min(lvlupDataIndex, static_cast<int>(tileData.size()) - 1);
            for (int i = 0; i <= last; ++i)
                for (const std::string& tile : tileData[static_cast<size_t>(i)].tiles) {
                    pool.tiles.push_back(tile);
                    // Every entry weighs the same, so a shape listed in two rows is twice as
                    // likely as one listed once.
                    pool.ratios.push_back(1.0f);
                }
            tileDataCache = std::move(pool);
        }
        return *tileDataCache;
    }
    if (noLevelTilesData.empty()) return {};
    int difficulty = GameplayUtils::GetDifficultyOfLevel(currentLevelData ? &*currentLevelData : nullptr);
    // Difficulties count from 1 and are held within the table: with 3 rows, difficulty 5 uses
    // index 2 and difficulty 0 uses index 0.
    int index = std::clamp(difficulty - 1, 0, static_cast<int>(noLevelTilesData.size()) - 1);
    return noLevelTilesData[static_cast<size_t>(index)];
}

std::vector<BlockID> LevelupSystem::GetGemIdsForBlockShape(int maxAmount) {
    std::vector<BlockID> ids;
    engine::Random& random = engine::Random::Shared();
    int count = static_cast<int>(randomGemIds.size());
    for (int i = 0; i < maxAmount; ++i) {
        // Drawing over twice the number of ids leaves about half the cells without a gem: with 3
        // ids, 0 to 2 pick a gem and anything higher gives Empty.
        int r = random.Range(0, 2 * count);
        ids.push_back(r < count ? randomGemIds[static_cast<size_t>(r)] : BlockID::Empty);
    }
    return ids;
}

// A positive combo adds to the running one and returns the sum, so 2 on top of 3 returns 5. Zero
// or less ends the combo and returns 1, leaving bestCombo alone.
int LevelupSystem::ProcessCombo(int combo) {
    if (combo > 0) {
        baseData.currentCombo = SaturatingCount::Add(baseData.currentCombo, combo);
        baseData.bestCombo = std::max(baseData.bestCombo, baseData.currentCombo);
        baseData.missedCombo = 0;
        return baseData.currentCombo;
    }
    baseData.currentCombo = 0;
    baseData.missedCombo = 0;
    return 1;
}

// In Mode9X9LevelBase a combo survives some misses: with MoveToResetCombo at 3, two calls in a row
// only count and the third resets. Other modes, or missing design data, reset at once.
void LevelupSystem::CheckResetCombo() {
    if (currentGameMode == GameMode::Mode9X9LevelBase) {
        if (Design::DesignData* design = Design::DesignData::Instance()) {
            baseData.missedCombo = SaturatingCount::Add(baseData.missedCombo, 1);
            if (baseData.missedCombo < design->JourneyScoreSystemConfig.MoveToResetCombo) return;
        }
    }
    ProcessCombo(0);
}

int LevelupSystem::IncreaseClearGridCount(int value) {
    baseData.clearGridCount = SaturatingCount::Add(baseData.clearGridCount, value);
    return baseData.clearGridCount;
}

void LevelupSystem::IncreaseGemRecord(BlockID gemId, int value) {
    // A gem not seen before is inserted with a count of 0.
    int32_t& count = baseData.gems[gemId];
    count = SaturatingCount::Add(count, value);
}

int LevelupSystem::GetBonusPoints(BlockID gemID) const {
    // The id is converted before the search, so the table must hold converted ids; an id without
    // an entry earns 0.
    BlockID id = BlockIdUtils::ToBonusId(gemID);
    for (const BonusPointsData& bonus : bonusPointsData)
        if (bonus.gemID == id) return bonus.bonusPoints;
    return 0;
}

float LevelupSystem::GetLevelCompletionPercentage() const {
    const LevelupData* row = CurrentRow();
    if (row == nullptr || row->nextLvlRequiredPoints <= 0) return 0.0f;
    return static_cast<float>(baseData.pointsAtCurrentLvl) / static_cast<float>(row->nextLvlRequiredPoints);
}

std::vector<std::string> LevelupSystem::GetGameOverTexts() const {
    if (gameOverData.empty()) return {"Undefined", "Undefined"};
    int rows = static_cast<int>(gameOverData.size());
    if (baseData.currentLvl > rows) {
        const GameOverData& last = gameOverData.back();
        // Each level past the table adds 10 to the last maximum: with 5 rows ending at 150, level
        // 7 gives 170. The 64-bit sum cannot overflow at high levels.
        return {last.title, std::to_string((int64_t{baseData.currentLvl} - rows) * 10 + last.maxIQ)};
    }
    const GameOverData& row = gameOverData[static_cast<size_t>(std::max(baseData.currentLvl - 1, 0))];
    // One gain raises a single level, so surplus points can put the ratio above 1; the clamp keeps
    // the result within the row. Halfway between 100 and 120 gives 110.
    float p = std::clamp(GetLevelCompletionPercentage(), 0.0f, 1.0f);
    float iq = static_cast<float>(row.minIQ) + p * static_cast<float>(row.maxIQ - row.minIQ);
    return {row.title, std::to_string(static_cast<int>(std::trunc(iq)))};
}

int LevelupSystem::CurrentLevelId() const {
    if (IsClassic()) return 0;
    return currentLevelData ? currentLevelData->Level : 0;
}
