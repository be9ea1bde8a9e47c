/*
 * Follows purchases through sdk::LocalStore and the JSON file it keeps in the data folder. A test
 * starts a store with a catalogue and a listener, initiates a purchase, steps the driver and
 * compares the texts the listener has collected. A purchase answered Pending stays open, and is
 * handed out again by later launches, until it is confirmed; one answered Complete is closed at
 * once. A new store on the same folder plays the next launch. Other cases write old, partly broken
 * or unreadable files and check what is kept, and the last ones test the file format and the
 * reason names alone.
 */
#include "sdk/SdkTestFixture.h"

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "sdk/store/LocalStore.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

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
    // The answer decides the purchase's fate: Pending leaves it open until ConfirmPendingPurchase,
    // Complete closes it. Receipt holds the latest one only, while Delivered keeps them all.
    StoreSdk::PurchaseProcessingResult ProcessPurchase(const StoreSdk::Product& product) override {
        Heard.push_back("purchased:" + product.Definition.Id);
        Receipt = product.Receipt;
        Delivered.push_back(product);
        return Result;
    }
    void OnPurchaseFailed(const StoreSdk::Product& product, StoreSdk::PurchaseFailureReason reason) override {
        // Only the reason is noted, as in "failed:UserCancelled", so a test cannot tell from Heard
        // which product failed.
        Heard.push_back("failed:" + std::string(StoreSdk::NameOf(reason)));
    }
    void OnInitialized() override { Heard.push_back("initialized"); }

    std::vector<std::string> Heard;
    std::string Receipt;
    std::vector<StoreSdk::Product> Delivered;
    // Has to be set before the purchase is delivered, since the store takes it as the return value
    // of ProcessPurchase.
    StoreSdk::PurchaseProcessingResult Result = StoreSdk::PurchaseProcessingResult::Pending;
};

class SdkLocalStoreTest : public SdkFixture {
protected:
    // Uses the fixture's listener, so a second launch started this way adds to the same Heard.
    // Tests that want to see one launch by itself pass a listener of their own.
    std::shared_ptr<sdk::LocalStore> Start(std::vector<StoreSdk::ProductDefinition> catalogue) {
        return Start(std::move(catalogue), listener);
    }
    // A launch of its own: a new store and listener on the same data folder.
    std::shared_ptr<sdk::LocalStore> Start(std::vector<StoreSdk::ProductDefinition> catalogue,
                                           const std::shared_ptr<Listener>& heardBy) {
        auto store = std::make_shared<sdk::LocalStore>();
        store->Initialize(std::move(catalogue), heardBy);
        // The store's first answers come with a frame. After this step "initialized" and any
        // purchase left pending by an earlier launch have been heard.
        driver.Step();
        return store;
    }
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    // Lives as long as the test, so its counts run over all the launches in it.
    engine::LogCapture log;
};

TEST_F(SdkLocalStoreTest, AStoreFileNested100000DeepIsKeptAsideAndTheStoreStartsEmpty) {
    // The text is balanced JSON, so it is the depth alone that the reader refuses.
    const std::string deep = "{\"Owned\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    std::ofstream(folder / "local_store.json", std::ios::binary) << deep;
    auto store = Start({{"remove_ads", StoreSdk::ProductType::NonConsumable}});
    ASSERT_TRUE(store->IsInitialized());
    EXPECT_FALSE(store->GetProduct("remove_ads")->HasReceipt);
    EXPECT_TRUE(std::filesystem::exists(folder / "local_store.json.unreadable-1"));
}

TEST_F(SdkLocalStoreTest, TheCatalogueIsSoldAtTheBuildsPrices) {
    auto store = Start({{"game.darvost.quellin.removeads", Type::NonConsumable}, {"p.other", Type::Consumable}});
    EXPECT_EQ(listener->Heard, std::vector<std::string>{"initialized"});
    const auto* removeAds = store->GetProduct("game.darvost.quellin.removeads");
    ASSERT_NE(removeAds, nullptr);
    EXPECT_DOUBLE_EQ(removeAds->Metadata.LocalizedPrice, 4.99);
    EXPECT_EQ(removeAds->Metadata.LocalizedPriceString, "$4.99");
    EXPECT_DOUBLE_EQ(store->GetProduct("p.other")->Metadata.LocalizedPrice, 1.99);
    // An id outside the catalogue gives a null pointer, so callers must check it before use.
    EXPECT_EQ(store->GetProduct("unknown"), nullptr);
}

TEST_F(SdkLocalStoreTest, APurchaseIsApprovedByDefaultAndStaysPendingUntilConfirmed) {
    auto store = Start({{"p.coins", Type::Consumable}});
    store->InitiatePurchase("p.coins");
    driver.Step(2);
    EXPECT_EQ(listener->Heard.back(), "purchased:p.coins");
    // The first purchase was answered Pending and is still open, so the same product cannot be
    // bought again yet.
    store->InitiatePurchase("p.coins");
    driver.Step(2);
    EXPECT_EQ(listener->Heard.back(), "failed:ExistingPurchasePending");
    store->ConfirmPendingPurchase("p.coins");
    EXPECT_FALSE(store->GetProduct("p.coins")->HasReceipt) << "a consumed product keeps no receipt";
    auto receipt = nlohmann::json::parse(listener->Receipt);
    // The receipt is JSON within JSON: Payload is a string to be parsed, and its "json" field is
    // again a string to be parsed before the token can be read.
    auto payload = nlohmann::json::parse(receipt["Payload"].get<std::string>());
    EXPECT_FALSE(nlohmann::json::parse(payload["json"].get<std::string>())["purchaseToken"].get<std::string>().empty());
}

TEST_F(SdkLocalStoreTest, TheConfirmationSheetCanDecline) {
    auto store = Start({{"p.coins", Type::Consumable}});
    std::function<void(bool)> decide;
    // Keeps the store's callback for later, which leaves the purchase undecided over any number of
    // frames.
    store->ConfirmationSheet = [&decide](const StoreSdk::Product&, std::function<void(bool)> d) { decide = std::move(d); };
    store->InitiatePurchase("p.coins");
    driver.Step(2);
    // The one entry is "initialized"; nothing about the purchase has been reported yet.
    EXPECT_EQ(listener->Heard.size(), 1u) << "waits for the player";
    decide(false);
    driver.Step();
    EXPECT_EQ(listener->Heard.back(), "failed:UserCancelled");
}

TEST_F(SdkLocalStoreTest, BeforeItStartsOrForAnUnknownProductThePurchaseFails) {
    auto store = std::make_shared<sdk::LocalStore>();
    store->Initialize({{"p.coins", Type::Consumable}}, listener);
    // No frame has passed since Initialize, so the store is not running yet and refuses even a
    // product of its catalogue.
    store->InitiatePurchase("p.coins");
    driver.Step();
    // By now the store runs, so the refusal is about the product and has another reason.
    store->InitiatePurchase("p.unknown");
    driver.Step();
    // Both answers come on the next frame, the start's first.
    EXPECT_EQ(listener->Heard, (std::vector<std::string>{"initialized", "failed:PurchasingUnavailable",
                                                         "failed:ProductUnavailable"}));
}

TEST_F(SdkLocalStoreTest, OwnedProductsAreFoundAgainOnTheNextLaunch) {
    {
        auto store = Start({{"p.vip", Type::Subscription}, {"p.noads", Type::NonConsumable}});
        // Complete closes both purchases, so the next launch finds them as owned products and not
        // as pending ones.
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
    // A subscription lasts seven days from its purchase, 168 hours.
    EXPECT_EQ(info->ExpireDate - info->PurchaseDate, std::chrono::hours(24 * 7));
    bool restored = false;
    next->RestoreTransactions([&restored](bool ok, const std::string&) { restored = ok; });
    driver.Step();
    EXPECT_TRUE(restored);
}

TEST_F(SdkLocalStoreTest, LaterProductsCanBeAddedOnceTheStoreRuns) {
    // An empty catalogue is allowed at the start, whereas an empty list of additional products is
    // an error.
    auto store = Start({});
    std::string failure;
    bool added = false;
    store->FetchAdditionalProducts({{"p.live", Type::Consumable}}, [&added] { added = true; }, nullptr);
    // Asked in the same frame as the fetch above; each request gets its own answer, so one failing
    // does not touch the other.
    store->FetchAdditionalProducts({}, nullptr, [&failure](auto, const std::string& m) { failure = m; });
    driver.Step();
    EXPECT_TRUE(added);
    EXPECT_NE(store->GetProduct("p.live"), nullptr);
    EXPECT_EQ(failure, "No products to fetch");
}

// How a launch ends a purchase, and whether the next launch is handed it again.
struct RelaunchCase {
    // Also becomes the last part of the test's name, so it must be unique and consist of letters,
    // digits or underscores.
    std::string Name;
    bool Approved;
    StoreSdk::PurchaseProcessingResult Answer;
    bool ConfirmedLater;
    // The expected outcome; the other fields describe the first launch.
    bool DeliveredAgain;
    // GoogleTest finds this function and prints the name in its messages, where it would otherwise
    // fall back to the raw bytes of the struct.
    friend void PrintTo(const RelaunchCase& c, std::ostream* os) { *os << c.Name; }
};

class SdkLocalStoreRelaunchTest : public SdkLocalStoreTest, public ::testing::WithParamInterface<RelaunchCase> {};

// The first launch ends the purchase as the case says, and the second has a listener of its own,
// so Heard shows what that launch alone was told. If the charge comes back, it must be the same
// transaction with the same receipt, block another purchase, and be gone from a third launch once
// confirmed.
TEST_P(SdkLocalStoreRelaunchTest, OnlyAnUnconfirmedChargeIsDeliveredAgainAtTheNextStart) {
    const RelaunchCase& c = GetParam();
    const std::vector<StoreSdk::ProductDefinition> catalogue{{"p.coins", Type::Consumable}};
    std::string transaction;
    {
        auto store = Start(catalogue);
        // Decides within the call, so the purchase is over after the two steps below, as it is
        // without a sheet.
        store->ConfirmationSheet = [&c](const StoreSdk::Product&, std::function<void(bool)> decide) { decide(c.Approved); };
        listener->Result = c.Answer;
        store->InitiatePurchase("p.coins");
        driver.Step(2);
        // A declined purchase delivers nothing and leaves this empty; the case returns before it
        // is compared.
        if (!listener->Delivered.empty()) transaction = listener->Delivered.back().TransactionId;
        if (c.ConfirmedLater) store->ConfirmPendingPurchase("p.coins");
    }
    // listener must stay as the first launch left it, because its receipt is compared with the one
    // delivered again.
    auto next = std::make_shared<Listener>();
    auto store = Start(catalogue, next);
    if (!c.DeliveredAgain) {
        EXPECT_EQ(next->Heard, std::vector<std::string>{"initialized"});
        return;
    }
    EXPECT_EQ(next->Heard, (std::vector<std::string>{"initialized", "purchased:p.coins"}));
    ASSERT_EQ(next->Delivered.size(), 1u);
    EXPECT_EQ(next->Delivered[0].TransactionId, transaction) << "the same purchase, not a new one";
    EXPECT_EQ(next->Delivered[0].Receipt, listener->Receipt);
    store->InitiatePurchase("p.coins");
    driver.Step(2);
    EXPECT_EQ(next->Heard.back(), "failed:ExistingPurchasePending") << "still the player's until confirmed";

    store->ConfirmPendingPurchase("p.coins");
    auto third = std::make_shared<Listener>();
    Start(catalogue, third);
    EXPECT_EQ(third->Heard, std::vector<std::string>{"initialized"});
}

// LeftPending is the one case that expects another delivery. Each of the others differs from it in
// one thing about the first launch: a later confirmation, the answer Complete, or a refusal.
INSTANTIATE_TEST_SUITE_P(
    Store, SdkLocalStoreRelaunchTest,
    ::testing::Values(RelaunchCase{"LeftPending", true, StoreSdk::PurchaseProcessingResult::Pending, false, true},
                      RelaunchCase{"ConfirmedLater", true, StoreSdk::PurchaseProcessingResult::Pending, true, false},
                      RelaunchCase{"AnsweredComplete", true, StoreSdk::PurchaseProcessingResult::Complete, false, false},
                      RelaunchCase{"Declined", false, StoreSdk::PurchaseProcessingResult::Pending, false, false}),
    [](const auto& info) { return info.param.Name; });

TEST_F(SdkLocalStoreTest, AChargeIsDeliveredAgainEvenWhenTheNextCatalogueLacksItsProduct) {
    {
        auto first = Start({{"p.live", Type::NonConsumable}});
        first->InitiatePurchase("p.live");
        driver.Step(2);
    }

    auto next = std::make_shared<Listener>();
    // The catalogue is empty, so the product's id and type can come only from what the first
    // launch stored with the charge.
    auto store = Start({}, next);
    ASSERT_EQ(next->Delivered.size(), 1u);
    EXPECT_EQ(next->Delivered[0].Definition, (StoreSdk::ProductDefinition{"p.live", Type::NonConsumable}));
    EXPECT_TRUE(next->Delivered[0].HasReceipt);
    // Confirming works although the product was never in this launch's catalogue, and it ends the
    // deliveries, as the third launch shows.
    store->ConfirmPendingPurchase("p.live");
    auto third = std::make_shared<Listener>();
    Start({}, third);
    EXPECT_EQ(third->Heard, std::vector<std::string>{"initialized"});
}

// Three launches with two purchases each must give 6 different ids. The set drops repeats, so an
// id built from the time alone, or from a counter starting anew at each launch, would leave fewer.
TEST_F(SdkLocalStoreTest, EveryPurchaseIsANewTransactionAcrossLaunchesAtTheSameMoment) {
    std::set<std::string> transactions;
    for (int launch = 0; launch < 3; ++launch) {
        auto heard = std::make_shared<Listener>();
        // Closes each purchase at once, so the same consumable can be bought again straight away.
        heard->Result = StoreSdk::PurchaseProcessingResult::Complete;
        auto store = Start({{"p.coins", Type::Consumable}}, heard);
        for (int purchase = 0; purchase < 2; ++purchase) {
            store->InitiatePurchase("p.coins");
            driver.Step(2);
        }
        for (const auto& product : heard->Delivered) transactions.insert(product.TransactionId);
    }
    EXPECT_EQ(transactions.size(), 6u);
}

TEST_F(SdkLocalStoreTest, AnOwnedProductOfTheEarlierFileLayoutIsKeptThroughTheNextSave) {
    // In this layout the products stand at the top level, with no "Owned" or "Pending" around
    // them. They are read as owned, so nothing is delivered for them at the start.
    std::ofstream(folder / "local_store.json")
        << R"({"p.noads":{"Receipt":"r-1","TransactionId":"t-1","PurchaseUnixSeconds":5}})";
    const std::vector<StoreSdk::ProductDefinition> catalogue{{"p.noads", Type::NonConsumable}, {"p.coins", Type::Consumable}};
    {
        auto store = Start(catalogue);
        EXPECT_EQ(listener->Heard, std::vector<std::string>{"initialized"}) << "owned is not pending";
        EXPECT_EQ(store->GetProduct("p.noads")->Receipt, "r-1");
        listener->Result = StoreSdk::PurchaseProcessingResult::Complete;
        // Buying something else makes the store save, so the next launch shows whether the old
        // entry came through the rewriting with its receipt "r-1".
        store->InitiatePurchase("p.coins");
        driver.Step(2);
    }
    auto store = Start(catalogue, std::make_shared<Listener>());
    EXPECT_TRUE(store->GetProduct("p.noads")->HasReceipt);
    EXPECT_EQ(store->GetProduct("p.noads")->Receipt, "r-1");
    EXPECT_FALSE(store->GetProduct("p.coins")->HasReceipt);
}

TEST_F(SdkLocalStoreTest, MalformedEntriesAreSetAsideWithTheWholeFileAndTheGoodOnesKept) {
    // Of the five entries, three are malformed: "p.broken" has a number as its receipt, "p.odd"
    // has type 9, which is no known product type, and "p.old" has a negative purchase time.
    // "p.noads" stays owned and "p.coins" stays pending.
    const std::string written = R"({"Owned":{"p.noads":{"Receipt":"r-1","TransactionId":"t-1","PurchaseUnixSeconds":5},
        "p.broken":{"Receipt":7,"TransactionId":"t-2","PurchaseUnixSeconds":5}},
        "Pending":{"p.coins":{"Type":0,"Receipt":"r-3","TransactionId":"t-3","PurchaseUnixSeconds":9},
        "p.odd":{"Type":9,"Receipt":"r-4","TransactionId":"t-4","PurchaseUnixSeconds":9},
        "p.old":{"Type":0,"Receipt":"r-5","TransactionId":"t-5","PurchaseUnixSeconds":-1}},"Transactions":3})";
    std::ofstream(folder / "local_store.json") << written;
    const std::vector<StoreSdk::ProductDefinition> catalogue{{"p.noads", Type::NonConsumable}, {"p.coins", Type::Consumable}};
    auto store = Start(catalogue);
    EXPECT_EQ(listener->Heard, (std::vector<std::string>{"initialized", "purchased:p.coins"})) << "the good charge is kept";
    EXPECT_EQ(store->GetProduct("p.noads")->Receipt, "r-1");
    EXPECT_EQ(log.Count("[LocalStore] Load: 3 malformed entries of local_store.json left out"), 1u);
    EXPECT_EQ(engine::FileSystem::ReadAll(folder / "local_store.json.malformed-1"), written) << "kept whole";

    // Reported once: the file written back holds only what was read.
    Start(catalogue, std::make_shared<Listener>());
    // log spans both launches, so a count of still 1 means that the second start had nothing to
    // complain about.
    EXPECT_EQ(log.Count("malformed entries"), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder / "local_store.json.malformed-2"));
}

TEST_F(SdkLocalStoreTest, AnUnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
    // Cut off in the middle, so no entry can be rescued. The whole file is set aside as
    // unreadable, unlike one that parses but has some malformed entries.
    std::ofstream(folder / "local_store.json") << "{\"Owned\": [";
    auto store = Start({{"p.noads", Type::NonConsumable}});
    EXPECT_FALSE(store->GetProduct("p.noads")->HasReceipt);
    EXPECT_TRUE(std::filesystem::exists(folder / "local_store.json.unreadable-1"));
}

TEST(SdkLocalStoreFileTest, WhatIsWrittenReadsBackTheSame) {
    sdk::LocalStoreFile::Contents contents;
    // The values are the type, the receipt, the transaction id and the purchase time in Unix
    // seconds.
    contents.Owned["p.noads"] = {Type::NonConsumable, "r-1", "t-1", 5};
    contents.Pending["p.coins"] = {Type::Consumable, "r-2", "t-2", 7};
    contents.Pending["p.week"] = {Type::Subscription, "r-3", "t-3", 8};
    contents.Transactions = 12;
    // Goes through the text only, with no file involved, so a difference must come from Write or
    // Read.
    const sdk::LocalStoreFile::ReadResult read = sdk::LocalStoreFile::Read(sdk::LocalStoreFile::Write(contents));
    EXPECT_EQ(read.Malformed, 0u);
    EXPECT_TRUE(read.Unreadable.empty());
    contents.Owned["p.noads"].Type = Type::Consumable;  // owned entries carry no type
    EXPECT_EQ(read.Read, contents);
}

TEST(SdkStoreNamesTest, FailureReasonsRoundTripByName) {
    for (auto reason : {StoreSdk::PurchaseFailureReason::UserCancelled, StoreSdk::PurchaseFailureReason::PaymentDeclined,
                        StoreSdk::PurchaseFailureReason::ExistingPurchasePending})
        EXPECT_EQ(StoreSdk::PurchaseFailureFromName(StoreSdk::NameOf(reason)), reason);
    // Names are matched by case, and one that does not match gives Unknown instead of an error.
    EXPECT_EQ(StoreSdk::PurchaseFailureFromName("usercancelled"), StoreSdk::PurchaseFailureReason::Unknown);
}

} // namespace
