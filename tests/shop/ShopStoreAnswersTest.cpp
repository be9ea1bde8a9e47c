/*
 * Drives purchases from PurchaseHandler through the store manager while the fake store's script
 * holds back or drops its answers. Script.Next sets the answer to the following InitiatePurchase
 * and so must come before Buy; DeliverLate releases a held answer, and DeliverPurchase injects a
 * delivery directly. The tests then step frames, because a consumable is granted in a later frame
 * than its delivery. Results are read from the answers given to the buyer, the granted items and
 * the bought counts in the player record.
 */
#include "shop/ShopStoreFixture.h"

namespace {

using sdk::FakeScript;
using sdk::StoreSdk;
using shop_tests::StoreFixture;
using Type = StoreSdk::ProductType;

// Purchases of two shop items through the real flow, while the recording
// store answers late, twice, for the wrong product or not at all. Every
// completion and every grant is counted per item.
class ShopStoreAnswersTest : public StoreFixture {
protected:
    // Replaces the base fixture's AddItem recorder, so grants here reach the player record too but
    // no longer fill steps and bonuses. The design data has to exist before StartStore, since the
    // manager hands its catalogue to the store when it starts.
    ShopStoreAnswersTest() {
        PlayerRecordOperations::AddItem = [this](const Design::Item& item, float) {
            granted.push_back(item);
            Record().SecuredData.AddItem(item, 0);
        };
        auto& design = Create("Design").AddComponent<Design::DesignData>();
        design.ShopItemData = std::make_unique<Design::ShopItemData>();
        design.ShopItemData->Items = {A, B};
        design.EventPopupShopItemData.reset();
        design.RemoteShopData.reset();
        StartStore();
        store->AddProduct(Product("p.a", Type::Consumable));
        store->AddProduct(Product("p.b", Type::Consumable));
    }

    void Buy(const Design::ShopItem& item) {
        // The id is copied into the callback because the answer may come many frames later, after
        // a time-out for instance.
        PurchaseHandler::PurchaseItem(item, "shop", nullptr, [this, id = item.Id](bool ok) {
            answers.push_back(id + (ok ? ":bought" : ":failed"));
        });
    }
    // Tickets stand for A, undos for B.
    int GrantsOfA() const { return Count(Design::ItemId::SkipAdTicket); }
    int GrantsOfB() const { return Count(Design::ItemId::BoosterUndo); }
    // Counts grants and not amounts: the 10 tickets of A arrive as one item, so one purchase gives
    // 1.
    int Count(Design::ItemId id) const {
        int n = 0;
        for (const auto& item : granted) n += item.Id == id ? 1 : 0;
        return n;
    }

    const Design::ShopItem A = Item("small_skip_bundle", "p.a", {{Design::ItemId::SkipAdTicket, 10}});
    const Design::ShopItem B = Item("hammer", "p.b", {{Design::ItemId::BoosterUndo, 3}});
    std::vector<std::string> answers;
};

TEST_F(ShopStoreAnswersTest, ASecondPurchaseWhileOneWaitsIsRefusedAndTheLateAnswerCompletesTheFirst) {
    store->Script.Next("InitiatePurchase", FakeScript::Answer::LateSuccess());
    Buy(A);
    // The refusal arrives inside this call, ahead of A's held answer, which is why hammer:failed
    // stands first in the list.
    Buy(B);
    EXPECT_EQ(answers, std::vector<std::string>{"hammer:failed"});
    EXPECT_TRUE(log.Contains("Purchase IAP failed with reason: ExistingPurchasePending"));
    EXPECT_EQ(store->Calls.Count("InitiatePurchase"), 1u) << "the refused request never reaches the store";

    store->Script.DeliverLate();
    driver.Step(2);
    EXPECT_EQ(answers, (std::vector<std::string>{"hammer:failed", "small_skip_bundle:bought"}));
    EXPECT_EQ(GrantsOfA(), 1);
    EXPECT_EQ(GrantsOfB(), 0);
    EXPECT_EQ(Record().TrackingData.GetShopItemBoughtTimes("hammer"), 0);
}

TEST_F(ShopStoreAnswersTest, AnAnswerForAnotherProductIsADeliveryOfThatProductAndNeverCompletesTheOpenRequest) {
    // A's request is given up; then B is bought, and A's answer comes before B's.
    store->Script.Next("InitiatePurchase", FakeScript::Answer::NoAnswer());
    Buy(A);
    driver.StepSeconds(IAPManager::RequestTimeOutSeconds + 1);
    EXPECT_EQ(answers, std::vector<std::string>{"small_skip_bundle:failed"});
    EXPECT_TRUE(log.Contains("Purchase IAP failed with reason: Timeout"));

    store->Script.Next("InitiatePurchase", FakeScript::Answer::LateSuccess());
    Buy(B);
    // The open request is for p.b, so this delivery is granted without a callback: A's buyer
    // already heard of the failure at the time-out.
    store->DeliverPurchase("p.a");
    driver.Step(2);
    EXPECT_EQ(GrantsOfA(), 1) << "A was paid for, so it is granted";
    EXPECT_EQ(GrantsOfB(), 0) << "B is not paid for yet";
    EXPECT_EQ(answers.size(), 1u) << "B still waits";
    EXPECT_FALSE(store->IsPending("p.a"));

    store->Script.DeliverLate();
    driver.Step(2);
    EXPECT_EQ(answers, (std::vector<std::string>{"small_skip_bundle:failed", "hammer:bought"}));
    EXPECT_EQ(GrantsOfA(), 1);
    EXPECT_EQ(GrantsOfB(), 1);
}

TEST_F(ShopStoreAnswersTest, AFailureNoticeAfterTheSuccessIsLoggedAndIgnored) {
    Buy(A);
    // The unscripted purchase succeeded inside Buy, which closed the request. This notice comes
    // before the grant has run, the next one after it.
    store->FailPurchase("p.a", StoreSdk::PurchaseFailureReason::DuplicateTransaction);
    driver.Step(2);
    store->FailPurchase("p.a", StoreSdk::PurchaseFailureReason::DuplicateTransaction);
    EXPECT_EQ(answers, std::vector<std::string>{"small_skip_bundle:bought"});
    EXPECT_EQ(GrantsOfA(), 1);
    EXPECT_EQ(log.Count("[IAPManager] OnPurchaseFailed: DuplicateTransaction for p.a, which no open request waits for"), 2u);
}

TEST_F(ShopStoreAnswersTest, ASuccessDeliveredAgainIsGrantedOnce) {
    store->Script.Next("InitiatePurchase", FakeScript::Answer::LateSuccess());
    Buy(A);
    store->Script.DeliverLate();
    // Both repeats carry the id of the first delivery, which marks them as the same purchase and
    // not a second one.
    const std::string transaction = store->GetProduct("p.a")->TransactionId;
    // Again before the grant has run, and again after it was confirmed.
    store->DeliverPurchase("p.a", transaction);
    driver.Step(2);
    store->DeliverPurchase("p.a", transaction);
    driver.Step(2);
    EXPECT_EQ(answers, std::vector<std::string>{"small_skip_bundle:bought"});
    EXPECT_EQ(GrantsOfA(), 1);
    EXPECT_EQ(Record().TrackingData.GetShopItemBoughtTimes("small_skip_bundle"), 1);
    EXPECT_FALSE(store->IsPending("p.a"));
}

TEST_F(ShopStoreAnswersTest, AStoreThatNeverAnswersLetsThePlayerGoAndBuyAgain) {
    store->Script.Next("InitiatePurchase", FakeScript::Answer::NoAnswer());
    Buy(A);
    // Stops one second short of the limit; the two seconds stepped later end one second past it,
    // so the time-out falls between the two groups of checks.
    driver.StepSeconds(IAPManager::RequestTimeOutSeconds - 1);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(steps.back(), "wait") << "the overlay stays while the store may still answer";
    driver.StepSeconds(2);
    EXPECT_EQ(answers, std::vector<std::string>{"small_skip_bundle:failed"});
    EXPECT_EQ(steps.back(), "notice:Purchase IAP failed with reason: Timeout");
    EXPECT_EQ(GrantsOfA(), 0);

    // The timed-out request must be cleared by now, or this purchase would be refused with
    // ExistingPurchasePending.
    Buy(A);
    driver.Step(2);
    EXPECT_EQ(answers.back(), "small_skip_bundle:bought");
    EXPECT_EQ(GrantsOfA(), 1);
}

TEST_F(ShopStoreAnswersTest, AStarterPackDeliveredWithNobodyWaitingIsGrantedOnceWithItsPurchaseDate) {
    Design::DesignData& design = *Design::DesignData::Instance();
    // The pack is set after the store has started, so its rewards have to be looked up when the
    // purchase is delivered. They are undos, which lets GrantsOfB count them.
    design.StarterPackData = std::make_unique<Design::StarterPackData>();
    design.StarterPackData->RewardItems = {{Design::ItemId::BoosterUndo, 3}};
    store->AddProduct(Product(IAPDataManager::StarterPack.Id, Type::Consumable));
    EXPECT_FALSE(IAPDataManager::HasBoughtStarterPack());
    store->DeliverPurchase(IAPDataManager::StarterPack.Id, "t-starter");
    driver.Step(2);
    store->DeliverPurchase(IAPDataManager::StarterPack.Id, "t-starter");
    driver.Step(2);
    EXPECT_EQ(GrantsOfB(), 1) << "the pack's undo, once";
    EXPECT_TRUE(IAPDataManager::HasBoughtStarterPack());
    EXPECT_TRUE(Record().TrackingData.StarterPack.IsPurchased());
    EXPECT_FALSE(store->IsPending(IAPDataManager::StarterPack.Id));
}

} // namespace
