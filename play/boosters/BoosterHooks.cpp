/*
 * Forwards the boosters' requests to whatever function sits in a static slot, testing the slot at
 * each call, so one can be installed or replaced while the game runs. An installed function stays
 * until it is overwritten or Reset empties the slot. Callers go through the Call methods rather
 * than the slots, because the handling of an empty slot lives there.
 */
#include "play/boosters/BoosterHooks.h"

#include "play/board/BoardHooks.h"
#include "play/run/RunScreens.h"
#include "play/run/RunServices.h"

// After this, the four calls with a fallback reach the run's seams and the others go quiet. A new
// slot has to be added here too, or its function would survive a reset.
void BoosterHooks::Reset() {
    IsGameOver = nullptr;
    ShowPnlGameOver = nullptr;
    SetBlockInput = nullptr;
    IsAnyUnitReady = nullptr;
    ShowRewardedAd = nullptr;
    OnClassicBoosterUse = nullptr;
    OnJourneyBoosterUse = nullptr;
    OnTapRewardedAdButton = nullptr;
    OnTapRewardedAdBoosterButton = nullptr;
    OnSkipAdTicketsUsed = nullptr;
    OnSkipAdTicketDownToZero = nullptr;
}

bool BoosterHooks::CallIsGameOver() { return IsGameOver ? IsGameOver() : RunScreens::CallIsGameOver(); }

void BoosterHooks::CallShowPnlGameOver(bool shown) {
    if (ShowPnlGameOver)
        ShowPnlGameOver(shown);
    else
        RunScreens::CallShowPnlGameOver(shown);
}

void BoosterHooks::CallSetBlockInput(bool blocked) {
    if (SetBlockInput)
        SetBlockInput(blocked);
    else
        BoardHooks::CallSetBlockInput(blocked);
}

bool BoosterHooks::CallIsAnyUnitReady() { return IsAnyUnitReady ? IsAnyUnitReady() : RunServices::CallIsAnyUnitReady(); }

// With no ad function installed, onSucceeded is dropped without being run, so no reward is
// granted.
void BoosterHooks::CallShowRewardedAd(std::function<void()> onSucceeded) {
    if (ShowRewardedAd) ShowRewardedAd(std::move(onSucceeded));
}

void BoosterHooks::CallOnClassicBoosterUse(const std::string& boosterName) {
    if (OnClassicBoosterUse) OnClassicBoosterUse(boosterName);
}

void BoosterHooks::CallOnJourneyBoosterUse(const std::string& boosterName, int levelId, int puzzleId, int difficulty) {
    if (OnJourneyBoosterUse) OnJourneyBoosterUse(boosterName, levelId, puzzleId, difficulty);
}

void BoosterHooks::CallOnTapRewardedAdButton(const std::string& gameMode) {
    if (OnTapRewardedAdButton) OnTapRewardedAdButton(gameMode);
}

void BoosterHooks::CallOnTapRewardedAdBoosterButton(const std::string& skillName, const std::string& gameMode) {
    if (OnTapRewardedAdBoosterButton) OnTapRewardedAdBoosterButton(skillName, gameMode);
}

void BoosterHooks::CallOnSkipAdTicketsUsed(int amount, const std::string& itemName) {
    if (OnSkipAdTicketsUsed) OnSkipAdTicketsUsed(amount, itemName);
}

void BoosterHooks::CallOnSkipAdTicketDownToZero(int currentLevelId) {
    if (OnSkipAdTicketDownToZero) OnSkipAdTicketDownToZero(currentLevelId);
}
