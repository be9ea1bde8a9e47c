#pragma once

#include "foundation/GameMode.h"
#include "foundation/core/Common/Singleton.h"
#include "foundation/design/Coupon.h"
#include "shell/ui/UIGroupData.h"

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

// Which sales popup follows a finished game: the starter pack when it falls
// due, else a coupon gift after a journey win, else (once the player has
// played enough) the shop the very first time and then, every few games, one
// offer drawn from a shuffled bag. The game counters live for one launch.
class PromotionPopupManager : public Common::Singleton<PromotionPopupManager> {
public:
    static constexpr const char* ShopFirstShowedKey = "shop_first_showed";
    static constexpr const char* FirstSubscriptionId = "FirstlySubscription";

    struct ShopPopupData {
        std::string Id;
        std::type_index PopupType;
        std::shared_ptr<UIGroupData> Data;
    };

    bool shopFirstShowed = false;
    // Starts high, so the first eligible game end of a launch shows a promotion.
    int gamePlayedCount = 9999;
    bool winInLastGame = false;

    // Every finished run.
    void OnGameCompleted(GameMode mode, bool isWin);

    void CheckAndShowPromotionPopup();
    bool CheckAndShowStarterPackPopup();
    bool CheckAndShowClaimCouponPopup();
    void ShowRandomPromotionPopup();
    void OnClaimFirstPurchaseCoupon(const Design::Coupon& coupon);

    const std::vector<ShopPopupData>& ShopPopupIds() const { return shopPopupIds; }
    // The bag: indexes into ShopPopupIds still to be drawn.
    const std::vector<int>& ShopPopupIndexes() const { return shopPopupIndexes; }

    // Whole days from the first-open midnight to the device's local now, to
    // the nearest whole day (halves to the even day).
    static int DaysSinceFirstOpen();
    // The present day of a coupon config reached by `days`: its latest entry
    // at or below `days`; none when no entry is reached or the one reached is negative.
    static std::optional<int> PresentDay(const std::vector<int32_t>& presentDays, int days);
    // Whether a player with `bought` purchases may get a coupon that asks for `required`.
    static bool MeetsPurchaseRule(int32_t bought, int32_t required);

protected:
    void Init() override;

private:
    // The thresholds of the offers: below the journey level, enough classic games are needed.
    static bool ReachedThresholds(int32_t journeyLevelActive, int32_t classicPlaytimesActive);
    bool IsEligible(const ShopPopupData& entry) const;

    std::vector<ShopPopupData> shopPopupIds;
    std::vector<int> shopPopupIndexes;
};
