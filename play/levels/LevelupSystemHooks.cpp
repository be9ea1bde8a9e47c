/*
 * Forwards events of the run counters to whichever functions are installed, so the counters need
 * not know their receivers. The display and reporting calls do nothing without a hook, while best
 * scores, queued gems and the shape pool fall back to the profile or the scene. An installed hook
 * replaces that fallback and does not run beside it.
 */
#include "play/levels/LevelupSystemHooks.h"

#include "foundation/core/SceneObjects.h"
#include "foundation/profile/ProfileManager.h"
#include "play/board/GamePlay.h"
#include "play/levels/LevelupSystem.h"
#include "play/shapes/BlockShapesController.h"

// Clearing the slots brings back the default behaviour, so best scores, gems and the shape pool
// keep working after it.
void LevelupSystemHooks::Reset() {
    ShowSpawnGems = nullptr;
    ShowInnerLevel = nullptr;
    ShowProgress = nullptr;
    ShowScore = nullptr;
    ShowBestScore = nullptr;
    ReachNewLevel = nullptr;
    LogClassicLevelUp = nullptr;
    LogScoreEvent = nullptr;
    GetBestScore = nullptr;
    SetBestScore = nullptr;
    SpawnQueuedGems = nullptr;
    RebuildShapePool = nullptr;
}

void LevelupSystemHooks::CallShowSpawnGems(const LevelupSystem& system) {
    if (ShowSpawnGems) ShowSpawnGems(system);
}
void LevelupSystemHooks::CallShowInnerLevel(int innerLevel, bool animate) {
    if (ShowInnerLevel) ShowInnerLevel(innerLevel, animate);
}
void LevelupSystemHooks::CallShowProgress(float completion) {
    if (ShowProgress) ShowProgress(completion);
}
void LevelupSystemHooks::CallShowScore(int score) {
    if (ShowScore) ShowScore(score);
}
void LevelupSystemHooks::CallShowBestScore(int bestScore) {
    if (ShowBestScore) ShowBestScore(bestScore);
}
void LevelupSystemHooks::CallReachNewLevel(int innerLevel) {
    if (ReachNewLevel) ReachNewLevel(innerLevel);
}
void LevelupSystemHooks::CallLogClassicLevelUp(int levelId, int innerLevel) {
    if (LogClassicLevelUp) LogClassicLevelUp(levelId, innerLevel);
}
void LevelupSystemHooks::CallLogScoreEvent(int totalPoints) {
    if (LogScoreEvent) LogScoreEvent(totalPoints);
}

// GetBestScore and SetBestScore are separate slots: with only one installed, reads and writes go
// to different stores. Without a hook or a profile the best is 0.
int LevelupSystemHooks::CallGetBestScore(GameMode mode) {
    if (GetBestScore) return GetBestScore(mode);
    Corvend::ProfileManager* profile = Corvend::ProfileManager::Instance();
    return profile != nullptr ? profile->GetBestScore(mode) : 0;
}

void LevelupSystemHooks::CallSetBestScore(int score, GameMode mode) {
    if (SetBestScore) {
        SetBestScore(score, mode);
        return;
    }
    if (Corvend::ProfileManager* profile = Corvend::ProfileManager::Instance()) profile->SetBestScore(score, mode);
}

// A hook installed here has to take the queue itself through GetGemsWillBeSpawned, or the gems
// stay in it.
void LevelupSystemHooks::CallSpawnQueuedGems(LevelupSystem& system) {
    if (SpawnQueuedGems) {
        SpawnQueuedGems(system);
        return;
    }
    auto boards = SceneObjects::FindLive<GamePlay>();
    // The queue is taken only once a board is found; without one the gems remain queued.
    if (!boards.empty()) boards.front()->SpawnGem(system.GetGemsWillBeSpawned());
}

void LevelupSystemHooks::CallRebuildShapePool() {
    if (RebuildShapePool) {
        RebuildShapePool();
        return;
    }
    // Updates every live tray, unlike the gems, which go to the first board only.
    for (BlockShapesController* tray : SceneObjects::FindLive<BlockShapesController>()) tray->UpdateShapePool();
}
