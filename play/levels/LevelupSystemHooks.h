#pragma once

#include "foundation/GameMode.h"

#include <functional>
#include <vector>

class LevelupSystem;

// What the run counters tell the HUD, the achievement, analytics and
// attribution services, the board and the tray, which sit above them or
// arrive later. Each is a replaceable function; an empty one does nothing
// (best scores default to the profile's store, gems to the scene's board and
// the pool to the scene's tray).
class LevelupSystemHooks {
public:
    // HUD.
    static inline std::function<void(const LevelupSystem& system)> ShowSpawnGems;
    static inline std::function<void(int innerLevel, bool animate)> ShowInnerLevel;
    static inline std::function<void(float completion)> ShowProgress;
    static inline std::function<void(int score)> ShowScore;
    static inline std::function<void(int bestScore)> ShowBestScore;
    // Achievement tracker: "ReachNewLevel" with the new inner level.
    static inline std::function<void(int innerLevel)> ReachNewLevel;
    // Analytics: a classic inner level-up (level id, inner level).
    static inline std::function<void(int levelId, int innerLevel)> LogClassicLevelUp;
    // Attribution score milestones.
    static inline std::function<void(int totalPoints)> LogScoreEvent;
    // The stored best score of a mode; default ProfileManager.
    static inline std::function<int(GameMode mode)> GetBestScore;
    static inline std::function<void(int score, GameMode mode)> SetBestScore;
    // The board puts the queued gems on; the tray rebuilds its shape pool.
    static inline std::function<void(LevelupSystem& system)> SpawnQueuedGems;
    static inline std::function<void()> RebuildShapePool;

    static void Reset();

    static void CallShowSpawnGems(const LevelupSystem& system);
    static void CallShowInnerLevel(int innerLevel, bool animate);
    static void CallShowProgress(float completion);
    static void CallShowScore(int score);
    static void CallShowBestScore(int bestScore);
    static void CallReachNewLevel(int innerLevel);
    static void CallLogClassicLevelUp(int levelId, int innerLevel);
    static void CallLogScoreEvent(int totalPoints);
    static int CallGetBestScore(GameMode mode);
    static void CallSetBestScore(int score, GameMode mode);
    static void CallSpawnQueuedGems(LevelupSystem& system);
    static void CallRebuildShapePool();
};
