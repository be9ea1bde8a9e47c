#pragma once

#include "engine/core/Math.h"
#include "foundation/GameMode.h"
#include "play/board/GameOverReason.h"

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

class Block;

// What the goal tracker asks of the HUD, the run screens, the running-game
// save and the services above play (analytics, attribution, LiveOps, the
// promotion rules, the background picker), which plug in later. Each is a
// replaceable function; an empty one does nothing, answers the default or
// logs a line, so a run plays headless.
class GoalHooks {
public:
    using AnalyticsValue = std::variant<int, std::string>;

    // HUD: refresh the goal widgets from restored goals.
    static inline std::function<void()> UpdateRequirements;
    // HUD: fly a caught lady bug from where it was caught (world position) to its goal widget.
    static inline std::function<void(const std::string& goalId, engine::Vector3 from)> UpdateLadyBug;
    // HUD: fly a bee from a hive (world position) to the goal widget and call
    // `arrived` when it lands (CreaturePools::FlyBee does the flight).
    // Empty: `arrived` runs at once.
    static inline std::function<void(const std::string& hiveId, engine::Vector3 from, const std::string& goalId,
                                     std::function<void()> arrived)>
        UpdateBee;
    // HUD: the small points of a placement at its position.
    static inline std::function<void(int points, float x, float y)> ShowSmallPointScoreEffect;
    // HUD banner; empty: the run controller's banner, else a log line.
    static inline std::function<void(const std::string& text)> ShowMessage;
    // The journey win popup, with the immersive ad or plain.
    static inline std::function<void(bool withAd)> ShowWinPopup;
    static inline std::function<void()> PlayWinSound;
    // Empty: the shape row's rescue hook.
    static inline std::function<void(GameOverReason reason)> TryRescueGame;

    // The saved run of a mode goes; empty: the scene's tracker clears it, else the player record drops it.
    static inline std::function<void(GameMode mode)> ClearProgressData;

    // Analytics and attribution.
    static inline std::function<void(int levelId, int puzzleId, int difficulty)> OnJourneyLevelWin;
    static inline std::function<void(const std::string& name, const std::map<std::string, AnalyticsValue>& params)>
        LogEvent;
    static inline std::function<void(int levelId)> LogJourneyLevelWinEvent;
    static inline std::function<void(int levelId)> LogJourneyLevelWonAttribution;
    static inline std::function<void()> LogDailyPuzzleCompletedAttribution;
    static inline std::function<void(int journeyLevel)> SetJourneyLevelProperty;
    // LiveOps level-up, when the facade exists.
    static inline std::function<void(int journeyLevel)> SendLevelUpEvent;
    // Promotion and event popups: a finished game, won or lost; a won journey level.
    static inline std::function<void(bool won)> OnGameFinished;
    static inline std::function<void()> OnJourneyLevelCompleted;
    // A new background id other than the previous; empty keeps the previous.
    static inline std::function<std::string(const std::string& previous)> GetRandomBgID;

    static void Reset();

    static void CallUpdateRequirements();
    static void CallUpdateLadyBug(const std::string& goalId, engine::Vector3 from);
    static void CallUpdateBee(const std::string& hiveId, engine::Vector3 from, const std::string& goalId,
                              std::function<void()> arrived);
    static void CallShowSmallPointScoreEffect(int points, float x, float y);
    static void CallShowMessage(const std::string& text);
    static void CallShowWinPopup(bool withAd);
    static void CallPlayWinSound();
    static void CallTryRescueGame(GameOverReason reason);
    static void CallClearProgressData(GameMode mode);
    static void CallOnJourneyLevelWin(int levelId, int puzzleId, int difficulty);
    static void CallLogEvent(const std::string& name, const std::map<std::string, AnalyticsValue>& params);
    static void CallLogJourneyLevelWinEvent(int levelId);
    static void CallLogJourneyLevelWonAttribution(int levelId);
    static void CallLogDailyPuzzleCompletedAttribution();
    static void CallSetJourneyLevelProperty(int journeyLevel);
    static void CallSendLevelUpEvent(int journeyLevel);
    static void CallOnGameFinished(bool won);
    static void CallOnJourneyLevelCompleted();
    static std::string CallGetRandomBgID(const std::string& previous);
};
