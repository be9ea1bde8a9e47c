/*
 * Follows a shop purchase from the buy call through the store's answer to the reports, the grant
 * and the message to the player. Buy runs one purchase to its end, while the fixture's hooks write
 * what happened into shared lists such as steps, granted, bonuses and payments, whose order the
 * tests compare. Save faults are switched on to check the central rule: a purchase is confirmed to
 * the store only once its grant is saved, and until then it stays pending and may be delivered
 * again. Coupons, ad removal, score multipliers and subscriptions are covered as well.
 */
#include "shop/ShopStoreFixture.h"

#include "engine/platform/FileSystem.h"
#include "foundation/core/IBroadcastSubscriber.h"

namespace {

using sdk::StoreSdk;
using shop_tests::StoreFixture;
using Type = StoreSdk::ProductType;

class ShopPurchaseFlowTest : public StoreFixture {
protected:
    ShopPurchaseFlowTest() {
        Create("Firebase").AddComponent<FirebaseManager>();
        FirebaseManager::IsFirebaseReady = true;
        StartStore();
        store->AddProduct(Product("p.skip", Type::Consumable, 2.99));
        store->AddProduct(Product("p.skip.d", Type::Consumable, 1.79));
        item = Item("small_skip_bundle", "p.skip", {{Design::ItemId::SkipAdTicket, 10}, {Design::ItemId::BoosterUndo, 3}});
        // Ties the coupon to its own product: 40 percent off 2.99 gives the 1.79 above. A coupon
        // without such an entry has no cheaper product to buy.
        item.DiscountProductIds = {{"discount_40_percent", "", "p.skip.d"}};
    }

    // The coupon may be null for a plain purchase. The result lands in steps behind the fixture's
    // own entries, so one list shows the whole order.
    void Buy(const Design::Coupon* coupon = nullptr) {
        PurchaseHandler::PurchaseItem(item, "shop", coupon, [this](bool ok) {
            steps.push_back(ok ? "completed" : "failed");
        });
        // The store answers, then the record's save answers on the main thread.
        driver.Step(2);
    }
    // Tokens in the order they were sent, so a test can tell the first purchase event from the
    // item's own.
    std::vector<std::string> Tokens() const {
        std::vector<std::string> out;
        for (const auto& call : adjust->Calls.Calls("TrackEvent")) out.push_back(call.Args["token"]);
        return out;
    }

    Design::ShopItem item;
};

// The payment is reported before the first item is granted, and the success notice comes only
// after the wait screen has ended. The caller hears last, when the record is saved and the store
// has its one confirmation.
TEST_F(ShopPurchaseFlowTest, ASuccessfulPurchaseReportsThenGrantsThenTellsThePlayerAndTheGame) {
    Create("Bus").AddComponent<Broadcaster>();
    Buy();

    EXPECT_EQ(steps, (std::vector<std::string>{"wait", "payment", "grant", "grant", "end_wait", "notice:Purchase successful!",
                                               "completed"}));
    EXPECT_EQ(granted, (std::vector<Design::Item>{{Design::ItemId::SkipAdTicket, 10}, {Design::ItemId::BoosterUndo, 3}}));
    EXPECT_EQ(Tokens(), (std::vector<std::string>{AdjustTokens::FirstPurchase(),
                                                  AdjustEventId::GetEventToken("skip_ad_bundle_small_IAP")}));
    EXPECT_EQ(FirebaseEvents(), std::vector<std::string>{"iap_purchased"});
    EXPECT_EQ(payments, std::vector<std::string>{"p.skip|USD"});
    EXPECT_EQ(Record().TrackingData.ShopItemBoughtTimesData.size(), 1u);
    EXPECT_EQ(store->Calls.Count("ConfirmPendingPurchase"), 1u);
    auto crumbs = crashlytics->Messages();
    EXPECT_EQ(crumbs.front(), "[Crashlytics] start_purchase_item: small_skip_bundle");
    EXPECT_EQ(crumbs.back(), "[Crashlytics] complete_purchase_item: small_skip_bundle");
}

TEST_F(ShopPurchaseFlowTest, AnEarlierPurchaseSkipsTheFirstPurchaseEvent) {
    boughtBefore = true;
    Buy();
    EXPECT_EQ(Tokens(), std::vector<std::string>{AdjustEventId::GetEventToken("skip_ad_bundle_small_IAP")});
}

// This kind of coupon leaves the product and its price alone. Its 0.5 is passed along with each of
// the two granted items, hence two equal bonuses, and the attribution event changes to the
// discount variant.
TEST_F(ShopPurchaseFlowTest, AnIncreaseRewardCouponAddsItsBonusAndIsConsumed) {
    Design::Coupon coupon{"more_50_percent_values", Design::CouponType::IncreaseReward, 0.5f, Design::PlaceId::Shop, ""};
    Buy(&coupon);
    EXPECT_EQ(store->Calls.Last("InitiatePurchase").Args["id"], "p.skip");
    EXPECT_EQ(bonuses, (std::vector<float>{0.5f, 0.5f}));
    EXPECT_EQ(removedCoupons, std::vector<std::string>{"more_50_percent_values"});
    EXPECT_EQ(Tokens().back(), AdjustEventId::GetEventToken("skip_ad_bundle_small_discount_IAP"));
}

// The coupon picks the cheaper product, so it must not raise the rewards too: both grants carry a
// bonus of 0. A coupon with no matching discount product falls back to the normal one and is used
// up all the same.
TEST_F(ShopPurchaseFlowTest, ADiscountCouponBuysTheDiscountProductAndGrantsWithoutBonus) {
    Design::Coupon coupon{"discount_40_percent", Design::CouponType::DiscountPrice, 0.4f, Design::PlaceId::Shop, ""};
    Buy(&coupon);
    EXPECT_EQ(store->Calls.Last("InitiatePurchase").Args["id"], "p.skip.d");
    EXPECT_EQ(bonuses, (std::vector<float>{0.f, 0.f}));
    EXPECT_EQ(payments, std::vector<std::string>{"p.skip|USD"}) << "LiveOps hears the item's normal product";

    Design::Coupon other{"other_coupon", Design::CouponType::DiscountPrice, 0.4f, Design::PlaceId::Shop, ""};
    Buy(&other);
    EXPECT_EQ(store->Calls.Last("InitiatePurchase").Args["id"], "p.skip") << "no discount product for it";
    EXPECT_EQ(removedCoupons, (std::vector<std::string>{"discount_40_percent", "other_coupon"}));
}

// The coupon is removed only with a grant, so a player who cancels can still use it afterwards.
TEST_F(ShopPurchaseFlowTest, ARefusedPurchaseGrantsNothingAndKeepsTheCoupon) {
    store->Script.Next("InitiatePurchase", sdk::FakeScript::Answer::Fail("UserCancelled"));
    Design::Coupon coupon{"discount_40_percent", Design::CouponType::DiscountPrice, 0.4f, Design::PlaceId::Shop, ""};
    Buy(&coupon);
    EXPECT_EQ(steps, (std::vector<std::string>{"wait", "end_wait", "notice:Purchase IAP failed with reason: UserCancelled",
                                               "failed"}));
    EXPECT_TRUE(granted.empty());
    EXPECT_TRUE(removedCoupons.empty());
    EXPECT_TRUE(log.Contains("Purchase IAP failed with reason: UserCancelled"));
    EXPECT_EQ(crashlytics->Messages().back(), "[Crashlytics] failed_purchase_item: small_skip_bundle");
}

TEST_F(ShopPurchaseFlowTest, AGrantThatCannotBeSavedSaysSoAndStaysPendingInTheStore) {
    // The item goes into the design table because the redelivery below has no PurchaseItem call
    // behind it; its rewards have to be found from the product.
    auto& design = Create("Design").AddComponent<Design::DesignData>();
    design.ShopItemData = std::make_unique<Design::ShopItemData>();
    design.ShopItemData->Items = {item};
    // From here on file saves fail. The switch is global, so it is turned off again right after
    // the purchase.
    engine::FileSystem::SetFaultBeforeRenameForTests(true);
    Buy();
    engine::FileSystem::SetFaultBeforeRenameForTests(false);
    EXPECT_EQ(steps, (std::vector<std::string>{"wait", "payment", "end_wait", "notice:" + std::string(PurchaseHandler::PurchaseNotSaved),
                                               "failed"}))
        << "nothing is granted without its note on disk";
    EXPECT_TRUE(granted.empty());
    EXPECT_TRUE(store->IsPending("p.skip"));
    EXPECT_EQ(store->Calls.Count("ConfirmPendingPurchase"), 0u);

    // The store delivers it again (the next launch does so at once): granted now, and once.
    store->DeliverPurchase("p.skip", store->GetProduct("p.skip")->TransactionId);
    // The steps let the redelivered purchase be granted and saved before the checks.
    driver.Step(2);
    EXPECT_EQ(granted.size(), 2u);
    EXPECT_FALSE(store->IsPending("p.skip"));
}

// The first purchase goes through and gives the number of grants to expect. The second is granted
// in memory but its save fails, so it is reported as not saved and stays unconfirmed. In the end
// there must be twice the first number, as the redelivery adds nothing.
TEST_F(ShopPurchaseFlowTest, ARecordThatCannotBeSavedKeepsTheGrantUnconfirmedAndTheRedeliveryGrantsNothingMore) {
    Buy();
    const size_t grants = granted.size();
    steps.clear();
    // The next purchase's note is on disk, its record is not.
    int saves = 0;
    PlayerRecordOperations::AddItem = [this, &saves](const Design::Item& item, float) {
        granted.push_back(item);
        // The fault goes up with the first granted item: late enough for the purchase's note to be
        // on disk, early enough to stop the save of the record.
        if (++saves == 1) engine::FileSystem::SetFaultBeforeRenameForTests(true);
    };
    Buy();
    engine::FileSystem::SetFaultBeforeRenameForTests(false);
    EXPECT_EQ(steps.back(), "failed");
    // The notice is the last step but one, just before the caller's answer.
    EXPECT_EQ(steps[steps.size() - 2], "notice:" + std::string(PurchaseHandler::PurchaseNotSaved));
    EXPECT_TRUE(store->IsPending("p.skip"));

    // A later save keeps the grant; the redelivery must not grant it again.
    Record().Save();
    // Delivered under the same transaction id, which is how a purchase already granted can be told
    // from a new one.
    store->DeliverPurchase("p.skip", store->GetProduct("p.skip")->TransactionId);
    driver.Step(2);
    EXPECT_EQ(granted.size(), grants * 2);
    EXPECT_FALSE(store->IsPending("p.skip"));
}

TEST_F(ShopPurchaseFlowTest, AnItemOutsideTheTableSendsNoAttributionPurchaseButStillTheOtherReports) {
    // Keeps the first purchase event out of the list, so an empty list means that the unknown item
    // sent nothing.
    boughtBefore = true;
    item.Id = "mystery_pack";
    Buy();
    EXPECT_TRUE(Tokens().empty());
    EXPECT_TRUE(log.Contains("[AdjustManager] LogPurchase: adjustToken is empty"));
    EXPECT_EQ(FirebaseEvents(), std::vector<std::string>{"iap_purchased"});
    EXPECT_EQ(payments.size(), 1u);
}

// Ad removal turns off forced ads but leaves app open ads allowed. Both are read after 2.1 more
// seconds, and the listeners must have been told exactly once.
TEST_F(ShopPurchaseFlowTest, BuyingAdRemovalReopensAppOpenAdsFirstThenSwitchesForcedAdsOff) {
    Darvost::Services::AppLovinManager::IsAppOpenAdEnabled = true;
    int noAdsNotices = 0;
    IAPDataManager::OnNoAdsPurchased.Add([&noAdsNotices] { ++noAdsNotices; });
    item = Item("no_ads", "p.skip", {{Design::ItemId::NoAds, 1}});
    Buy();
    driver.StepSeconds(2.1);
    EXPECT_TRUE(Darvost::Services::AppLovinManager::IsAppOpenAdAllowedToShow());
    EXPECT_TRUE(Darvost::Services::AppLovinManager::IsForceAdsDisabled());
    EXPECT_EQ(noAdsNotices, 1);
    EXPECT_TRUE(IAPDataManager::IsDisableAds());
}

// The higher value wins: 3 stays against 2, and 5 replaces 3. The bonus of 0.5 is left out, or the
// second result would be 7.5. The list of granted items stays empty because the multiplier is
// written straight to the record.
TEST_F(ShopPurchaseFlowTest, AScoreMultiplierNeverLowersTheLifetimeMultiplier) {
    Record().ScoreMultiplier.LifeTimeMultiplier = 3;
    IAPDataManager::AddItem({Design::ItemId::ScoreMultiplier, 2}, 0.5f);
    EXPECT_FLOAT_EQ(Record().ScoreMultiplier.LifeTimeMultiplier, 3);
    IAPDataManager::AddItem({Design::ItemId::ScoreMultiplier, 5}, 0.5f);
    EXPECT_FLOAT_EQ(Record().ScoreMultiplier.LifeTimeMultiplier, 5);
    EXPECT_TRUE(granted.empty());
}

// The store knows only the weekly product, with a receipt, so "held" is updated and "lapsed",
// whose monthly product it does not have, is ended.
TEST_F(ShopPurchaseFlowTest, TheSubscriptionRefreshEndsSubscriptionsTheStoreNoLongerHolds) {
    auto& design = Create("Design").AddComponent<Design::DesignData>();
    design.SubscriptionData = std::make_unique<Design::SubscriptionData>();
    Design::Subscription held;
    held.Id = "held";
    held.WeeklyProductId.AndroidId = "p.week";
    Design::Subscription lapsed;
    lapsed.Id = "lapsed";
    lapsed.MonthlyProductId.AndroidId = "p.month";
    design.SubscriptionData->Items = {held, lapsed};
    auto week = Product("p.week", Type::Subscription);
    week.HasReceipt = true;
    week.Receipt = "r-week";
    store->AddProduct(week);
    store->SubscriptionInfos["p.week"] = {"p.week", {}, {}, true, false, std::chrono::seconds(3600)};
    std::vector<std::string> updated;
    std::vector<std::string> ended;
    PlayerRecordOperations::UpdateSubscription = [&updated](const StoreSdk::SubscriptionInfo& info, const std::string& receipt) {
        updated.push_back(info.ProductId + "|" + receipt);
        // False means that no rewards were granted, so the refresh stays silent. The hook set
        // further down returns true and brings the notice.
        return false;
    };
    PlayerRecordOperations::DeactiveSubscription = [&ended](const Design::Subscription& s) { ended.push_back(s.Id); };

    PurchaseHandler::CheckUpdateSubscriptions();
    EXPECT_EQ(updated, std::vector<std::string>{"p.week|r-week"});
    EXPECT_EQ(ended, std::vector<std::string>{"lapsed"});
    EXPECT_TRUE(steps.empty()) << "no notice without granted rewards";

    PlayerRecordOperations::UpdateSubscription = [](const StoreSdk::SubscriptionInfo&, const std::string&) { return true; };
    PurchaseHandler::CheckUpdateSubscriptions();
    EXPECT_EQ(steps, std::vector<std::string>{"notice:Subscription rewards has been added!"});
}

TEST_F(ShopPurchaseFlowTest, OnlyRealMoneyItemsCanBeBought) {
    // A price kind the handler has no branch for. The purchase fails before the wait screen opens
    // and before the store is asked.
    item.Price.Id = static_cast<Design::PriceId>(7);
    Buy();
    EXPECT_EQ(steps, std::vector<std::string>{"failed"});
    EXPECT_TRUE(log.Contains("No implementation for PriceId: 7"));
    EXPECT_EQ(store->Calls.Count("InitiatePurchase"), 0u);
}

} // namespace
