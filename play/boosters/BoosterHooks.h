#pragma once

#include "engine/core/HookSlot.h"

#include <functional>
#include <string>

// What the boosters ask of the HUD, the rewarded ads and analytics, which sit
// above play or arrive later. Each is a replaceable function. An empty HUD or
// ad-readiness function falls back to the run's own seams (RunScreens,
// BoardHooks, RunServices); an empty ad or analytics function does nothing.
class BoosterHooks {
public:
    // HUD: the in-play game-over panel (whether it is up, showing or hiding it) and the input blocker.
    static inline engine::HookSlot<bool()> IsGameOver{"BoosterHooks::IsGameOver", "screens"};
    static inline engine::HookSlot<void(bool shown)> ShowPnlGameOver{"BoosterHooks::ShowPnlGameOver", "screens"};
    static inline engine::HookSlot<void(bool blocked)> SetBlockInput{"BoosterHooks::SetBlockInput", "screens"};
    // Rewarded ads: a ready unit (optional: empty asks RunServices::IsAnyUnitReady); showing one calls
    // onSucceeded once when the reward is earned.
    static inline engine::HookSlot<bool()> IsAnyUnitReady{"BoosterHooks::IsAnyUnitReady", "tests",
                                                          engine::HookNeed::Optional};
    static inline engine::HookSlot<void(std::function<void()> onSucceeded)> ShowRewardedAd{
        "BoosterHooks::ShowRewardedAd", "shop"};
    // Analytics.
    static inline engine::HookSlot<void(const std::string& boosterName)> OnClassicBoosterUse{
        "BoosterHooks::OnClassicBoosterUse", "services"};
    static inline engine::HookSlot<void(const std::string& boosterName, int levelId, int puzzleId, int difficulty)>
        OnJourneyBoosterUse{"BoosterHooks::OnJourneyBoosterUse", "services"};
    static inline engine::HookSlot<void(const std::string& gameMode)> OnTapRewardedAdButton{
        "BoosterHooks::OnTapRewardedAdButton", "services"};
    static inline engine::HookSlot<void(const std::string& skillName, const std::string& gameMode)>
        OnTapRewardedAdBoosterButton{"BoosterHooks::OnTapRewardedAdBoosterButton", "services"};
    static inline engine::HookSlot<void(int amount, const std::string& itemName)> OnSkipAdTicketsUsed{
        "BoosterHooks::OnSkipAdTicketsUsed", "services"};
    static inline engine::HookSlot<void(int currentLevelId)> OnSkipAdTicketDownToZero{
        "BoosterHooks::OnSkipAdTicketDownToZero", "services"};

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
