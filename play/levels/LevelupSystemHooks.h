#pragma once

#include "engine/core/HookSlot.h"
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
    static inline engine::HookSlot<void(const LevelupSystem& system)> ShowSpawnGems{"LevelupSystemHooks::ShowSpawnGems",
                                                                                    "screens"};
    static inline engine::HookSlot<void(int innerLevel, bool animate)> ShowInnerLevel{
        "LevelupSystemHooks::ShowInnerLevel", "screens"};
    static inline engine::HookSlot<void(float completion)> ShowProgress{"LevelupSystemHooks::ShowProgress", "screens"};
    static inline engine::HookSlot<void(int score)> ShowScore{"LevelupSystemHooks::ShowScore", "screens"};
    static inline engine::HookSlot<void(int bestScore)> ShowBestScore{"LevelupSystemHooks::ShowBestScore", "screens"};
    // Achievement tracker: "ReachNewLevel" with the new inner level.
    static inline engine::HookSlot<void(int innerLevel)> ReachNewLevel{"LevelupSystemHooks::ReachNewLevel", "services"};
    // Analytics: a classic inner level-up (level id, inner level).
    static inline engine::HookSlot<void(int levelId, int innerLevel)> LogClassicLevelUp{
        "LevelupSystemHooks::LogClassicLevelUp", "services"};
    // Attribution score milestones.
    static inline engine::HookSlot<void(int totalPoints)> LogScoreEvent{"LevelupSystemHooks::LogScoreEvent",
                                                                        "services"};
    // The stored best score of a mode. Optional: empty reads and writes the profile's store.
    static inline engine::HookSlot<int(GameMode mode)> GetBestScore{"LevelupSystemHooks::GetBestScore", "tests",
                                                                    engine::HookNeed::Optional};
    static inline engine::HookSlot<void(int score, GameMode mode)> SetBestScore{"LevelupSystemHooks::SetBestScore",
                                                                                "tests", engine::HookNeed::Optional};
    // The board puts the queued gems on; the tray rebuilds its shape pool.
    // Optional: empty asks the scene's board and tray.
    static inline engine::HookSlot<void(LevelupSystem& system)> SpawnQueuedGems{"LevelupSystemHooks::SpawnQueuedGems",
                                                                                "tests", engine::HookNeed::Optional};
    static inline engine::HookSlot<void()> RebuildShapePool{"LevelupSystemHooks::RebuildShapePool", "tests",
                                                            engine::HookNeed::Optional};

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
