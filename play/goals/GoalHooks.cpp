/*
 * Routes each request of the goal tracker to whatever function is plugged into the matching static
 * slot. Each Call method tests its slot first, and a plugged function replaces the built-in
 * behaviour instead of adding to it. With an empty slot, the notifications and analytics calls are
 * dropped, while banners, the win popup, sound, rescue and save clearing fall back to scene
 * objects, another hook class, the player record or a log line. The slots are shared by the whole
 * program, so a plugged function stays in force across runs until it is replaced or Reset empties
 * it.
 */
#include "play/goals/GoalHooks.h"

#include "engine/core/Log.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "play/progress/GameProgressTracker.h"
#include "play/run/InGameMessage.h"
#include "play/shapes/ShapeHooks.h"
#include "shell/audio/AudioController.h"

// Has to name every slot declared in the class: one left out would keep its old function after a
// reset.
void GoalHooks::Reset() {
    UpdateRequirements = nullptr;
    UpdateLadyBug = nullptr;
    UpdateBee = nullptr;
    ShowSmallPointScoreEffect = nullptr;
    ShowMessage = nullptr;
    ShowWinPopup = nullptr;
    PlayWinSound = nullptr;
    TryRescueGame = nullptr;
    ClearProgressData = nullptr;
    OnJourneyLevelWin = nullptr;
    LogEvent = nullptr;
    LogJourneyLevelWinEvent = nullptr;
    LogJourneyLevelWonAttribution = nullptr;
    LogDailyPuzzleCompletedAttribution = nullptr;
    SetJourneyLevelProperty = nullptr;
    SendLevelUpEvent = nullptr;
    OnGameFinished = nullptr;
    OnJourneyLevelCompleted = nullptr;
    GetRandomBgID = nullptr;
}

void GoalHooks::CallUpdateRequirements() {
    if (UpdateRequirements) UpdateRequirements();
}

void GoalHooks::CallUpdateLadyBug(const std::string& goalId, engine::Vector3 from) {
    if (UpdateLadyBug) UpdateLadyBug(goalId, from);
}

void GoalHooks::CallUpdateBee(const std::string& hiveId, engine::Vector3 from, const std::string& goalId,
                              std::function<void()> arrived) {
    // A plugged function takes over `arrived` and with it the duty to call it; the return keeps
    // the moved-from callback from being tested below.
    if (UpdateBee) {
        UpdateBee(hiveId, from, goalId, std::move(arrived));
        return;
    }
    // Nothing to fly: the bee has arrived.
    if (arrived) arrived();
}

void GoalHooks::CallShowSmallPointScoreEffect(int points, float x, float y) {
    if (ShowSmallPointScoreEffect) ShowSmallPointScoreEffect(points, x, y);
}

void GoalHooks::CallShowMessage(const std::string& text) {
    if (ShowMessage) {
        ShowMessage(text);
        return;
    }
    // Looked up on each call, so no banner pointer can outlive its scene; with several live ones
    // only the first shows the text.
    auto banners = SceneObjects::FindLive<InGameMessage>();
    if (!banners.empty()) {
        banners.front()->ShowMessage(text);
        return;
    }
    engine::Log::Info("[GameplayManager] ShowMessage: " + text);
}

void GoalHooks::CallShowWinPopup(bool withAd) {
    if (ShowWinPopup) {
        ShowWinPopup(withAd);
        return;
    }
    // The std::string wrapper is needed because two character pointers can't be joined with +.
    engine::Log::Info(std::string("[GameplayManager] ShowWinPopup: ") + (withAd ? "UIWinWithAd" : "UIWin"));
}

void GoalHooks::CallPlayWinSound() {
    if (PlayWinSound) {
        PlayWinSound();
        return;
    }
    if (Corvend::AudioController* audio = Corvend::AudioController::Instance()) audio->PlayWinSound();
}

void GoalHooks::CallTryRescueGame(GameOverReason reason) {
    if (TryRescueGame) {
        TryRescueGame(reason);
        return;
    }
    ShapeHooks::CallTryRescueGame(reason);
}

void GoalHooks::CallClearProgressData(GameMode mode) {
    if (ClearProgressData) {
        ClearProgressData(mode);
        return;
    }
    // The scene's tracker also forgets the run it holds.
    auto trackers = SceneObjects::FindLive<GameProgressTracker>();
    // `mode` is not passed on here: the tracker clears the run it holds, and only the hook and the
    // player record go by the argument.
    if (!trackers.empty()) {
        trackers.front()->ClearProgressData();
        return;
    }
    TilvaroUserData::Instance().DeleteGameplayProgress(mode);
}

void GoalHooks::CallOnJourneyLevelWin(int levelId, int puzzleId, int difficulty) {
    if (OnJourneyLevelWin) OnJourneyLevelWin(levelId, puzzleId, difficulty);
}

void GoalHooks::CallLogEvent(const std::string& name, const std::map<std::string, AnalyticsValue>& params) {
    if (LogEvent) LogEvent(name, params);
}

void GoalHooks::CallLogJourneyLevelWinEvent(int levelId) {
    if (LogJourneyLevelWinEvent) LogJourneyLevelWinEvent(levelId);
}

void GoalHooks::CallLogJourneyLevelWonAttribution(int levelId) {
    if (LogJourneyLevelWonAttribution) LogJourneyLevelWonAttribution(levelId);
}

void GoalHooks::CallLogDailyPuzzleCompletedAttribution() {
    if (LogDailyPuzzleCompletedAttribution) LogDailyPuzzleCompletedAttribution();
}

void GoalHooks::CallSetJourneyLevelProperty(int journeyLevel) {
    if (SetJourneyLevelProperty) SetJourneyLevelProperty(journeyLevel);
}

void GoalHooks::CallSendLevelUpEvent(int journeyLevel) {
    if (SendLevelUpEvent) SendLevelUpEvent(journeyLevel);
}

void GoalHooks::CallOnGameFinished(bool won) {
    if (OnGameFinished) OnGameFinished(won);
}

void GoalHooks::CallOnJourneyLevelCompleted() {
    if (OnJourneyLevelCompleted) OnJourneyLevelCompleted();
}

// The result may equal the argument: with an empty slot "a" gives "a", so callers can't count on a
// change.
std::string GoalHooks::CallGetRandomBgID(const std::string& previous) {
    return GetRandomBgID ? GetRandomBgID(previous) : previous;
}
