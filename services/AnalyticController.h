#pragma once

#include "engine/core/HookSlot.h"
#include "foundation/GameMode.h"
#include "foundation/core/Corvend/Singleton.h"
#include "services/AnalyticsParameters.h"

#include <functional>
#include <optional>
#include <string>

// The game's catalogue of analytics events: one operation per happening, each
// building its event and sending it once through AnalyticsManager.
class AnalyticController : public Corvend::Singleton<AnalyticController> {
public:
    enum class UILocation { GAME_OVER_SCREEN = 1, PAUSE_SCREEN = 2, MAIN_SCREEN = 3, SETTINGS_SCREEN = 4 };

    // The mode of the run being played, none outside the play scene. The
    // services' seams install it; the advertisement events read it.
    static inline engine::HookSlot<std::optional<GameMode>()> RunningGameMode{"AnalyticController::RunningGameMode",
                                                                              "services"};

    void OnClassicModeStart();
    void OnClassicModeEnd(int score);
    void OnClassicModeRestart(int score);
    void OnClassicBoosterUse(const std::string& boosterName);
    void OnJourneyModeStart(int levelId, int puzzleId, int difficulty);
    void OnJourneyLevelWin(int levelId, int puzzleId, int difficulty);
    void OnJourneyLevelLose(int levelId, int puzzleId, int difficulty);
    void OnJourneyLevelRestart(int levelId, int puzzleId, int difficulty, int progression);
    void OnJourneyBoosterUse(const std::string& boosterName, int levelId, int puzzleId, int difficulty);
    void OnTapStarterPackButton(int currentLevelId);
    void OnTapSubscriptionButton(const std::string& subscriptionId, int currentLevelId);
    void OnIAPPurchased(const std::string& iapName, const std::string& purchasePlace, const std::string& couponId);
    void OnInterstitialAdShown();
    void OnRewardedAdShown();
    void OnTapRewardedAdButton(const std::string& gameMode);
    void OnTapRewardedAdBoosterButton(const std::string& skillName, const std::string& gameMode);
    void OnTapRewardedAdReviveButton(const std::string& gameMode);
    void OnTapLeaderboardButton(UILocation location);
    void OnTapAchievementsButton(UILocation location);
    void OnSettingVibration(bool isOn);
    void OnSettingSound(bool isOn);
    void OnChangeLanguage(const std::string& language);
    void OnClaimCoupon(const std::string& couponId, int currentLevelId);
    void OnTapShopButton(int currentLevelId);
    void OnScoreMadnessBundleDisplayed(int currentLevelId);
    void OnTapBuyIap(const std::string& iapName, int currentLevelId);
    void OnSkipAdTicketsUsed(int amount, const std::string& itemName);
    void OnSkipAdTicketDownToZero(int currentLevelId);

    // Called by their screens; they send nothing.
    void OnTapVipOfferButton() {}
    void OnTapNoAdsButton() {}
    void OnLevelUp(int levelId, int innerLevel) {}
    void OnTapMoreGamesButton() {}
    void OnTapCloseInReviewPopup() {}
    void OnTapNoInReviewPopup() {}
    void OnTapYesInReviewPopup() {}

    // The owned balance as the first parameters of an event.
    static AnalyticsParameters BalanceParameters();

private:
    static int JourneyLevel();
    static std::string RunningGameModeText();
};
