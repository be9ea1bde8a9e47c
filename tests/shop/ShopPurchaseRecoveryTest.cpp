/*
 * Kills the game at chosen points of a purchase and checks that the next launches grant it exactly
 * once. A wrapper around the local store reports when a purchase was delivered and when it is
 * about to be confirmed; the grant hook reports the moment between. At the chosen point the data
 * folder is copied, and Kill puts that copy back and drops the state held in memory, so the next
 * Launch sees only what was on disk then. Shop items, coupons, campaign purchases and failed saves
 * all go through this same cycle.
 */
#include "shop/ShopStoreFixture.h"

#include "engine/platform/FileSystem.h"
#include "sdk/store/LocalStore.h"
#include "shop/fiam/FIAMPopupHandler.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <memory>

namespace {

using sdk::StoreSdk;
using shop_tests::StoreFixture;
namespace fs = std::filesystem;

// Where on a purchase's road the game is killed.
enum class KillAt {
    // No snapshot is taken, and the folder stays as the launch left it.
    Nowhere,
    // The store has the charge on file and has told the game; nothing is granted.
    AfterDelivery,
    // The grant has begun; the record holding it is not saved yet.
    InTheGrant,
    // The grant is saved; the store has not heard the confirmation.
    BeforeConfirm,
};

// The local store, with a look at the moments a kill may fall between.
class WatchedStore final : public StoreSdk, public StoreSdk::Listener, public std::enable_shared_from_this<WatchedStore> {
public:
    std::function<void()> AfterDelivery;
    std::function<void()> BeforeConfirm;
    sdk::LocalStore& Local() { return *local; }

    // Places the wrapper between the two sides: the local store reports to this object, which
    // passes the news on to the game. weak_from_this needs a shared pointer to own the object
    // already, so it has to be made with make_shared, as Launch does.
    void Initialize(std::vector<ProductDefinition> catalogue, std::weak_ptr<StoreSdk::Listener> listener) override {
        game = std::move(listener);
        local->Initialize(std::move(catalogue), weak_from_this());
    }
    bool IsInitialized() const override { return local->IsInitialized(); }
    void InitiatePurchase(const std::string& productId) override { local->InitiatePurchase(productId); }
    void ConfirmPendingPurchase(const std::string& productId) override {
        // Called before the confirmation is passed on, so a snapshot taken here holds a store that
        // has not heard of it.
        if (BeforeConfirm) BeforeConfirm();
        local->ConfirmPendingPurchase(productId);
    }
    void FetchAdditionalProducts(const std::set<ProductDefinition>& products, std::function<void()> onSuccess,
                                 std::function<void(InitializationFailureReason, const std::string&)> onFailed) override {
        local->FetchAdditionalProducts(products, std::move(onSuccess), std::move(onFailed));
    }
    const Product* GetProduct(const std::string& productId) const override { return local->GetProduct(productId); }
    std::vector<Product> AllProducts() const override { return local->AllProducts(); }
    void RestoreTransactions(std::function<void(bool, const std::string&)> onDone) override {
        local->RestoreTransactions(std::move(onDone));
    }
    std::optional<SubscriptionInfo> GetSubscriptionInfo(const std::string& productId) const override {
        return local->GetSubscriptionInfo(productId);
    }

    void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) override {
        if (auto l = game.lock()) l->OnInitializeFailed(reason, message);
    }
    PurchaseProcessingResult ProcessPurchase(const Product& product) override {
        auto l = game.lock();
        // Without a listener the answer is Pending, so the purchase stays open for a later launch.
        PurchaseProcessingResult answer = l ? l->ProcessPurchase(product) : PurchaseProcessingResult::Pending;
        // The game has seen the purchase, but its answer has not gone back to the local store yet.
        if (AfterDelivery) AfterDelivery();
        return answer;
    }
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
        if (auto l = game.lock()) l->OnPurchaseFailed(product, reason);
    }
    void OnInitialized() override {
        if (auto l = game.lock()) l->OnInitialized();
    }

private:
    std::shared_ptr<sdk::LocalStore> local = std::make_shared<sdk::LocalStore>();
    // Weak, so the store does not keep the game's listener alive; news is dropped once that
    // listener is gone.
    std::weak_ptr<StoreSdk::Listener> game;
};

// Launches of the game on one data folder, each ending as a kill at a chosen
// point would end it: the folder goes back to what it held at that moment and
// the store manager, the store, the record and the preferences are made anew.
// Grants go to the real player record.
class ShopPurchaseRecoveryTest : public StoreFixture {
protected:
    ShopPurchaseRecoveryTest() {
        // Removes the hooks the base fixture put in, which only note the grants. These tests need
        // them in the real record, so that they are saved and loaded again.
        PlayerRecordOperations::Reset();
        PlayerRecordOperations::AddItem = [this](const Design::Item& item, float bonus) {
            // Reached before the item is added, so the snapshot is taken before the first item
            // enters the record.
            Reached(KillAt::InTheGrant);
            Record().SecuredData.AddItem(item, bonus);
        };
        item = Item("small_skip_bundle", "p.skip", {{Design::ItemId::SkipAdTicket, 10}, {Design::ItemId::BoosterUndo, 3}});
        item.DiscountProductIds = {{"discount_40_percent", "", "p.skip.d"}};
        auto& design = Create("Design").AddComponent<Design::DesignData>();
        design.ShopItemData = std::make_unique<Design::ShopItemData>();
        // A relaunched game no longer knows what was asked for, so the rewards must be found in
        // this table by their product.
        design.ShopItemData->Items = {item};
        design.EventPopupShopItemData.reset();
        design.RemoteShopData.reset();
        // Puts a record on disk before any snapshot. The amounts read next are the base that all
        // gains are measured from.
        Record().Save();
        tickets = Record().SecuredData.GetSkipAdTickets();
        undos = Record().SecuredData.GetBoosterAmount(SkillButtonID::UNDO);
    }

    // Wires the hooks and installs the store before the manager is added, because the manager
    // starts with the steps that follow. Purchases left pending by an earlier launch are handled
    // here too, without any call to Buy.
    void Launch(KillAt at = KillAt::Nowhere) {
        killAt = at;
        reached = false;
        watched = std::make_shared<WatchedStore>();
        watched->AfterDelivery = [this] { Reached(KillAt::AfterDelivery); };
        watched->BeforeConfirm = [this] { Reached(KillAt::BeforeConfirm); };
        sdk::SdkRegistry::Install(watched);
        storeObject = &Create("Store");
        storeObject->AddComponent<IAPManager>();
        // Starts, hands over what is pending, grants and confirms.
        driver.Step(4);
    }
    void Buy(const Design::Coupon* coupon = nullptr) {
        PurchaseHandler::PurchaseItem(item, "shop", coupon, [this](bool ok) { answers.push_back(ok); });
        driver.Step(4);
    }
    // Ends the launch as a sudden stop would. Queued main thread work goes first so that none of
    // it runs in the next launch, then the manager and the store. Memory is reset last, after the
    // folder has been restored, so that it is read from the restored files.
    void Kill() {
        engine::MainThread::Clear();
        driver.Runtime.DestroyImmediate(*storeObject);
        watched.reset();
        // Takes the watched store out of the registry; the next Launch installs a new one.
        sdk::SdkRegistry::Install(store);
        if (killAt != KillAt::Nowhere) {
            // A failed ASSERT leaves only this method, so the tests check HasFatalFailure after
            // calling it.
            ASSERT_TRUE(reached) << "the launch never came to its kill point";
            fs::remove_all(folder);
            fs::copy(snapshot.Path(), folder, fs::copy_options::recursive);
        }
        // Has to follow the copy: preferences opened earlier would still hold what the killed
        // launch wrote after the snapshot.
        engine::Preferences::Open(folder / "prefs.json");
        TilvaroUserData::ResetInstanceForTests();
    }
    void Reached(KillAt point) {
        // Only the first arrival counts. The grant point is passed once per item, and a second
        // copy would already contain the first item.
        if (point != killAt || reached) return;
        reached = true;
        // The old snapshot goes first, because the copy does not overwrite files that exist.
        fs::remove_all(snapshot.Path());
        fs::copy(folder, snapshot.Path(), fs::copy_options::recursive);
    }

    // Gains are counted from the amounts at set-up, so whatever a new record starts with does not
    // matter.
    int TicketsGained() { return Record().SecuredData.GetSkipAdTickets() - tickets; }
    int UndosGained() { return Record().SecuredData.GetBoosterAmount(SkillButtonID::UNDO) - undos; }
    int Bought() { return Record().TrackingData.GetShopItemBoughtTimes("small_skip_bundle"); }
    int OwnedCoupons(const std::string& id) {
        int owned = 0;
        for (const auto& coupon : Record().Coupons) owned += coupon.CouponId == id ? 1 : 0;
        return owned;
    }

    Design::ShopItem item;
    std::shared_ptr<WatchedStore> watched;
    engine::GameObject* storeObject = nullptr;
    // Kept outside the data folder, which Kill deletes before it copies this back.
    testing_support::TempFolder snapshot{"tilvaro-kill-snapshot"};
    KillAt killAt = KillAt::Nowhere;
    bool reached = false;
    std::vector<bool> answers;
    int tickets = 0;
    int undos = 0;
};

struct KillCase {
    std::string Name;
    // The first launch buys; each later one finds the purchase as the one before left it.
    std::vector<KillAt> Kills;
    friend void PrintTo(const KillCase& c, std::ostream* os) { *os << c.Name; }
};

class ShopPurchaseKillTest : public ShopPurchaseRecoveryTest, public ::testing::WithParamInterface<KillCase> {};

// After the killed launches one undisturbed launch must finish the job: 10 tickets, 3 undos and
// one counted purchase, whatever the kill point. A second purchase then has to bring exactly 10
// more, which shows that the protection against double grants does not swallow a new transaction.
TEST_P(ShopPurchaseKillTest, AKilledPurchaseIsGrantedExactlyOnceByTheNextLaunches) {
    const KillCase& c = GetParam();
    for (size_t launch = 0; launch < c.Kills.size(); ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        Launch(c.Kills[launch]);
        // Later launches do not buy. What they are killed in is the handling of the purchase left
        // over from the first one.
        if (launch == 0) Buy();
        Kill();
        if (HasFatalFailure()) return;
    }
    Launch();
    EXPECT_EQ(TicketsGained(), 10);
    EXPECT_EQ(UndosGained(), 3);
    EXPECT_EQ(Bought(), 1);

    // Nothing is left pending: the product sells again, and its new transaction is granted in turn.
    Buy();
    EXPECT_EQ(answers.back(), true);
    EXPECT_EQ(TicketsGained(), 20);
    EXPECT_EQ(Bought(), 2);
    // The last launch had no kill point, so the folder is kept as it is and the relaunch must find
    // nothing to grant.
    Kill();
    Launch();
    EXPECT_EQ(TicketsGained(), 20);
}

// The cases with two kills hit the recovery itself. In TwiceBeforeTheConfirm the first launch
// already saved the grant, so the next two are handed the same purchase again, add nothing, and
// only the last gets to confirm it.
INSTANTIATE_TEST_SUITE_P(
    Shop, ShopPurchaseKillTest,
    ::testing::Values(KillCase{"NotKilled", {KillAt::Nowhere}},
                      KillCase{"AfterTheStoreDelivered", {KillAt::AfterDelivery}},
                      KillCase{"InTheGrant", {KillAt::InTheGrant}},
                      KillCase{"AfterTheGrantWasSaved", {KillAt::BeforeConfirm}},
                      KillCase{"AgainAfterTheNextLaunchDelivered", {KillAt::AfterDelivery, KillAt::AfterDelivery}},
                      KillCase{"AgainInTheNextLaunchsGrant", {KillAt::AfterDelivery, KillAt::InTheGrant}},
                      KillCase{"AgainAfterTheNextLaunchsGrantWasSaved", {KillAt::AfterDelivery, KillAt::BeforeConfirm}},
                      KillCase{"TwiceBeforeTheConfirm", {KillAt::BeforeConfirm, KillAt::BeforeConfirm}}),
    [](const auto& info) { return info.param.Name; });

TEST_F(ShopPurchaseRecoveryTest, APurchaseTheStoreReportsFailedGrantsNothingNowOrLater) {
    Launch();
    // Set after Launch, since each launch makes a new local store. The sheet answers no, as a
    // player who declines would.
    watched->Local().ConfirmationSheet = [](const StoreSdk::Product&, std::function<void(bool)> decide) { decide(false); };
    Buy();
    EXPECT_EQ(answers, std::vector<bool>{false});
    Kill();
    Launch();
    EXPECT_EQ(TicketsGained(), 0);
    EXPECT_EQ(Bought(), 0);
}

struct CouponCase {
    std::string Name;
    Design::Coupon Coupon;
    KillAt Kill;
    // Expected tickets, with the coupon's bonus where it still applies.
    int Tickets;
    // Coupons expected to remain out of the two handed out.
    int CouponsLeft;
    friend void PrintTo(const CouponCase& c, std::ostream* os) { *os << c.Name; }
};

class ShopPurchaseKillCouponTest : public ShopPurchaseRecoveryTest, public ::testing::WithParamInterface<CouponCase> {};

// Two equal coupons are given, so one left means that exactly one was used, and using it twice
// would show as none.
TEST_P(ShopPurchaseKillCouponTest, AGrantMadeAgainUsesUpTheCouponOnceAndOnlyWithItsBonus) {
    const CouponCase& c = GetParam();
    Record().AddCoupon(c.Coupon.Id, Design::PlaceId::Shop);
    Record().AddCoupon(c.Coupon.Id, Design::PlaceId::Shop);
    // Saved before the launch, so the coupons are part of any snapshot taken in it.
    Record().Save();
    Launch(c.Kill);
    Buy(&c.Coupon);
    Kill();
    ASSERT_FALSE(HasFatalFailure());
    Launch();
    EXPECT_EQ(TicketsGained(), c.Tickets);
    EXPECT_EQ(Bought(), 1);
    EXPECT_EQ(OwnedCoupons(c.Coupon.Id), c.CouponsLeft);
}

const Design::Coupon MoreRewards{"more_50_percent_values", Design::CouponType::IncreaseReward, 0.5f, Design::PlaceId::Shop, ""};
const Design::Coupon Discount{"discount_40_percent", Design::CouponType::DiscountPrice, 0.4f, Design::PlaceId::Shop, ""};

// With the bonus, 10 tickets become 10 + 10 × 0.5 = 15. Once the grant has begun, the coupon is
// known to the next launch, which gives the same 15 and uses up one coupon.
INSTANTIATE_TEST_SUITE_P(
    Shop, ShopPurchaseKillCouponTest,
    ::testing::Values(CouponCase{"BonusKilledInTheGrant", MoreRewards, KillAt::InTheGrant, 15, 1},
                      CouponCase{"BonusKilledAfterTheGrantWasSaved", MoreRewards, KillAt::BeforeConfirm, 15, 1},
                      // The grant never began: which coupon the player meant is unknown, so it stays theirs.
                      CouponCase{"BonusKilledBeforeTheGrant", MoreRewards, KillAt::AfterDelivery, 10, 2},
                      // Its discount product names the coupon.
                      CouponCase{"DiscountKilledBeforeTheGrant", Discount, KillAt::AfterDelivery, 10, 1}),
    [](const auto& info) { return info.param.Name; });

// A campaign's purchase on the same launches: the rewards come from the
// campaign, which the next launch no longer shows, and the purchase counts
// under the campaign's counter, which limits its home button.
class ShopCampaignPurchaseRecoveryTest : public ShopPurchaseRecoveryTest {
protected:
    // The rewards are the same amounts as the shop item's, so the same gain helpers serve here.
    // The campaign is a local that ends with this call, as it would be gone after a restart.
    void BuyCampaign() {
        Metadata campaign;
        campaign.CampaignName = "SummerSale";
        campaign.Rewards = "SkipAdTicket:10;BoosterUndo:3";
        FIAMPopupHandler().Process(PopupButton{"", PopupButtonActionType::Purchase, std::string("p.summer")}, campaign);
        // Registered, bought, granted and saved over a few frames.
        driver.Step(4);
    }
    // The counter's key joins the campaign's name, the product id and a fixed ending.
    int CampaignBought() { return Record().TrackingData.GetOthersIapBoughtTimes("SummerSale_p.summer_PurchasedTimes"); }

    // Expects to be called after Kill. It launches once to finish the purchase, once more to prove
    // that it was confirmed, and then buys again to see the gain go from 10 to 20 and the counter
    // from 1 to 2.
    void ExpectGrantedOnceByTheNextLaunches() {
        Launch();
        EXPECT_EQ(TicketsGained(), 10);
        EXPECT_EQ(UndosGained(), 3);
        EXPECT_EQ(CampaignBought(), 1);
        // Confirmed: killed again, nothing more arrives, and the product sells again.
        Kill();
        Launch();
        EXPECT_EQ(TicketsGained(), 10);
        EXPECT_EQ(CampaignBought(), 1);
        BuyCampaign();
        EXPECT_EQ(TicketsGained(), 20);
        EXPECT_EQ(CampaignBought(), 2);
    }
};

class ShopCampaignPurchaseKillTest : public ShopCampaignPurchaseRecoveryTest,
                                     public ::testing::WithParamInterface<KillCase> {};

TEST_P(ShopCampaignPurchaseKillTest, AKilledCampaignPurchaseIsGrantedExactlyOnceByTheNextLaunch) {
    // Each campaign case has a single kill, so the first entry is all there is.
    Launch(GetParam().Kills.front());
    BuyCampaign();
    Kill();
    if (HasFatalFailure()) return;
    ExpectGrantedOnceByTheNextLaunches();
}

INSTANTIATE_TEST_SUITE_P(Shop, ShopCampaignPurchaseKillTest,
                         ::testing::Values(KillCase{"NotKilled", {KillAt::Nowhere}},
                                           KillCase{"BetweenTheStoresAnswerAndTheGrant", {KillAt::AfterDelivery}},
                                           KillCase{"InTheGrant", {KillAt::InTheGrant}},
                                           KillCase{"AfterTheGrantWasSaved", {KillAt::BeforeConfirm}}),
                         [](const auto& info) { return info.param.Name; });

struct SaveFailCase {
    std::string Name;
    // A later save of this launch keeps the grant after all.
    bool SavedLater;
    friend void PrintTo(const SaveFailCase& c, std::ostream* os) { *os << c.Name; }
};

class ShopCampaignSaveFailTest : public ShopCampaignPurchaseRecoveryTest,
                                 public ::testing::WithParamInterface<SaveFailCase> {};

// The launch has no kill point, so Kill leaves the folder alone, and what the next launch finds
// depends only on what could be saved. With the later save the grant is on disk already and must
// not be made again; without it the next launch has to make it. Both end at 10 tickets.
TEST_P(ShopCampaignSaveFailTest, AGrantWhoseSaveFailedArrivesOnceAtTheNextLaunch) {
    Launch();
    std::vector<std::string> told;
    PurchaseFeedback::ShowNotice = [&told](const std::string& text) { told.push_back(text); };
    // The purchase notes are on disk; the record holding the grant is not.
    PlayerRecordOperations::AddItem = [this](const Design::Item& item, float bonus) {
        // Raised when the grant begins, so the saves before it succeed and those after it fail
        // until the switch is turned off.
        engine::FileSystem::SetFaultBeforeRenameForTests(true);
        // The item still enters the record in memory, which is why a later save can keep it.
        Record().SecuredData.AddItem(item, bonus);
    };
    BuyCampaign();
    engine::FileSystem::SetFaultBeforeRenameForTests(false);
    // The hook would raise the fault again during the next launch's grant, so it must be gone
    // before that.
    PlayerRecordOperations::AddItem = nullptr;
    EXPECT_EQ(told, std::vector<std::string>{PurchaseHandler::PurchaseNotSaved});
    if (GetParam().SavedLater) Record().Save();
    Kill();
    ASSERT_FALSE(HasFatalFailure());
    ExpectGrantedOnceByTheNextLaunches();
}

INSTANTIATE_TEST_SUITE_P(Shop, ShopCampaignSaveFailTest,
                         ::testing::Values(SaveFailCase{"LostWithTheLaunch", false},
                                           SaveFailCase{"KeptByALaterSave", true}),
                         [](const auto& info) { return info.param.Name; });

} // namespace
