#include "liveops/EventsFixture.h"

#include "engine/platform/SaveWriter.h"
#include "sdk/core/JournalWriter.h"
#include "services/PlayerRecordOperations.h"
#include "shop/PurchaseHandler.h"
#include "support/TempFolder.h"

#include <filesystem>

namespace {

using liveops_tests::EventsFixture;
namespace fs = std::filesystem;

// Where on an event purchase's road the game is killed.
enum class KillAt {
    Nowhere,
    // The store has the charge and has answered; the grant has not begun.
    AfterTheAnswer,
    // The grant has begun; the record holding it is not saved yet.
    InTheGrant,
    // The grant is saved; the store has not heard the confirmation.
    BeforeConfirm,
};

struct KillCase {
    const char* Name;
    KillAt At;
    friend void PrintTo(const KillCase& c, std::ostream* os) { *os << c.Name; }
};

// An event's purchase cut off by a kill: the data folder goes back to what it
// held at that moment, the store manager, the record and the preferences are
// made anew, the event is gone, and the store delivers the purchase again, as
// it does with one it never heard confirmed.
class EventPurchaseRecoveryTest : public EventsFixture, public ::testing::WithParamInterface<KillCase> {
protected:
    EventPurchaseRecoveryTest() {
        fs::create_directories(folder);
        LiveOpsSeams::Install();
        PlayerRecordOperations::AddItem = [this](const Design::Item& item, float bonus) {
            if (killAt == KillAt::InTheGrant) Snapshot();
            Record().SecuredData.AddItem(item, bonus);
        };
    }

    void Snapshot() {
        if (snapped) return;
        snapped = true;
        engine::SaveWriter::Shared().Flush();
        fs::remove_all(snapshot.Path());
        fs::copy(folder, snapshot.Path(), fs::copy_options::recursive);
    }
    void Relaunch() {
        ASSERT_TRUE(snapped) << "the launch never came to its kill point";
        engine::MainThread::Clear();
        engine::SaveWriter::Shared().Flush();
        ASSERT_TRUE(sdk::JournalWriter::Flush());
        driver.Runtime.DestroyImmediate(storeManager->GetGameObject());
        storeManager = nullptr;
        if (manager->FindEvent("pack")) manager->DeactiveEvent("pack");
        fs::remove_all(folder);
        fs::copy(snapshot.Path(), folder, fs::copy_options::recursive);
        engine::Preferences::Open(folder / "prefs.json");
        TilvaroUserData::ResetInstanceForTests();
        snapped = false;
        StartStoreManager();
        // The store hands over what it holds unconfirmed.
        store->DeliverPurchase("event.pack", transaction);
        driver.Step();
        ASSERT_TRUE(engine::SaveWriter::Shared().Flush());
        driver.Step();
    }

    int32_t Bought() { return Record().TrackingData.GetOthersIapBoughtTimes("event.pack"); }

    testing_support::TempFolder snapshot{"tilvaro-event-kill"};
    KillAt killAt = KillAt::Nowhere;
    bool snapped = false;
    std::string transaction;
};

TEST_P(EventPurchaseRecoveryTest, TheBoughtRewardsArriveOnceOnTheNextLaunchEvenWithTheEventGone) {
    killAt = GetParam().At;
    StartStoreManager();
    manager->HandleKinoaInAppMessage(Offer("pack", 0, 2, "Billing", 500));
    driver.Step();
    store->Script.Next("InitiatePurchase", sdk::FakeScript::Answer::LateSuccess());
    Tap("pack");
    driver.Step();
    ASSERT_EQ(store->Script.DeliverLate(), 1u);
    transaction = store->GetProduct("event.pack")->TransactionId;
    if (killAt == KillAt::AfterTheAnswer) Snapshot();
    driver.Step();
    ASSERT_TRUE(engine::SaveWriter::Shared().Flush());
    if (killAt == KillAt::BeforeConfirm) Snapshot();
    driver.Step();
    EXPECT_EQ(Coins(), 500) << "the launch itself granted";
    if (killAt == KillAt::Nowhere) Snapshot();

    Relaunch();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(Bought(), 1);
    EXPECT_FALSE(store->IsPending("event.pack")) << "confirmed once the grant is on disk";

    // Killed again before that confirmation reached the store: the next delivery grants nothing more.
    killAt = KillAt::Nowhere;
    Snapshot();
    Relaunch();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(Bought(), 1);
    EXPECT_FALSE(store->IsPending("event.pack"));
}

INSTANTIATE_TEST_SUITE_P(LiveOps, EventPurchaseRecoveryTest,
                         ::testing::Values(KillCase{"NotKilled", KillAt::Nowhere},
                                           KillCase{"AfterTheStoresAnswer", KillAt::AfterTheAnswer},
                                           KillCase{"InTheGrant", KillAt::InTheGrant},
                                           KillCase{"AfterTheGrantWasSaved", KillAt::BeforeConfirm}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A store request that ends without a purchase leaves no note that a later
// delivery of the product could be granted from.
class EventPurchaseRequestTest : public EventsFixture {};

TEST_F(EventPurchaseRequestTest, ARefusedPurchaseLeavesNothingToGrantLater) {
    StartStoreManager();
    manager->HandleKinoaInAppMessage(Offer("pack", 0, 2, "Billing", 500));
    driver.Step();
    store->Script.Next("InitiatePurchase", sdk::FakeScript::Answer::Fail("UserCancelled"));
    Tap("pack");
    driver.StepSeconds(0.5);
    manager->DeactiveEvent("pack");
    store->DeliverPurchase("event.pack");
    driver.Step();
    ASSERT_TRUE(engine::SaveWriter::Shared().Flush());
    driver.Step();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Record().TrackingData.GetOthersIapBoughtTimes("event.pack"), 0);
}

} // namespace
