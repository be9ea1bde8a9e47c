#pragma once

#include "engine/core/HookSlot.h"
#include "foundation/GameMode.h"

#include <functional>

// What the run controller reports to analytics, achievements, the leaderboard,
// the ad layer and the loyalty meter, which sit above play. Each is a
// replaceable function installed at start-up; an empty one does nothing or
// answers the default (no rewarded ad ready, immersive ads off, ads not removed).
class RunServices {
public:
    // Analytics of a run's start, end (when the rescue path starts) and restart.
    static inline engine::HookSlot<void(int levelId, int puzzleId, int difficulty)> OnJourneyModeStart{
        "RunServices::OnJourneyModeStart", "services"};
    static inline engine::HookSlot<void()> OnClassicModeStart{"RunServices::OnClassicModeStart", "services"};
    static inline engine::HookSlot<void(int levelId, int puzzleId, int difficulty)> OnJourneyLevelLose{
        "RunServices::OnJourneyLevelLose", "services"};
    static inline engine::HookSlot<void(int totalPoints)> OnClassicModeEnd{"RunServices::OnClassicModeEnd", "services"};
    static inline engine::HookSlot<void(int levelId, int puzzleId, int difficulty, int completePercent)>
        OnJourneyLevelRestart{"RunServices::OnJourneyLevelRestart", "services"};
    static inline engine::HookSlot<void(int totalPoints)> OnClassicModeRestart{"RunServices::OnClassicModeRestart",
                                                                               "services"};

    // Ads: a ready rewarded unit, the immersive in-game ads switch, owned ad removal.
    static inline engine::HookSlot<bool()> IsAnyUnitReady{"RunServices::IsAnyUnitReady", "services"};
    static inline engine::HookSlot<bool()> IsImmersiveAdsDisabled{"RunServices::IsImmersiveAdsDisabled", "shop"};
    static inline engine::HookSlot<bool()> IsDisableAds{"RunServices::IsDisableAds", "shop"};
    static inline engine::HookSlot<void(GameMode mode)> AudioAdOnGameStarted{"RunServices::AudioAdOnGameStarted",
                                                                             "shop"};
    static inline engine::HookSlot<void()> ResumeBannerAd{"RunServices::ResumeBannerAd", "shop"};
    // Loyalty meter highlight, when the meter exists.
    static inline engine::HookSlot<void()> HighlightMisplay{"RunServices::HighlightMisplay", "offers"};

    // Leaderboard and achievements at game over.
    static inline engine::HookSlot<void(int totalPoints)> RecordScore{"RunServices::RecordScore", "services"};
    static inline engine::HookSlot<void()> TrackGameOver{"RunServices::TrackGameOver", "services"};
    static inline engine::HookSlot<void()> DispatchAchievementQueue{"RunServices::DispatchAchievementQueue",
                                                                    "services"};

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
