#pragma once

#include <functional>
#include <string>

// What the boosters ask of the HUD, the rewarded ads and analytics, which sit
// above play or arrive later. Each is a replaceable function. An empty HUD or
// ad-readiness function falls back to the run's own seams (RunScreens,
// BoardHooks, RunServices); an empty ad or analytics function does nothing.
class BoosterHooks {
public:
    // HUD: the in-play game-over panel (whether it is up, showing or hiding it) and the input blocker.
    static inline std::function<bool()> IsGameOver;
    static inline std::function<void(bool shown)> ShowPnlGameOver;
    static inline std::function<void(bool blocked)> SetBlockInput;
    // Rewarded ads: a ready unit; showing one calls onSucceeded once when the reward is earned.
    static inline std::function<bool()> IsAnyUnitReady;
    static inline std::function<void(std::function<void()> onSucceeded)> ShowRewardedAd;
    // Analytics.
    static inline std::function<void(const std::string& boosterName)> OnClassicBoosterUse;
    static inline std::function<void(const std::string& boosterName, int levelId, int puzzleId, int difficulty)>
        OnJourneyBoosterUse;
    static inline std::function<void(const std::string& gameMode)> OnTapRewardedAdButton;
    static inline std::function<void(const std::string& skillName, const std::string& gameMode)>
        OnTapRewardedAdBoosterButton;
    static inline std::function<void(int amount, const std::string& itemName)> OnSkipAdTicketsUsed;
    static inline std::function<void(int currentLevelId)> OnSkipAdTicketDownToZero;

    static void Reset();

    static bool CallIsGameOver();
    static void CallShowPnlGameOver(bool shown);
    static void CallSetBlockInput(bool blocked);
    static bool CallIsAnyUnitReady();
    static void CallShowRewardedAd(std::function<void()> onSucceeded);
    static void CallOnClassicBoosterUse(const std::string& boosterName);
    static void CallOnJourneyBoosterUse(const std::string& boosterName, int levelId, int puzzleId, int difficulty);
    static void CallOnTapRewardedAdButton(const std::string& gameMode);
    static void CallOnTapRewardedAdBoosterButton(const std::string& skillName, const std::string& gameMode);
    static void CallOnSkipAdTicketsUsed(int amount, const std::string& itemName);
    static void CallOnSkipAdTicketDownToZero(int currentLevelId);
};
