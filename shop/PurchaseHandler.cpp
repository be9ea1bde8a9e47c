#include "shop/PurchaseHandler.h"

#include "engine/core/Log.h"
#include "foundation/core/Broadcaster.h"
#include "foundation/design/DesignData.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/EnumText.h"
#include "services/AdjustEventId.h"
#include "services/AdjustManager.h"
#include "services/AdjustTokens.h"
#include "services/AnalyticController.h"
#include "services/FirebaseManager.h"
#include "services/PlayerRecordOperations.h"
#include "shop/AppLovinManager.h"
#include "shop/IAPDataManager.h"
#include "shop/IAPManager.h"
#include "shop/PurchaseFeedback.h"

#include <any>
#include <array>
#include <optional>

using Darvost::Services::AppLovinManager;

namespace {
struct EventIds {
    std::string_view ShopItemId;
    std::string_view Plain;
    std::string_view WithCoupon;
};
constexpr std::array<EventIds, 10> Table{{
    {"no_ads", "no_ads_IAP", "no_ads_discount_IAP"},
    {"rewards_master", "rewards_master_IAP", "rewards_master_discount_IAP"},
    {"score_madness", "score_madness_IAP", "score_madness_discount_IAP"},
    {"hammer", "hammer_bundle_IAP", "hammer_bundle_discount_IAP"},
    {"high_roller", "high_roller_IAP", "high_roller_discount_IAP"},
    {"rotate_bundle", "rotate_bundle_IAP", "rotate_bundle_discount_IAP"},
    {"small_skip_bundle", "skip_ad_bundle_small_IAP", "skip_ad_bundle_small_discount_IAP"},
    {"big_skip_bundle", "skip_ad_bundle_big_IAP", "skip_ad_bundle_big_discount_IAP"},
    {"huge_skip_bundle", "skip_ad_bundle_huge_IAP", "skip_ad_bundle_huge_discount_IAP"},
    {"jump_levels_IAP", "jump_levels_IAP", "jump_levels_IAP"},
}};

void Crumb(const std::string& message) { FirebaseManager::LogCrashlytics(message); }

void AllowAppOpenUnlessAdsDisabled() {
    if (!IAPDataManager::IsDisableAds()) AppLovinManager::AllowAppOpenAd(true);
}
} // namespace

std::string PurchaseHandler::PurchaseEventId(std::string_view shopItemId, bool withCoupon) {
    for (const auto& row : Table)
        if (row.ShopItemId == shopItemId) return std::string(withCoupon ? row.WithCoupon : row.Plain);
    return {};
}

std::string PurchaseHandler::ProductIdFor(const Design::ShopItem& shopItem, const Design::Coupon* coupon) {
    if (coupon != nullptr && coupon->Type == Design::CouponType::DiscountPrice) {
        std::string discount = shopItem.GetDiscountProductId(coupon->Id);
        if (!discount.empty()) return discount;
    }
    return shopItem.AndroidProductId;
}

void PurchaseHandler::PurchaseItem(const Design::ShopItem& shopItem, const std::string& purchasePlace,
                                   const Design::Coupon* coupon, std::function<void(bool)> onCompleted) {
    Crumb("start_purchase_item: " + shopItem.Id);
    if (shopItem.Price.Id != Design::PriceId::IAP) {
        engine::Log::Error("No implementation for PriceId: " + EnumText::Name(shopItem.Price.Id));
        if (onCompleted) onCompleted(false);
        Crumb("failed_purchase_item_no_implement: " + shopItem.Id);
        return;
    }
    AppLovinManager::AllowAppOpenAd(false);
    const std::string productId = ProductIdFor(shopItem, coupon);
    // The request's state lives in its callbacks; the design data may change meanwhile.
    Design::ShopItem item = shopItem;
    std::optional<Design::Coupon> usedCoupon = coupon ? std::optional<Design::Coupon>(*coupon) : std::nullopt;
    PurchaseFeedback::Wait();
    IAPManager* store = IAPManager::Instance();
    if (store == nullptr) {
        engine::Log::Error("Purchase IAP failed with reason: " + std::string(IAPManager::NotReady));
        PurchaseFeedback::EndWait();
        AllowAppOpenUnlessAdsDisabled();
        if (onCompleted) onCompleted(false);
        Crumb("failed_purchase_item: " + item.Id);
        return;
    }
    store->PurchaseProduct(
        productId,
        [item, purchasePlace, usedCoupon, onCompleted](const sdk::StoreSdk::Product& product) {
            const Design::Coupon* couponUsed = usedCoupon ? &*usedCoupon : nullptr;
            LogPurchaseIap(product, item, purchasePlace, couponUsed);
            AllowAppOpenUnlessAdsDisabled();
            PurchaseFeedback::EndWait();
            IAPDataManager::OnBuyShopItemSuccessful(item, couponUsed);
            PurchaseFeedback::Notice("Purchase successful!");
            if (couponUsed != nullptr) PurchaseFeedback::ShopButtonChanged();
            if (Broadcaster* bus = Broadcaster::Instance()) bus->DispatchEvent("ON_ITEM_PURCHASED", std::any(item));
            if (onCompleted) onCompleted(true);
            Crumb("complete_purchase_item: " + item.Id);
        },
        [itemId = item.Id, onCompleted](const std::string& reason) {
            engine::Log::Error("Purchase IAP failed with reason: " + reason);
            PurchaseFeedback::EndWait();
            AllowAppOpenUnlessAdsDisabled();
            if (onCompleted) onCompleted(false);
            Crumb("failed_purchase_item: " + itemId);
        });
}

void PurchaseHandler::ReportFirstPurchase() {
    if (!IAPDataManager::HasBoughtIap()) AdjustManager::LogEvent(AdjustTokens::FirstPurchase());
}

void PurchaseHandler::ReportPayment(const std::string& productId, const sdk::StoreSdk::Product& product) {
    if (LiveOpsPaymentEvent)
        LiveOpsPaymentEvent(productId, product.Metadata.LocalizedPrice, product.Metadata.IsoCurrencyCode);
}

void PurchaseHandler::LogPurchaseIap(const sdk::StoreSdk::Product& product, const Design::ShopItem& shopItem,
                                     const std::string& purchasePlace, const Design::Coupon* coupon) {
    ReportFirstPurchase();
    AdjustManager::LogPurchase(product, AdjustEventId::GetEventToken(PurchaseEventId(shopItem.Id, coupon != nullptr)));
    if (AnalyticController* analytics = AnalyticController::Instance())
        analytics->OnIAPPurchased(shopItem.Id, purchasePlace, coupon ? coupon->Id : std::string());
    ReportPayment(shopItem.AndroidProductId, product);
}

void PurchaseHandler::LogPurchaseIap(const std::string& productId, const sdk::StoreSdk::Product& product,
                                     const std::string& purchaseAdjustTokenId) {
    ReportFirstPurchase();
    AdjustManager::LogPurchase(product, purchaseAdjustTokenId);
    if (AnalyticController* analytics = AnalyticController::Instance()) analytics->OnIAPPurchased(productId, "", "");
    ReportPayment(productId, product);
}

void PurchaseHandler::CheckUpdateSubscriptions() {
    Design::DesignData* design = Design::DesignData::Instance();
    if (design == nullptr || !design->SubscriptionData) return;
    IAPManager* store = IAPManager::Instance();
    auto& record = TilvaroUserData::Instance();
    bool granted = false;
    for (const auto& subscription : design->SubscriptionData->Items) {
        bool held = false;
        for (const std::string& productId : {subscription.WeeklyProductId.AndroidId, subscription.MonthlyProductId.AndroidId}) {
            const sdk::StoreSdk::Product* product = store ? store->GetProduct(productId) : nullptr;
            auto report = store ? store->GetSubscriptionInfo(productId) : std::nullopt;
            if (product == nullptr || !product->HasReceipt || !report) continue;
            granted = PlayerRecordOperations::CallUpdateSubscription(*report, product->Receipt) || granted;
            held = true;
            break;
        }
        if (!held) {
            PlayerRecordOperations::CallDeactiveSubscription(subscription);
            record.Save();
        }
    }
    if (granted) {
        record.Save();
        PurchaseFeedback::Notice("Subscription rewards has been added!");
    }
}
