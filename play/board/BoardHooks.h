#pragma once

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
    static inline std::function<void(const std::string& name, const std::map<std::string, AnalyticsValue>& params)>
        LogEvent;
    // Achievement progress: "GotMultilines", "GotCombo", "CollectingGems" with their values.
    static inline std::function<void(const std::string& eventName, const std::vector<int>& values)> TrackEvent;
    // The goal tracker's current level id; 0 without a goal tracker.
    static inline std::function<int()> CurrentLevelId;
    // Whether the goal tracker reports the level completed; false without one.
    static inline std::function<bool()> LevelCompleted;
    static inline std::function<void(bool locked)> SetLockCompleteLevel;
    static inline std::function<void(Block& cell)> OnBombExploded;
    // HUD: the score effect of a clear, and the input blocker.
    static inline std::function<void(int points, int fullBoardPoints, int combo, int lines)> ShowPointScoreEffect;
    static inline std::function<void(bool blocked)> SetBlockInput;
    // Run controller: lines completed in the run.
    static inline std::function<void(int lines)> AddCompletedLines;
    // Opens the gem tutorial overlay.
    static inline std::function<void()> ShowGemTutorial;
    // Opens it and tells whether it opened; asked instead of ShowGemTutorial when set.
    static inline std::function<bool()> TryShowGemTutorial;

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
