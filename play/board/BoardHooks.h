#pragma once

#include "engine/core/HookSlot.h"

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

class Block;

// What the board asks of the run controller, the goal tracker, the HUD and the
// analytics and achievement services, which sit above it or arrive later. Each
// is a replaceable function; an empty one does nothing (or answers the default).
class BoardHooks {
public:
    using AnalyticsValue = std::variant<int, std::string>;

    // Analytics event with named parameters ("combo_triggered", "full_grid_clear").
    static inline engine::HookSlot<void(const std::string& name, const std::map<std::string, AnalyticsValue>& params)>
        LogEvent{"BoardHooks::LogEvent", "services"};
    // Achievement progress: "GotMultilines", "GotCombo", "CollectingGems" with their values.
    static inline engine::HookSlot<void(const std::string& eventName, const std::vector<int>& values)> TrackEvent{
        "BoardHooks::TrackEvent", "services"};
    // The goal tracker's own: optional, since the play scene's goal tracker fills them
    // while a run is up and empty answers as without one.
    // The current level id; 0 without a goal tracker.
    static inline engine::HookSlot<int()> CurrentLevelId{"BoardHooks::CurrentLevelId", "play",
                                                         engine::HookNeed::Optional};
    // Whether the goal tracker reports the level completed; false without one.
    static inline engine::HookSlot<bool()> LevelCompleted{"BoardHooks::LevelCompleted", "play",
                                                          engine::HookNeed::Optional};
    static inline engine::HookSlot<void(bool locked)> SetLockCompleteLevel{"BoardHooks::SetLockCompleteLevel", "play",
                                                                           engine::HookNeed::Optional};
    static inline engine::HookSlot<void(Block& cell)> OnBombExploded{"BoardHooks::OnBombExploded", "play",
                                                                     engine::HookNeed::Optional};
    // HUD: the score effect of a clear, and the input blocker.
    static inline engine::HookSlot<void(int points, int fullBoardPoints, int combo, int lines)> ShowPointScoreEffect{
        "BoardHooks::ShowPointScoreEffect", "screens"};
    static inline engine::HookSlot<void(bool blocked)> SetBlockInput{"BoardHooks::SetBlockInput", "screens"};
    // Run controller: lines completed in the run. Optional: the play scene's run controller fills it while a run is up.
    static inline engine::HookSlot<void(int lines)> AddCompletedLines{"BoardHooks::AddCompletedLines", "play",
                                                                      engine::HookNeed::Optional};
    // Opens the gem tutorial overlay. Optional: TryShowGemTutorial is asked first and is the one the game fills.
    static inline engine::HookSlot<void()> ShowGemTutorial{"BoardHooks::ShowGemTutorial", "tests",
                                                           engine::HookNeed::Optional};
    // Opens it and tells whether it opened; asked instead of ShowGemTutorial when set.
    static inline engine::HookSlot<bool()> TryShowGemTutorial{"BoardHooks::TryShowGemTutorial", "screens"};

    static void Reset();

    static void CallLogEvent(const std::string& name, const std::map<std::string, AnalyticsValue>& params);
    static void CallTrackEvent(const std::string& eventName, const std::vector<int>& values);
    static int CallCurrentLevelId();
    static bool CallLevelCompleted();
    static void CallSetLockCompleteLevel(bool locked);
    static void CallOnBombExploded(Block& cell);
    static void CallShowPointScoreEffect(int points, int fullBoardPoints, int combo, int lines);
    static void CallSetBlockInput(bool blocked);
    static void CallAddCompletedLines(int lines);
    // False only when the tutorial could not open, so it is offered again with the next gems.
    static bool CallShowGemTutorial();
};
