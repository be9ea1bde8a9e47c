#pragma once

#include <string>

// The attribution event tokens of the game's other reports, by role. Build
// settings ("Tokens" of settings/attribution.json); an unset role is empty,
// which the attribution manager refuses.
class AdjustTokens {
public:
    static std::string FirstPurchase() { return Get("FirstPurchase"); }
    static std::string NoAdsPurchase() { return Get("NoAdsPurchase"); }
    static std::string StarterPackPurchase() { return Get("StarterPackPurchase"); }
    static std::string WeeklySubscription() { return Get("WeeklySubscription"); }
    static std::string MonthlySubscription() { return Get("MonthlySubscription"); }
    static std::string SubscriptionPurchase() { return Get("SubscriptionPurchase"); }
    static std::string InterstitialDisplayed() { return Get("InterstitialDisplayed"); }
    static std::string RewardedReward() { return Get("RewardedReward"); }
    static std::string DailyPuzzleCompleted() { return Get("DailyPuzzleCompleted"); }
    static std::string JourneyLevelWon() { return Get("JourneyLevelWon"); }

    static std::string Get(const std::string& role);
    // Reads the settings again (tests change them).
    static void Reload();
};
