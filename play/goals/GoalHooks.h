#pragma once

#include "engine/core/HookSlot.h"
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
    static inline engine::HookSlot<void()> UpdateRequirements{"GoalHooks::UpdateRequirements", "screens"};
    // HUD: fly a caught lady bug from where it was caught (world position) to its goal widget.
    static inline engine::HookSlot<void(const std::string& goalId, engine::Vector3 from)> UpdateLadyBug{
        "GoalHooks::UpdateLadyBug", "screens"};
    // HUD: fly a bee from a hive (world position) to the goal widget and call
    // `arrived` when it lands (CreaturePools::FlyBee does the flight).
    // Empty: `arrived` runs at once.
    static inline engine::HookSlot<void(const std::string& hiveId, engine::Vector3 from, const std::string& goalId,
                                        std::function<void()> arrived)>
        UpdateBee{"GoalHooks::UpdateBee", "screens"};
    // HUD: the small points of a placement at its position.
    static inline engine::HookSlot<void(int points, float x, float y)> ShowSmallPointScoreEffect{
        "GoalHooks::ShowSmallPointScoreEffect", "screens"};
    // HUD banner; empty: the run controller's banner, else a log line.
    static inline engine::HookSlot<void(const std::string& text)> ShowMessage{"GoalHooks::ShowMessage", "screens"};
    // The journey win popup, with the immersive ad or plain.
    static inline engine::HookSlot<void(bool withAd)> ShowWinPopup{"GoalHooks::ShowWinPopup", "screens"};
    // Optional: empty plays the audio controller's win sound.
    static inline engine::HookSlot<void()> PlayWinSound{"GoalHooks::PlayWinSound", "tests", engine::HookNeed::Optional};
    // Optional: empty goes to the shape row's rescue hook.
    static inline engine::HookSlot<void(GameOverReason reason)> TryRescueGame{"GoalHooks::TryRescueGame", "tests",
                                                                              engine::HookNeed::Optional};

    // The saved run of a mode goes. Optional: empty, the scene's tracker clears it, else the player record drops it.
    static inline engine::HookSlot<void(GameMode mode)> ClearProgressData{"GoalHooks::ClearProgressData", "tests",
                                                                          engine::HookNeed::Optional};

    // Analytics and attribution.
    static inline engine::HookSlot<void(int levelId, int puzzleId, int difficulty)> OnJourneyLevelWin{
        "GoalHooks::OnJourneyLevelWin", "services"};
    static inline engine::HookSlot<void(const std::string& name, const std::map<std::string, AnalyticsValue>& params)>
        LogEvent{"GoalHooks::LogEvent", "services"};
    static inline engine::HookSlot<void(int levelId)> LogJourneyLevelWinEvent{"GoalHooks::LogJourneyLevelWinEvent",
                                                                              "services"};
    static inline engine::HookSlot<void(int levelId)> LogJourneyLevelWonAttribution{
        "GoalHooks::LogJourneyLevelWonAttribution", "services"};
    static inline engine::HookSlot<void()> LogDailyPuzzleCompletedAttribution{
        "GoalHooks::LogDailyPuzzleCompletedAttribution", "services"};
    static inline engine::HookSlot<void(int journeyLevel)> SetJourneyLevelProperty{"GoalHooks::SetJourneyLevelProperty",
                                                                                   "services"};
    // LiveOps level-up, when the facade exists.
    static inline engine::HookSlot<void(int journeyLevel)> SendLevelUpEvent{"GoalHooks::SendLevelUpEvent", "liveops"};
    // Promotion and event popups: a finished game, won or lost; a won journey level.
    static inline engine::HookSlot<void(bool won)> OnGameFinished{"GoalHooks::OnGameFinished", "shop"};
    static inline engine::HookSlot<void()> OnJourneyLevelCompleted{"GoalHooks::OnJourneyLevelCompleted", "shop"};
    // A new background id other than the previous; empty keeps the previous.
    static inline engine::HookSlot<std::string(const std::string& previous)> GetRandomBgID{"GoalHooks::GetRandomBgID",
                                                                                           "screens"};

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
