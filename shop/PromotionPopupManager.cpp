/*
 * Picks at most one sales popup after a finished game: CheckAndShowPromotionPopup tries its steps
 * in order and returns at the first that applies. OnGameCompleted has to run before it, because
 * the coupon step reads winInLastGame and the repeat step reads gamePlayedCount. The starter pack
 * window and the coupon showings are kept in the player record, and the first shop visit in the
 * preferences, so these steps do not repeat after a restart. Init builds the offer table, and the
 * bag holds positions in that table.
 */
#include "shop/PromotionPopupManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "foundation/design/DesignData.h"
#include "foundation/time/DateTimeManager.h"
#include "foundation/time/DeviceClock.h"
#include "foundation/time/TimeSpan.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/DataHelper.h"
#include "foundation/utils/Utils.h"
#include "services/AnalyticController.h"
#include "shell/ui/UIManager.h"
#include "shop/IAPDataManager.h"
#include "shop/PurchaseHandler.h"
#include "shop/sales/SalesPopupGate.h"
#include "shop/sales/StarterPackPopup.h"
#include "shop/sales/UIPopupCoupon.h"
#include "shop/sales/UIPopupHighRoller.h"
#include "shop/sales/UIPopupShopItem.h"
#include "shop/sales/UIPopupShopItemCustom1.h"
#include "shop/sales/UIPopupTheHammer.h"
#include "shop/ui/UIShop.h"
#include "shop/ui/UISubscription.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>

namespace {

std::shared_ptr<UIGroupData> Offer(const std::string& id, bool hideAmount = false) {
    auto data = std::make_shared<UIPopupShopItem::Data>();
    data->ShopItemId = id;
    data->HideItemAmount = hideAmount;
    return data;
}

Design::DesignData* Designed() { return Design::DesignData::Instance(); }

// Takes a type index so that one table can list popups of different classes. Without a UI manager
// nothing opens and the result is false.
bool Open(std::type_index type, std::shared_ptr<UIGroupData> data) {
    UIManager* ui = UIManager::Instance();
    return ui != nullptr && ui->ShowUIGroupOverlay(type, std::move(data));
}

} // namespace

void PromotionPopupManager::Init() {
    shopFirstShowed = engine::Preferences::Instance().GetInt(ShopFirstShowedKey) == 1;
    gamePlayedCount = 9999;
    auto subscription = std::make_shared<UISubscription::Data>();
    subscription->Place = "offer";
    auto starterPack = std::make_shared<StarterPackPopup::Data>();
    starterPack->Screen = "offer";
    // The data objects are built once and shared: each draw of an entry passes the same pointer
    // again. IsEligible compares these ids as text, so an id changed here alone would skip its
    // check and count as eligible.
    shopPopupIds = {
        {"no_ads", typeid(UIPopupShopItemCustom1), Offer("no_ads", true)},
        {"rewards_master", typeid(UIPopupShopItem), Offer("rewards_master")},
        {"score_madness", typeid(UIPopupShopItem), Offer("score_madness")},
        {"hammer", typeid(UIPopupTheHammer), Offer("hammer")},
        {"high_roller", typeid(UIPopupHighRoller), Offer("high_roller")},
        {"rotate_bundle", typeid(UIPopupShopItemCustom1), Offer("rotate_bundle")},
        {FirstSubscriptionId, typeid(UISubscription), subscription},
        {"StarterPack", typeid(StarterPackPopup), starterPack},
    };
}

void PromotionPopupManager::OnGameCompleted(GameMode, bool isWin) {
    winInLastGame = isWin;
    ++gamePlayedCount;
}

// Either measure is enough: with thresholds of level 5 and 10 games, a player at level 3 with 10
// classic games passes.
bool PromotionPopupManager::ReachedThresholds(int32_t journeyLevelActive, int32_t classicPlaytimesActive) {
    const TilvaroUserData& record = TilvaroUserData::Instance();
    if (record.SecuredData.JourneyLevel >= journeyLevelActive) return true;
    return record.TrackingData.GetPlaytimes(GameMode::Mode9x9Normal) >= classicPlaytimesActive;
}

void PromotionPopupManager::CheckAndShowPromotionPopup() {
    // Never over a popup the player is using; the counters wait for the next game end.
    if (!SalesPopupGate::CanOpen()) return;
    // The starter pack is tried first, and when it starts, the coupon check is not run at all, so
    // a due coupon waits for a later game.
    if (CheckAndShowStarterPackPopup() || CheckAndShowClaimCouponPopup()) {
        gamePlayedCount = 0;
        return;
    }
    Design::DesignData* design = Designed();
    if (design == nullptr || !design->OfferPopupData) return;
    const Design::OfferPopupData& offers = *design->OfferPopupData;
    if (!ReachedThresholds(offers.JourneyLevelActive, offers.ClassicPlaytimesActive)) return;
    if (!shopFirstShowed) {
        // Stored before the shop opens; Init reads the value back, so later launches go straight
        // to the repeat offers.
        shopFirstShowed = true;
        engine::Preferences& preferences = engine::Preferences::Instance();
        preferences.SetInt(ShopFirstShowedKey, 1);
        preferences.Save();
        gamePlayedCount = 0;
        if (UIManager* ui = UIManager::Instance()) ui->ShowUIGroupOverlay<UIShop>();
        return;
    }
    // With RepeatAfterGameplays at 3, a reset to 0 makes the third game after it the next to draw
    // an offer (3 >= 3).
    if (gamePlayedCount >= offers.RepeatAfterGameplays) {
        gamePlayedCount = 0;
        ShowRandomPromotionPopup();
    }
}

bool PromotionPopupManager::CheckAndShowStarterPackPopup() {
    // Only trusted time starts the offer: a changed device clock gives no free window.
    if (!DateTimeManager::IsUpToDate() || IAPDataManager::HasBoughtStarterPack()) return false;
    Design::DesignData* design = Designed();
    if (design == nullptr || !design->StarterPackData) return false;
    TilvaroUserData& record = TilvaroUserData::Instance();
    // The window is set once. From then on the pack comes up through the bag, where IsEligible
    // admits it while it is activated and not bought.
    if (record.TrackingData.StarterPack.IsActivated()) return false;
    const Design::StarterPackData& pack = *design->StarterPackData;
    if (!ReachedThresholds(pack.JourneyLevelActive, pack.ClassicPlaytimesActive)) return false;
    // Written as a negated comparison so that a NaN would be refused along with zero and negative
    // times.
    if (!(pack.LimitedTime > 0)) {
        // The exchange returns the old value, so the warning is logged once per launch although
        // the check runs after every game.
        static bool logged = false;
        if (!std::exchange(logged, true))
            engine::Log::Warning("[PromotionPopupManager] CheckAndShowStarterPackPopup: the starter pack has no time to run");
        return false;
    }
    const DateTime now = DateTimeManager::Now();
    // LimitedTime counts hours: 48 gives a window of 172800 seconds from now.
    record.TrackingData.ActivateStarterPack(now, now.AddSeconds(static_cast<double>(pack.LimitedTime) * 3600.0));
    record.Save();
    auto data = std::make_shared<StarterPackPopup::Data>();
    data->Screen = "offer";
    Open(typeid(StarterPackPopup), data);
    // Invoked after the window is in the record, so listeners that read the record find the pack
    // activated.
    StarterPackPopup::OnOfferChanged.Invoke();
    return true;
}

int PromotionPopupManager::DaysSinceFirstOpen() {
    // A date out of the calendar (a damaged record) is taken as its nearest end, so the difference cannot overflow.
    const int64_t firstOpen = std::clamp<int64_t>(TilvaroUserData::Instance().TrackingData.FirstOpenDate, 0, DateTime::MaxTicks);
    // Negative when the device clock stands before the first-open date; PresentDay then finds no
    // day to present.
    const int64_t ticks = DeviceClock::LocalNow().Ticks() - firstOpen;
    // Noon is the turning point: 1.4 days give 1 and 1.6 give 2, while the exact halves 1.5 and
    // 2.5 both give 2.
    const float days = static_cast<float>(static_cast<double>(ticks) / static_cast<double>(TimeSpan::TicksPerDay));
    // The default rounding mode takes halves to the even neighbour.
    return static_cast<int>(std::nearbyint(days));
}

// Walks from the back and takes the first entry not above the days, which is the latest one only
// if the list is in ascending order. With {1, 3, 7}, day 5 gives 3 and day 0 gives none.
std::optional<int> PromotionPopupManager::PresentDay(const std::vector<int32_t>& presentDays, int days) {
    for (auto it = presentDays.rbegin(); it != presentDays.rend(); ++it) {
        if (*it > days) continue;
        if (*it < 0) return std::nullopt;
        return *it;
    }
    return std::nullopt;
}

// Zero means only players who never bought, 2 means two purchases or more, and a negative
// requirement matches nobody.
bool PromotionPopupManager::MeetsPurchaseRule(int32_t bought, int32_t required) {
    if (required == 0) return bought == 0;
    return required > 0 && bought >= required;
}

bool PromotionPopupManager::CheckAndShowClaimCouponPopup() {
    if (!winInLastGame || DataHelper::CurrentGameMode() != GameMode::Mode9X9LevelBase) return false;
    Design::DesignData* design = Designed();
    if (design == nullptr || !design->CouponData || design->CouponData->CouponPresentConfigs.empty()) return false;
    TilvaroUserData& record = TilvaroUserData::Instance();
    const int days = DaysSinceFirstOpen();
    // A copy: claiming or a remote fetch may replace the list while the popup is open.
    const std::vector<Design::CouponPresentConfig> configs = design->CouponData->CouponPresentConfigs;
    for (const Design::CouponPresentConfig& config : configs) {
        // One claim ends a coupon for good, whatever present days are still to come.
        if (record.TrackingData.GetCouponClaimedTimes(config.CouponId) > 0) continue;
        if (!MeetsPurchaseRule(record.TrackingData.GetTotalIapBoughtTimes(), config.IapBoughtTimesRequirement)) continue;
        const std::optional<int> day = PresentDay(config.PresentDays, days);
        if (!day) continue;
        const Design::Coupon* coupon = design->CouponData->GetCouponById(config.CouponId);
        if (coupon == nullptr) {
            engine::Log::Error("Not found coupon with id: " + config.CouponId);
            continue;
        }
        // Each coupon is shown once per present day: with days {1, 3, 7}, a player on day 5 uses
        // the key ending in _day_3, and after that sees the coupon again only once day 7 is
        // reached.
        const std::string occasion = config.CouponId + "_day_" + std::to_string(*day);
        if (record.TrackingData.GetCouponShowedTimes(occasion) > 0) continue;
        // Counted and saved before the popup opens, so closing it without a claim still uses up
        // this occasion.
        record.TrackingData.IncreaseCouponShowedTimes(occasion, config.CouponId);
        record.Save();
        auto data = std::make_shared<UIPopupCoupon::Data>();
        data->CouponId = coupon->Id;
        data->OnClaim = [](const Design::Coupon& claimed) { Instance().OnClaimFirstPurchaseCoupon(claimed); };
        Open(typeid(UIPopupCoupon), data);
        return true;
    }
    return false;
}

void PromotionPopupManager::OnClaimFirstPurchaseCoupon(const Design::Coupon& coupon) {
    PurchaseHandler::ClaimCoupon(coupon);
    if (AnalyticController* analytics = AnalyticController::Instance())
        analytics->OnClaimCoupon(coupon.Id, TilvaroUserData::Instance().SecuredData.JourneyLevel);
}

// Asked only while the bag is being filled, not again when an entry is drawn.
bool PromotionPopupManager::IsEligible(const ShopPopupData& entry) const {
    if (entry.Id == "no_ads") return !IAPDataManager::IsDisableAds();
    if (entry.Id == FirstSubscriptionId)
        return !TilvaroUserData::Instance().SubscriptionData.IsSubscriptionActivated(FirstSubscriptionId);
    if (entry.Id == "StarterPack")
        return TilvaroUserData::Instance().TrackingData.StarterPack.IsActivated() && !IAPDataManager::HasBoughtStarterPack();
    return true;
}

void PromotionPopupManager::ShowRandomPromotionPopup() {
    // The bag is refilled only when empty, so every offer that was eligible at the fill is drawn
    // once before any of them repeats.
    if (shopPopupIndexes.empty()) {
        for (int i = 0; i < static_cast<int>(shopPopupIds.size()); ++i)
            if (IsEligible(shopPopupIds[i])) shopPopupIndexes.push_back(i);
        Utils::Shuffle(shopPopupIndexes);
    }
    // Guards front() below. Several ids pass IsEligible without a condition, so after Init a
    // refill leaves entries in the bag.
    if (shopPopupIndexes.empty()) return;
    // Refers into shopPopupIds, not into the bag, so the erase on the next line leaves it valid.
    const ShopPopupData& entry = shopPopupIds[shopPopupIndexes.front()];
    shopPopupIndexes.erase(shopPopupIndexes.begin());
    Open(entry.PopupType, entry.Data);
}
