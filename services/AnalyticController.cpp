/*
 * Translates game happenings into named events with parameters and passes each to
 * AnalyticsManager::LogEvent. The start, end, win, lose and restart events of both modes begin
 * with the player's balance, while the remaining events carry just their own details. Most values
 * come from the caller; the journey level of a purchase or rewarded ad is read from the user data,
 * and the mode of a shown ad comes from the RunningGameMode hook, both at the moment of sending.
 * Event names and parameter keys are plain literals here, so changing one changes what all the
 * analytics sinks receive.
 */
#include "services/AnalyticController.h"

#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/Utils.h"
#include "services/AnalyticsManager.h"
#include "services/PlayerRecordOperations.h"

AnalyticsParameters AnalyticController::BalanceParameters() {
    AnalyticsParameters parameters;
    // The keys and their order come from the balance operation itself. A caller that later sets
    // one of the same keys replaces that amount in place instead of adding a second entry.
    for (const auto& [key, amount] : PlayerRecordOperations::CallGetUserBalanceForAnalytics()) parameters.Set(key, amount);
    return parameters;
}

int AnalyticController::JourneyLevel() { return TilvaroUserData::Instance().SecuredData.JourneyLevel; }

std::string AnalyticController::RunningGameModeText() {
    // Two cases end as empty text: no hook installed, and a hook that reports no running mode. The
    // test before the call keeps an empty slot from being invoked. The ad events still carry their
    // game_mode key in both cases.
    std::optional<GameMode> mode = RunningGameMode ? RunningGameMode() : std::nullopt;
    return mode ? Utils::ToTrackingString(*mode) : std::string();
}

void AnalyticController::OnClassicModeStart() { AnalyticsManager::LogEvent("classic_level_start", BalanceParameters()); }

void AnalyticController::OnClassicModeEnd(int score) {
    // Set returns a reference to the temporary parameters, which live until the whole LogEvent
    // statement ends, so chaining inside the argument is valid.
    AnalyticsManager::LogEvent("classic_level_end", BalanceParameters().Set("score", score));
}

void AnalyticController::OnClassicModeRestart(int score) {
    AnalyticsManager::LogEvent("classic_level_restart", BalanceParameters().Set("score", score));
}

void AnalyticController::OnClassicBoosterUse(const std::string& boosterName) {
    AnalyticsManager::LogEvent("classic_booster_use", AnalyticsParameters{{"booster_name", boosterName}});
}

namespace {
// Common parameters of the journey level events: the balance first, then the three level values.
// Journey(12, 3, 1) appends level_id 12, puzzle_id 3 and difficulty 1 in that order. It returns by
// value, so a caller can add more fields without affecting another event.
AnalyticsParameters Journey(int levelId, int puzzleId, int difficulty) {
    AnalyticsParameters parameters = AnalyticController::BalanceParameters();
    parameters.Set("level_id", levelId).Set("puzzle_id", puzzleId).Set("difficulty", difficulty);
    return parameters;
}
} // namespace

void AnalyticController::OnJourneyModeStart(int levelId, int puzzleId, int difficulty) {
    AnalyticsManager::LogEvent("journey_level_start", Journey(levelId, puzzleId, difficulty));
}

void AnalyticController::OnJourneyLevelWin(int levelId, int puzzleId, int difficulty) {
    AnalyticsManager::LogEvent("journey_level_win", Journey(levelId, puzzleId, difficulty));
}

void AnalyticController::OnJourneyLevelLose(int levelId, int puzzleId, int difficulty) {
    AnalyticsManager::LogEvent("journey_level_lose", Journey(levelId, puzzleId, difficulty));
}

void AnalyticController::OnJourneyLevelRestart(int levelId, int puzzleId, int difficulty, int progression) {
    // The progression is added last, after the difficulty, so the leading parameters match those
    // of the other journey level events.
    AnalyticsManager::LogEvent("journey_level_restart",
                               Journey(levelId, puzzleId, difficulty).Set("progression", progression));
}

void AnalyticController::OnJourneyBoosterUse(const std::string& boosterName, int levelId, int puzzleId, int difficulty) {
    // Built from its own list instead of Journey, so a booster event starts with the booster name
    // and carries no balance.
    AnalyticsManager::LogEvent("journey_booster_use", AnalyticsParameters{{"booster_name", boosterName},
                                                                          {"level_id", levelId},
                                                                          {"puzzle_id", puzzleId},
                                                                          {"difficulty", difficulty}});
}

void AnalyticController::OnTapStarterPackButton(int currentLevelId) {
    AnalyticsManager::LogEvent("starter_pack_button_tap", AnalyticsParameters{{"level_id", currentLevelId}});
}

void AnalyticController::OnTapSubscriptionButton(const std::string&, int currentLevelId) {
    AnalyticsManager::LogEvent("subscription_button_tap", AnalyticsParameters{{"level_id", currentLevelId}});
}

void AnalyticController::OnIAPPurchased(const std::string& iapName, const std::string& purchasePlace,
                                        const std::string& couponId) {
    // The level is looked up here because the purchase call does not supply it. The coupon id is
    // sent even when it is empty, so the event keeps the same four keys with or without a coupon.
    AnalyticsManager::LogEvent("iap_purchased", AnalyticsParameters{{"iap_name", iapName},
                                                                    {"coupon_id", couponId},
                                                                    {"screen", purchasePlace},
                                                                    {"level_id", JourneyLevel()}});
}

void AnalyticController::OnInterstitialAdShown() {
    AnalyticsManager::LogEvent("interstitial_shown", AnalyticsParameters{{"game_mode", RunningGameModeText()}});
}

void AnalyticController::OnRewardedAdShown() {
    // The level sent is the stored journey level, whatever mode is running, so it has to be read
    // together with game_mode.
    AnalyticsManager::LogEvent("rv_shown",
                               AnalyticsParameters{{"game_mode", RunningGameModeText()}, {"level_id", JourneyLevel()}});
}

void AnalyticController::OnTapRewardedAdButton(const std::string& gameMode) {
    // For taps the caller names the mode; the hook is used just for the ads that were shown.
    AnalyticsManager::LogEvent("rv_button_tap", AnalyticsParameters{{"game_mode", gameMode}});
}

void AnalyticController::OnTapRewardedAdBoosterButton(const std::string& skillName, const std::string& gameMode) {
    AnalyticsManager::LogEvent("rv_booster_tap", AnalyticsParameters{{"booster_name", skillName}, {"game_mode", gameMode}});
}

void AnalyticController::OnTapRewardedAdReviveButton(const std::string& gameMode) {
    // This key and value form reaches GameAnalytics as a single design event, whereas the
    // parameter list form sends a general event plus one for each parameter.
    AnalyticsManager::LogEvent("rv_revive_tap", "game_mode", gameMode);
}

// The screen is not part of the event, so taps from different locations are counted together. The
// achievements button works the same way.
void AnalyticController::OnTapLeaderboardButton(UILocation) { AnalyticsManager::LogEvent("leaderboard_button"); }

void AnalyticController::OnTapAchievementsButton(UILocation) { AnalyticsManager::LogEvent("achievements_button"); }

void AnalyticController::OnSettingVibration(bool isOn) {
    // The new state is told by the event name alone; no parameter goes with it.
    AnalyticsManager::LogEvent(isOn ? "vibration_enabled" : "vibration_disabled");
}

void AnalyticController::OnSettingSound(bool isOn) { AnalyticsManager::LogEvent(isOn ? "sound_enabled" : "sound_disabled"); }

void AnalyticController::OnChangeLanguage(const std::string& language) {
    AnalyticsManager::LogEvent("select_language", "language_chosen", language);
}

void AnalyticController::OnClaimCoupon(const std::string& couponId, int currentLevelId) {
    std::string eventName;
    // The ids must match exactly. For example, "more_50_percent_values" is sent as
    // "coupon_offer_claim_50". An id outside these three returns without sending anything, so a
    // new coupon needs its own branch to be counted.
    if (couponId == "more_50_percent_values") eventName = "coupon_offer_claim_50";
    else if (couponId == "more_100_percent_values") eventName = "coupon_offer_claim_100";
    else if (couponId == "discount_40_percent") eventName = "coupon_discount_claim";
    else return;
    AnalyticsManager::LogEvent(eventName, AnalyticsParameters{{"level_id", currentLevelId}});
}

void AnalyticController::OnTapShopButton(int currentLevelId) {
    AnalyticsManager::LogEvent("shop_button_tap", AnalyticsParameters{{"level_id", currentLevelId}});
}

void AnalyticController::OnScoreMadnessBundleDisplayed(int currentLevelId) {
    AnalyticsManager::LogEvent("score_madness_offer_displayed", AnalyticsParameters{{"level_id", currentLevelId}});
}

void AnalyticController::OnTapBuyIap(const std::string& iapName, int currentLevelId) {
    AnalyticsManager::LogEvent("iap_tap", AnalyticsParameters{{"iap_name", iapName}, {"level_id", currentLevelId}});
}

void AnalyticController::OnSkipAdTicketsUsed(int amount, const std::string& itemName) {
    AnalyticsManager::LogEvent("skipi_used", AnalyticsParameters{{"amount", amount}, {"item_name", itemName}});
}

void AnalyticController::OnSkipAdTicketDownToZero(int currentLevelId) {
    // No balance is checked here; the caller decides when the tickets have run out, and each call
    // sends one event.
    AnalyticsManager::LogEvent("skipi_currency_zero", AnalyticsParameters{{"level_id", currentLevelId}});
}
