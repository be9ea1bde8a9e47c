/*
 * Follows a campaign popup's button from its press to its result: a reward list is parsed, a
 * product is fetched and bought, and the rewards are granted and counted. Campaign and Press build
 * the input and run the handler, while the store's call log, the granted list and the recorded
 * steps show how far it came. Bad input and missing trusted time must stop the process before the
 * store is asked for the product. Link buttons take a separate path through the URL launcher.
 */
#include "shop/ShopStoreFixture.h"

#include "engine/services/UrlOpener.h"
#include "foundation/core/Broadcaster.h"
#include "foundation/core/IBroadcastSubscriber.h"
#include "services/fiam/FIAMDataUtils.h"
#include "shop/fiam/FIAMPopupHandler.h"

#include <string>
#include <vector>

namespace {

using Reward = Design::Item;
using Design::ItemId;
using shop_tests::StoreFixture;

// What a campaign popup's buttons do in the game: the reward list read all or
// nothing, and the store purchase that grants it with the campaign's counter.
class ShopCampaignPurchaseTest : public StoreFixture {
protected:
    ShopCampaignPurchaseTest() {
        Create("Firebase").AddComponent<FirebaseManager>();
        FirebaseManager::IsFirebaseReady = true;
        StartStore();
    }

    // The campaign name is also the first part of Counter, so the two must be changed together.
    static Metadata Campaign(const std::string& rewards) {
        Metadata campaign;
        campaign.CampaignName = "SummerSale";
        campaign.Rewards = rewards;
        return campaign;
    }
    void Press(const std::string& param, const Metadata& campaign) {
        // The handler lives until Press returns, so it is still there during the frames in which
        // the store answers.
        FIAMPopupHandler handler;
        handler.Process(PopupButton{"", PopupButtonActionType::Purchase, param}, campaign);
        // The product is registered, bought, granted and saved over a few frames.
        driver.Step(4);
    }

    // Built from the campaign name, the product id and a fixed ending, so each product has its own
    // count within a campaign.
    static constexpr const char* Counter = "SummerSale_prod_a_PurchasedTimes";
};

TEST_F(ShopCampaignPurchaseTest, RewardListsAreReadAllOrNothing) {
    struct Case {
        std::string Text;
        std::vector<Reward> Items;
    };
    const std::vector<Case> cases = {
        {"BoosterUndo:3;Coin:100", {{ItemId::BoosterUndo, 3}, {ItemId::Coin, 100}}},
        {"NoAds24h:2", {{ItemId::NoAds24h, 2}}},
        {"BoosterUndo:3;", {}},        // the empty piece after the last ";"
        {"boosterundo:3", {}},         // names are matched exactly
        {"Coin:0", {}},                // a reward takes nothing and gives nothing
        {"Coin:-50", {}},
        {"Coin:99999999999", {}},      // not a 32-bit amount
        {"Coin:1:2", {}},
        {"4:3", {}},                   // an id by its stored number is not a name
        {"DiscountPrice:1", {}},       // the record cannot grant it
        {"Coin:5;DiscountPrice:1", {}},
    };
    // An empty result means that the whole list was refused: "Coin:5;DiscountPrice:1" loses its
    // valid coins too.
    for (const Case& c : cases) EXPECT_EQ(FIAMPopupHandler::GetItemsReward(c.Text), c.Items) << c.Text;
    // Two cases contain DiscountPrice. The check is a minimum, so further reports of the same item
    // do not fail it.
    EXPECT_GE(log.Count("[FIAMPopupHandler] The player record cannot grant DiscountPrice"), 2u);
    EXPECT_EQ(log.Count("Can not parse reward item: boosterundo:3"), 1u);
}

TEST_F(ShopCampaignPurchaseTest, ABoughtCampaignGrantsItsRewardsCountsThePurchaseAndRaisesOneEvent) {
    struct Counting : IBroadcastSubscriber {
        std::vector<std::string> GetSubscribeEvents() override { return {"ON_ITEM_PURCHASED"}; }
        // any_cast throws when the event carries another type, so this also pins the payload to a
        // plain vector of rewards.
        void OnEvent(const std::string&, const std::any& data) override {
            ++Count;
            Items = std::any_cast<std::vector<Reward>>(data);
        }
        int Count = 0;
        std::vector<Reward> Items;
    } purchased;
    Broadcaster& bus = Create("Bus").AddComponent<Broadcaster>();
    // The bus is given the address of a local object, so it has to be removed again before the
    // test ends.
    bus.AddEventSubscriber("ON_ITEM_PURCHASED", &purchased);
    // Only the part before the first ";" is the product id, and the calls below see "prod_a"
    // alone.
    Press("prod_a;ignored", Campaign("BoosterUndo:3;Coin:100"));

    EXPECT_EQ(store->Calls.Last("FetchAdditionalProducts").Args["products"].dump(), R"([["prod_a",0]])");
    EXPECT_EQ(store->Calls.Last("InitiatePurchase").Args["id"], "prod_a");
    EXPECT_EQ(granted, (std::vector<Reward>{{ItemId::BoosterUndo, 3}, {ItemId::Coin, 100}}));
    EXPECT_EQ(Record().TrackingData.GetOthersIapBoughtTimes(Counter), 1);
    // Two rewards are granted but one event is raised, carrying both of them.
    EXPECT_EQ(purchased.Count, 1);
    EXPECT_EQ(purchased.Items, granted);
    bus.RemoveEventSubscriber("ON_ITEM_PURCHASED", &purchased);
    EXPECT_EQ(steps.back(), "notice:Purchase successful!");
    EXPECT_EQ(store->Calls.Count("ConfirmPendingPurchase"), 1u);
}

// Each script makes one store call fail. A failed fetch closes the wait and tells the player,
// while a refused purchase closes the wait without a notice.
TEST_F(ShopCampaignPurchaseTest, NothingIsGrantedOrCountedUnlessTheStoreSellsTheProduct) {
    struct Case {
        const char* Name;
        std::function<void(sdk::FakeStore&)> Script;
        std::vector<std::string> Steps;
    };
    const std::vector<Case> cases = {
        {"fetch failed",
         [](sdk::FakeStore& s) { s.Script.Next("FetchAdditionalProducts", sdk::FakeScript::Answer::Fail("NoProductsAvailable")); },
         {"wait", "end_wait", std::string("notice:") + FIAMPopupHandler::ProductNotFetched}},
        {"purchase refused",
         [](sdk::FakeStore& s) { s.Script.Next("InitiatePurchase", sdk::FakeScript::Answer::Fail("UserCancelled")); },
         {"wait", "end_wait"}},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so the steps of the case before would otherwise show up in
        // this one.
        steps.clear();
        c.Script(*store);
        Press("prod_a", Campaign("Coin:100"));
        EXPECT_TRUE(granted.empty()) << c.Name;
        EXPECT_EQ(Record().TrackingData.GetOthersIapBoughtTimes(Counter), 0) << c.Name;
        EXPECT_EQ(steps, c.Steps) << c.Name;
    }
}

// One timed item holds back the whole list: NoAds24h needs trusted time, so the five coins are not
// sold either. The notice is the only step, so no wait was opened.
TEST_F(ShopCampaignPurchaseTest, ATimedRewardWithoutTrustedTimeAsksForTheConnectionAndLeavesTheStoreAlone) {
    Press("prod_a", Campaign("NoAds24h:1;Coin:5"));
    EXPECT_EQ(steps, std::vector<std::string>{std::string("notice:") + FIAMPopupHandler::TimeNotReady});
    EXPECT_EQ(store->Calls.Count("FetchAdditionalProducts"), 0u);
    EXPECT_EQ(log.Count("[FIAMPopupHandler] ProcessPurchase: Time is not up to date"), 1u);
}

// The four presses fail on an empty parameter, an empty product id before ";", an empty reward
// list and an empty last reward.
TEST_F(ShopCampaignPurchaseTest, BadButtonsAndRewardListsStopBeforeTheStore) {
    Press("", Campaign("Coin:5"));
    Press(";x", Campaign("Coin:5"));
    Press("prod_a", Campaign(""));
    Press("prod_a", Campaign("Coin:5;"));
    EXPECT_EQ(store->Calls.Count("FetchAdditionalProducts"), 0u);
    EXPECT_EQ(log.Count("[FIAMPopupHandler] ProcessPurchase - Missing product ID: ;x"), 1u);
    EXPECT_EQ(log.Count("[FIAMPopupHandler] ProcessPurchase: Rewards are not set"), 1u);
    // These failures are only logged. The player sees neither a wait nor a notice.
    EXPECT_TRUE(steps.empty());
}

TEST_F(ShopCampaignPurchaseTest, LinksOpenOnlyForTheWeb) {
    std::vector<std::string> opened;
    // Replaces the real launcher, so no browser starts during the test. The link is read as the
    // last argument of the command.
    engine::UrlOpener::SetLauncher([&opened](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    FIAMPopupHandler handler;
    // Links are handled without a campaign. Of the four only the https one is opened; the file,
    // script and empty ones are dropped.
    for (const char* link : {"https://example.org/summer?x=1", "file:///etc/passwd", "javascript:alert(1)", ""})
        handler.Process(PopupButton{"", PopupButtonActionType::OpenURL, std::string(link)}, std::nullopt);
    // The launcher is shared and holds a reference to a local vector, so it must be taken out
    // before the test returns.
    engine::UrlOpener::SetLauncher(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/summer?x=1"});
}

} // namespace
