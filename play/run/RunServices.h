#pragma once

#include "foundation/GameMode.h"

#include <functional>

// What the run controller reports to analytics, achievements, the leaderboard,
// the ad layer and the loyalty meter, which sit above play. Each is a
// replaceable function installed at start-up; an empty one does nothing or
// answers the default (no rewarded ad ready, immersive ads off, ads not removed).
class RunServices {
public:
    // Analytics of a run's start, end (when the rescue path starts) and restart.
    static inline std::function<void(int levelId, int puzzleId, int difficulty)> OnJourneyModeStart;
    static inline std::function<void()> OnClassicModeStart;
    static inline std::function<void(int levelId, int puzzleId, int difficulty)> OnJourneyLevelLose;
    static inline std::function<void(int totalPoints)> OnClassicModeEnd;
    static inline std::function<void(int levelId, int puzzleId, int difficulty, int completePercent)>
        OnJourneyLevelRestart;
    static inline std::function<void(int totalPoints)> OnClassicModeRestart;

    // Ads: a ready rewarded unit, the immersive in-game ads switch, owned ad removal.
    static inline std::function<bool()> IsAnyUnitReady;
    static inline std::function<bool()> IsImmersiveAdsDisabled;
    static inline std::function<bool()> IsDisableAds;
    static inline std::function<void(GameMode mode)> AudioAdOnGameStarted;
    static inline std::function<void()> ResumeBannerAd;
    // Loyalty meter highlight, when the meter exists.
    static inline std::function<void()> HighlightMisplay;

    // Leaderboard and achievements at game over.
    static inline std::function<void(int totalPoints)> RecordScore;
    static inline std::function<void()> TrackGameOver;
    static inline std::function<void()> DispatchAchievementQueue;

    static void Reset();

    static void CallOnJourneyModeStart(int levelId, int puzzleId, int difficulty);
    static void CallOnClassicModeStart();
    static void CallOnJourneyLevelLose(int levelId, int puzzleId, int difficulty);
    static void CallOnClassicModeEnd(int totalPoints);
    static void CallOnJourneyLevelRestart(int levelId, int puzzleId, int difficulty, int completePercent);
    static void CallOnClassicModeRestart(int totalPoints);
    static bool CallIsAnyUnitReady();
    static bool CallIsImmersiveAdsDisabled();
    static bool CallIsDisableAds();
    static void CallAudioAdOnGameStarted(GameMode mode);
    static void CallResumeBannerAd();
    static void CallHighlightMisplay();
    static void CallRecordScore(int totalPoints);
    static void CallTrackGameOver();
    static void CallDispatchAchievementQueue();
};
