/*
 * Checks the store manager and the purchase data around it, from the catalogue sent at start
 * through grants, restores and prices to ad switching and VIP rewards. Tests script the fake store
 * before StartStore when its start matters, and read results from its recorded calls and the
 * fixture's lists. Frames are stepped by hand, so a check placed before a step shows what happened
 * inside the call itself. Tests that install the shop's seams remove them again at the end, since
 * those hooks are static.
 */
#include "shop/ShopStoreFixture.h"

#include "play/goals/GoalHooks.h"
#include "shop/EventPopupManager.h"
#include "shop/PromotionPopupManager.h"

namespace {

using sdk::StoreSdk;
using shop_tests::StoreFixture;
using Type = StoreSdk::ProductType;

class ShopStoreManagerTest : public StoreFixture {};

// The design data comes first because the product list goes out with Initialize. A discount
// product follows its base product and takes its type: p.hammer has type 1, so p.hammer.d has it
// too. Both periods of the subscription get its type 2, while items that set no type go out as 0.
TEST_F(ShopStoreManagerTest, TheCatalogueHoldsTheFixedProductsThenTheRealMoneyItemsAndSubscriptions) {
    auto& design = Create("Design").AddComponent<Design::DesignData>();
    design.ShopItemData = std::make_unique<Design::ShopItemData>();
    auto hammer = Item("hammer", "p.hammer", {});
    hammer.DiscountProductIds = {{"discount_40_percent", "", "p.hammer.d"}};
    hammer.ProductType = 1;
    design.ShopItemData->Items = {hammer, Item("coins", "p.coins", {})};
    design.EventPopupShopItemData = std::make_unique<Design::ShopItemData>();
    design.EventPopupShopItemData->Items = {Item("halloween_2025", "p.halloween", {})};
    design.SubscriptionData = std::make_unique<Design::SubscriptionData>();
    Design::Subscription sub;
    sub.Id = "FirstlySubscription";
    sub.WeeklyProductId.AndroidId = "p.week";
    sub.MonthlyProductId.AndroidId = "p.month";
    sub.ProductType = 2;
    design.SubscriptionData->Items = {sub};

    StartStore();
    EXPECT_EQ(store->Calls.Last("Initialize").Args["products"],
              nlohmann::json::parse(R"([["game.darvost.quellin.starterpack",0],["game.darvost.quellin.vipoffer",2],
                ["p.hammer",1],["p.hammer.d",1],["p.coins",0],["p.halloween",0],["p.week",2],["p.month",2]])"));
    EXPECT_TRUE(manager->IsInitialized());
}

TEST_F(ShopStoreManagerTest, APurchaseBeforeTheStoreIsReadyFailsAtOnce) {
    // Without an answer the manager stays uninitialised after StartStore, and the failure then
    // comes inside PurchaseProduct.
    store->Script.Next("Initialize", sdk::FakeScript::Answer::NoAnswer());
    StartStore();
    std::string reason;
    manager->PurchaseProduct("p", nullptr, [&reason](const std::string& r) { reason = r; });
    EXPECT_EQ(reason, "Purchase is not ready!");
    EXPECT_EQ(store->Calls.Count("InitiatePurchase"), 0u);
}

// The store hears Pending during the purchase call, and the confirmation comes with the next frame
// along with the grant. Until then the store still holds the product as pending, so a purchase is
// not closed before its goods are given.
TEST_F(ShopStoreManagerTest, AConsumableIsGrantedAfterTheStoreHeardPendingThenConfirmed) {
    StartStore();
    store->AddProduct(Product("coins", Type::Consumable));
    bool succeeded = false;
    manager->PurchaseProduct("coins", [&succeeded](const StoreSdk::Product&) { succeeded = true; }, nullptr);
    EXPECT_EQ(store->Answers["coins"], StoreSdk::PurchaseProcessingResult::Pending);
    EXPECT_FALSE(succeeded);
    EXPECT_TRUE(store->IsPending("coins"));
    driver.Step();
    EXPECT_TRUE(succeeded);
    EXPECT_FALSE(store->IsPending("coins"));
}

// Unlike for a consumable, no frame is stepped: the success callback and the Complete answer both
// have to come within the purchase call.
TEST_F(ShopStoreManagerTest, ASubscriptionIsAnsweredCompleteWithItsGrant) {
    StartStore();
    store->AddProduct(Product("weekly", Type::Subscription));
    bool succeeded = false;
    manager->PurchaseProduct("weekly", [&succeeded](const StoreSdk::Product&) { succeeded = true; }, nullptr);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(store->Answers["weekly"], StoreSdk::PurchaseProcessingResult::Complete);
}

// A delivery that matches no shop item is still confirmed, which closes it at the store instead of
// leaving it pending.
TEST_F(ShopStoreManagerTest, APurchaseNobodyWaitsForThatNoShopItemSellsIsConfirmedAndGrantsNothing) {
    StartStore();
    store->AddProduct(Product("left_over", Type::Consumable));
    store->DeliverPurchase("left_over");
    driver.Step();
    EXPECT_EQ(store->Calls.Count("ConfirmPendingPurchase"), 1u);
    EXPECT_TRUE(granted.empty());
    EXPECT_TRUE(log.Contains("no shop item is sold as left_over"));
}

// GetProduct finds a product that cannot be bought, while GetProductMetadata gives nothing for it,
// just as for an unknown id. A caller that wants a price must check for an empty result.
TEST_F(ShopStoreManagerTest, PricesComeOnlyForProductsTheStoreSells) {
    StartStore();
    auto unavailable = Product("gone", Type::Consumable);
    unavailable.AvailableToPurchase = false;
    store->AddProduct(unavailable);
    store->AddProduct(Product("coins", Type::Consumable, 4.99));
    EXPECT_NE(manager->GetProduct("gone"), nullptr);
    EXPECT_FALSE(manager->GetProductMetadata("gone"));
    EXPECT_FALSE(manager->GetProductMetadata("unknown"));
    ASSERT_TRUE(manager->GetProductMetadata("coins"));
    EXPECT_DOUBLE_EQ(manager->GetProductMetadata("coins")->LocalizedPrice, 4.99);
}

TEST_F(ShopStoreManagerTest, FetchingNothingOrBeforeTheStartFailsWithoutHangingTheCaller) {
    store->Script.Next("Initialize", sdk::FakeScript::Answer::NoAnswer());
    StartStore();
    std::vector<std::string> messages;
    auto onFailed = [&messages](StoreSdk::InitializationFailureReason, const std::string& m) { messages.push_back(m); };
    // The list is empty and the store is not ready either; the message shows that the empty list
    // is tested first.
    manager->FetchAdditionalProducts(nullptr, onFailed, Type::Consumable, {});
    manager->FetchAdditionalProducts(nullptr, onFailed, Type::Consumable, {"p.live"});
    EXPECT_EQ(messages, (std::vector<std::string>{"No product ids provided", "The store is not initialized"}));
    EXPECT_EQ(store->Calls.Count("FetchAdditionalProducts"), 0u);
}

TEST_F(ShopStoreManagerTest, ARestoreGrantsAdRemovalAgainFromItsReceipt) {
    StartStore();
    auto removeAds = Product(IAPDataManager::RemoveAds.Id, Type::NonConsumable);
    // The receipt stands for an earlier purchase; the grant then comes inside RestoreProducts,
    // without a purchase request.
    removeAds.HasReceipt = true;
    store->AddProduct(removeAds);
    manager->RestoreProducts();
    EXPECT_EQ(granted, (std::vector<Design::Item>{{Design::ItemId::NoAds, 1}}));
    EXPECT_TRUE(log.Contains("Restore Successful"));
}

// Only developer builds read the developer panel's switch.
#if TILVARO_DEVELOPER
constexpr bool DeveloperBuild = true;
#else
constexpr bool DeveloperBuild = false;
#endif

// One row of the ad-switch table. VipRecord is the raw text put into the preferences, and nullopt
// leaves the key unset, so a missing record and an unreadable one are separate cases.
struct DisableCase {
    std::string Name;
    bool NoAds;
    std::optional<std::string> VipRecord;
    bool DeveloperSwitch;
    bool Expected;
};

class ShopDisableAdsTest : public StoreFixture, public ::testing::WithParamInterface<DisableCase> {};

TEST_P(ShopDisableAdsTest, AdsAreOffForAdRemovalAVipRecordOrTheDeveloperSwitch) {
    const auto& c = GetParam();
    noAds = c.NoAds;
    if (c.VipRecord) Prefs().SetString("IAPData_VIPOffer", *c.VipRecord);
    IAPDataManager::DeveloperAdsSwitch = [c] { return c.DeveloperSwitch; };
    EXPECT_EQ(IAPDataManager::IsDisableAds(), c.Expected);
}

// A VIP record counts when it can be read. Broken text must give false and not an error, and so
// must 100000 nested arrays, a depth at which code that recurses per level could run out of stack.
// The developer row's result depends on the build.
INSTANTIATE_TEST_SUITE_P(
    Shop, ShopDisableAdsTest,
    ::testing::Values(DisableCase{"Nothing", false, std::nullopt, false, false},
                      DisableCase{"AdRemoval", true, std::nullopt, false, true},
                      DisableCase{"Vip", false, R"({"LastTimeRewarded":"0","Receipt":"r"})", false, true},
                      DisableCase{"UnreadableVip", false, "{broken", false, false},
                      DisableCase{"DeeplyNestedVip", false, "{\"Receipt\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
                                  false, false},
                      DisableCase{"Developer", false, std::nullopt, true, DeveloperBuild}),
    [](const auto& info) { return info.param.Name; });

TEST_F(ShopStoreManagerTest, TheLegacyFlagsAreReadAndDeletedThroughTheRecordsMigrationHooks) {
    ShopSeams::Install();
    Prefs().SetInt("IAPData_RemoveAds", 1);
    EXPECT_TRUE(LegacyPurchaseFlags::IsNoAdsLegacy());
    // Removal deletes the key instead of writing 0, which HasKey confirms.
    LegacyPurchaseFlags::RemoveNoAdsLegacy();
    EXPECT_FALSE(Prefs().HasKey("IAPData_RemoveAds"));
    EXPECT_FALSE(LegacyPurchaseFlags::HasBoughtStarterPackLegacy());
    ShopSeams::Uninstall();
}

TEST_F(ShopStoreManagerTest, TheDateManagerSeesTheStoreReadyOnlyOnceItStarted) {
    ShopSeams::Install();
    // No manager has been created yet, so the hook has to answer false without one.
    EXPECT_FALSE(StoreSubscriptionHooks::IsStoreInitialized());
    StartStore();
    EXPECT_TRUE(StoreSubscriptionHooks::IsStoreInitialized());
    ShopSeams::Uninstall();
}

TEST_F(ShopStoreManagerTest, FinishedRunsReachThePopupCounters) {
    ShopSeams::Install();
    PromotionPopupManager::ResetInstance();
    EventPopupManager::ResetInstance();
    // Both managers count the two finished runs, won or lost; for the promotion one that makes
    // 9999 + 2 = 10001. The last run was lost, so winInLastGame ends false. The singletons are
    // reset before and after to keep counts from leaking between tests.
    GoalHooks::CallOnGameFinished(true);
    GoalHooks::CallOnJourneyLevelCompleted();
    GoalHooks::CallOnGameFinished(false);
    EXPECT_FALSE(PromotionPopupManager::Instance().winInLastGame);
    EXPECT_EQ(PromotionPopupManager::Instance().gamePlayedCount, 9999 + 2);
    EXPECT_EQ(EventPopupManager::Instance().gamePlayedCount, 2);
    EXPECT_EQ(EventPopupManager::Instance().journeyLevelCompletedCount, 1);
    ShopSeams::Uninstall();
    PromotionPopupManager::ResetInstance();
    EventPopupManager::ResetInstance();
}

TEST_F(ShopStoreManagerTest, TheVipDailyRewardIsGivenOncePerLocalDay) {
    auto amount = [](SkillButtonID id) {
        for (const auto& booster : Record().SecuredData.Boosters)
            if (booster.Id == id) return booster.Amount;
        return 0;
    };
    const int undo = amount(SkillButtonID::UNDO);
    const int hammer = amount(SkillButtonID::BREAK);
    // Buying gives the first day's 20 at once, so the next call on the same day adds nothing.
    // After 24 * 3600 = 86400 s the local day has changed and another 20 follow, 40 above the
    // start.
    IAPDataManager::OnBuyVIPOfferSuccessful("receipt");
    EXPECT_EQ(amount(SkillButtonID::UNDO), undo + 20);
    EXPECT_EQ(amount(SkillButtonID::BREAK), hammer + 20);
    EXPECT_EQ(amount(SkillButtonID::SHAKE), 0) << "four boosters only";
    IAPDataManager::ProcessDailyRewardFromVIP();
    EXPECT_EQ(amount(SkillButtonID::UNDO), undo + 20);
    driver.Clock.AdvanceSeconds(24 * 3600);
    IAPDataManager::ProcessDailyRewardFromVIP();
    EXPECT_EQ(amount(SkillButtonID::UNDO), undo + 40);
    EXPECT_EQ(IAPDataManager::GetVipData()->Receipt, "receipt");
    IAPDataManager::OnVIPSubscriptionExpired();
    EXPECT_FALSE(IAPDataManager::IsVipUser());
}

} // namespace
