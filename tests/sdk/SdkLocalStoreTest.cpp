#include "sdk/SdkTestFixture.h"

#include "sdk/store/LocalStore.h"

#include <memory>

namespace {

using sdk::StoreSdk;
using sdk_tests::SdkFixture;
using Type = StoreSdk::ProductType;

// Records the store's answers; answers purchases with `Result`.
class Listener final : public StoreSdk::Listener {
public:
    void OnInitializeFailed(StoreSdk::InitializationFailureReason, const std::string& message) override {
        Heard.push_back("init_failed:" + message);
    }
    StoreSdk::PurchaseProcessingResult ProcessPurchase(const StoreSdk::Product& product) override {
        Heard.push_back("purchased:" + product.Definition.Id);
        Receipt = product.Receipt;
        return Result;
    }
    void OnPurchaseFailed(const StoreSdk::Product& product, StoreSdk::PurchaseFailureReason reason) override {
        Heard.push_back("failed:" + std::string(StoreSdk::NameOf(reason)));
    }
    void OnInitialized() override { Heard.push_back("initialized"); }

    std::vector<std::string> Heard;
    std::string Receipt;
    StoreSdk::PurchaseProcessingResult Result = StoreSdk::PurchaseProcessingResult::Pending;
};

class SdkLocalStoreTest : public SdkFixture {
protected:
    std::shared_ptr<sdk::LocalStore> Start(std::vector<StoreSdk::ProductDefinition> catalogue) {
        auto store = std::make_shared<sdk::LocalStore>();
        store->Initialize(std::move(catalogue), listener);
        driver.Step();
        return store;
    }
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(SdkLocalStoreTest, TheCatalogueIsSoldAtTheBuildsPrices) {
    auto store = Start({{"game.darvost.quellin.removeads", Type::NonConsumable}, {"p.other", Type::Consumable}});
    EXPECT_EQ(listener->Heard, std::vector<std::string>{"initialized"});
    const auto* removeAds = store->GetProduct("game.darvost.quellin.removeads");
    ASSERT_NE(removeAds, nullptr);
    EXPECT_DOUBLE_EQ(removeAds->Metadata.LocalizedPrice, 4.99);
    EXPECT_EQ(removeAds->Metadata.LocalizedPriceString, "$4.99");
    EXPECT_DOUBLE_EQ(store->GetProduct("p.other")->Metadata.LocalizedPrice, 1.99);
    EXPECT_EQ(store->GetProduct("unknown"), nullptr);
}

TEST_F(SdkLocalStoreTest, APurchaseIsApprovedByDefaultAndStaysPendingUntilConfirmed) {
    auto store = Start({{"p.coins", Type::Consumable}});
    store->InitiatePurchase("p.coins");
    driver.Step(2);
    EXPECT_EQ(listener->Heard.back(), "purchased:p.coins");
    store->InitiatePurchase("p.coins");
    driver.Step(2);
    EXPECT_EQ(listener->Heard.back(), "failed:ExistingPurchasePending");
    store->ConfirmPendingPurchase("p.coins");
    EXPECT_FALSE(store->GetProduct("p.coins")->HasReceipt) << "a consumed product keeps no receipt";
    auto receipt = nlohmann::json::parse(listener->Receipt);
    auto payload = nlohmann::json::parse(receipt["Payload"].get<std::string>());
    EXPECT_FALSE(nlohmann::json::parse(payload["json"].get<std::string>())["purchaseToken"].get<std::string>().empty());
}

TEST_F(SdkLocalStoreTest, TheConfirmationSheetCanDecline) {
    auto store = Start({{"p.coins", Type::Consumable}});
    std::function<void(bool)> decide;
    store->ConfirmationSheet = [&decide](const StoreSdk::Product&, std::function<void(bool)> d) { decide = std::move(d); };
    store->InitiatePurchase("p.coins");
    driver.Step(2);
    EXPECT_EQ(listener->Heard.size(), 1u) << "waits for the player";
    decide(false);
    driver.Step();
    EXPECT_EQ(listener->Heard.back(), "failed:UserCancelled");
}

TEST_F(SdkLocalStoreTest, BeforeItStartsOrForAnUnknownProductThePurchaseFails) {
    auto store = std::make_shared<sdk::LocalStore>();
    store->Initialize({{"p.coins", Type::Consumable}}, listener);
    store->InitiatePurchase("p.coins");
    driver.Step();
    store->InitiatePurchase("p.unknown");
    driver.Step();
    // Both answers come on the next frame, the start's first.
    EXPECT_EQ(listener->Heard, (std::vector<std::string>{"initialized", "failed:PurchasingUnavailable",
                                                         "failed:ProductUnavailable"}));
}

TEST_F(SdkLocalStoreTest, OwnedProductsAreFoundAgainOnTheNextLaunch) {
    {
        auto store = Start({{"p.vip", Type::Subscription}, {"p.noads", Type::NonConsumable}});
        listener->Result = StoreSdk::PurchaseProcessingResult::Complete;
        store->InitiatePurchase("p.vip");
        driver.Step(2);
        store->InitiatePurchase("p.noads");
        driver.Step(2);
    }
    auto next = Start({{"p.vip", Type::Subscription}, {"p.noads", Type::NonConsumable}});
    EXPECT_TRUE(next->GetProduct("p.noads")->HasReceipt);
    auto info = next->GetSubscriptionInfo("p.vip");
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->IsSubscribed);
    EXPECT_EQ(info->ExpireDate - info->PurchaseDate, std::chrono::hours(24 * 7));
    bool restored = false;
    next->RestoreTransactions([&restored](bool ok, const std::string&) { restored = ok; });
    driver.Step();
    EXPECT_TRUE(restored);
}

TEST_F(SdkLocalStoreTest, LaterProductsCanBeAddedOnceTheStoreRuns) {
    auto store = Start({});
    std::string failure;
    bool added = false;
    store->FetchAdditionalProducts({{"p.live", Type::Consumable}}, [&added] { added = true; }, nullptr);
    store->FetchAdditionalProducts({}, nullptr, [&failure](auto, const std::string& m) { failure = m; });
    driver.Step();
    EXPECT_TRUE(added);
    EXPECT_NE(store->GetProduct("p.live"), nullptr);
    EXPECT_EQ(failure, "No products to fetch");
}

TEST(SdkStoreNamesTest, FailureReasonsRoundTripByName) {
    for (auto reason : {StoreSdk::PurchaseFailureReason::UserCancelled, StoreSdk::PurchaseFailureReason::PaymentDeclined,
                        StoreSdk::PurchaseFailureReason::ExistingPurchasePending})
        EXPECT_EQ(StoreSdk::PurchaseFailureFromName(StoreSdk::NameOf(reason)), reason);
    EXPECT_EQ(StoreSdk::PurchaseFailureFromName("usercancelled"), StoreSdk::PurchaseFailureReason::Unknown);
}

} // namespace
