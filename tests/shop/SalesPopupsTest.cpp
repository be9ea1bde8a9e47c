/*
 * Drives the sales popups through the fixture's UI against a scripted store, then checks the texts
 * they show, the purchase calls they make and what is granted or logged afterwards. The helpers
 * show a popup, step the driver and hand back its group, which outlives a close, so a reference
 * taken once still works after CloseAll and another show. Tests of the starter pack set the
 * trusted time first, then activate the pack, then show the popup. The table tests call static
 * parsing and formatting functions directly and need no fixture.
 */
#include "shop/SalesFixture.h"

#include "engine/ui/Text.h"
#include "foundation/config/GameConfigController.h"
#include "foundation/design/RemoteShopData.h"
#include "foundation/time/TimeUtils.h"
#include "services/PlayerRecordOperations.h"
#include "shell/input/InputManager.h"
#include "shop/sales/StarterPackCountdown.h"
#include "shop/sales/StarterPackPopup.h"
#include "shop/sales/UIButtonJumpLevels.h"
#include "shop/sales/UIHalloweenPopup.h"
#include "shop/sales/UIPopupHighRoller.h"
#include "shop/sales/UIPopupShopItem.h"
#include "shop/sales/UIPopupShopItemCustom1.h"
#include "shop/sales/UIPopupTheHammer.h"
#include "shop/sales/VIPOfferPopup.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using shop_tests::SalesFixture;

// The sales popups as the player meets them: what they offer and show, and
// what buying from them does, over the shipped design data and the recording store.
class SalesPopupsTest : public SalesFixture {
protected:
    // Shows T with a fresh data object, or with null data when `id` is empty; `hideAmount` counts
    // only together with an id. Null data makes the popup fall back on its own item or on the one
    // it was last shown with, which is how the tests tell those two behaviours apart.
    template <class T>
    T& ShowOffer(const std::string& id = {}, bool hideAmount = false) {
        std::shared_ptr<UIPopupShopItem::Data> data;
        if (!id.empty()) {
            data = std::make_shared<UIPopupShopItem::Data>();
            data->ShopItemId = id;
            data->HideItemAmount = hideAmount;
        }
        Ui().ShowUIGroupOverlay<T>(data);
        driver.Step();
        return Group<T>();
    }
    // Collects the texts that are visible now, in the order of the given list. An empty result
    // therefore means that every text is hidden, not that the texts are blank.
    static std::vector<std::string> ShownTexts(const std::vector<engine::Weak<engine::Text>>& texts) {
        std::vector<std::string> shown;
        for (const auto& text : texts)
            if (Shown(text.Get())) shown.push_back(text.Get()->GetText());
        return shown;
    }
    void GrantForReal() {
        PlayerRecordOperations::AddItem = [](const Design::Item& item, float bonus) { Record().SecuredData.AddItem(item, bonus); };
    }
    // Hands back the group even when the popup declined to open, so a caller that depends on it
    // being open has to check IsOpen itself.
    StarterPackPopup& ShowStarterPack(const std::string& screen) {
        auto data = std::make_shared<StarterPackPopup::Data>();
        data->Screen = screen;
        Ui().ShowUIGroupOverlay<StarterPackPopup>(data);
        driver.Step();
        return Group<StarterPackPopup>();
    }
    // Creates the controller on the first call and reuses it for the rest of the test, so several
    // settings can be written to the same object.
    GameConfigController& Remote() {
        if (config == nullptr) config = &Create("GameConfig").AddComponent<GameConfigController>();
        return *config;
    }
    GameConfigController* config = nullptr;
};

TEST_F(SalesPopupsTest, TheFixedVariantsOfferTheirOwnItemWhateverTheyAreGiven) {
    // No data at all is passed here, so the item id can only have come from the popup itself.
    EXPECT_EQ(ShowOffer<UIPopupTheHammer>().CachedData()->ShopItemId, "hammer");
    CloseAll();
    UIPopupTheHammer& hammer = ShowOffer<UIPopupTheHammer>("rewards_master");
    EXPECT_EQ(hammer.CachedData()->ShopItemId, "hammer") << "the data is rewritten";
    EXPECT_EQ(hammer.ShopItem()->Id, "hammer");
    CloseAll();
    EXPECT_EQ(ShowOffer<UIPopupHighRoller>().ShopItem()->Id, "high_roller");
    CloseAll();
    // The plain popup keeps what it was last shown with.
    ShowOffer<UIPopupShopItem>("score_madness");
    CloseAll();
    // Shown with null data after a close: the item survives in the popup, not in the call.
    EXPECT_EQ(ShowOffer<UIPopupShopItem>().ShopItem()->Id, "score_madness");
    // The count covers the whole test, so it also proves that the three shows of the fixed
    // variants before it sent no LogEvent.
    EXPECT_EQ(firebase->Calls.Count("LogEvent"), 2u) << "score_madness_offer_displayed at each show";
}

TEST_F(SalesPopupsTest, AmountsAreHiddenForTheAdRemovalOfferOnly) {
    // The flag travels in the data of a single show. The two later shows use new data without it,
    // and the amount comes back, even for this same item, so it is the flag that hides the amount
    // and not the item id.
    UIPopupShopItemCustom1& popup = ShowOffer<UIPopupShopItemCustom1>("no_ads", true);
    EXPECT_TRUE(ShownTexts(popup.txtAmounts).empty());
    EXPECT_EQ(ShownTexts(popup.txtDescriptions),
              (std::vector<std::string>{"Play without interruptions:", "no more banner or interstitial ads, forever"}));
    EXPECT_EQ(TextOf(popup.txtPrice), "$4.99");
    CloseAll();
    ShowOffer<UIPopupShopItemCustom1>("rotate_bundle");
    EXPECT_EQ(ShownTexts(popup.txtAmounts), std::vector<std::string>{"x<size=135%>10</size>"});
    CloseAll();
    ShowOffer<UIPopupShopItemCustom1>("no_ads");
    EXPECT_EQ(ShownTexts(popup.txtAmounts), std::vector<std::string>{"x<size=135%>1</size>"}) << "shown without the flag";
}

TEST_F(SalesPopupsTest, TheOwnedCouponChangesWhatTheOfferShowsWhereTheItemAllowsIt) {
    // This coupon raises amounts instead of lowering the price. The offer therefore marks up the
    // amount line with two colours and keeps the full-price panel hidden, since there is no second
    // price to compare with.
    OwnCoupon("more_50_percent_values");
    UIPopupTheHammer& hammer = ShowOffer<UIPopupTheHammer>();
    ASSERT_TRUE(hammer.ActiveCoupon().has_value());
    EXPECT_TRUE(Shown(hammer.pnlCoupon.Get()));
    const std::vector<std::string> lines = ShownTexts(hammer.txtDescriptions);
    // Must be fatal: the checks below index the second line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("#C5814F"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("<color=#417ED1>"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("15"), std::string::npos) << lines[1];
    EXPECT_FALSE(Shown(hammer.pnlFullPrice.Get()));
    CloseAll();

    // Ad removal takes only a discount: no coupon there.
    UIPopupShopItemCustom1& noAdsOffer = ShowOffer<UIPopupShopItemCustom1>("no_ads", true);
    EXPECT_FALSE(noAdsOffer.ActiveCoupon().has_value());
    EXPECT_FALSE(Shown(noAdsOffer.pnlCoupon.Get()));
    CloseAll();

    // The first coupon has to go, or the popup could still pick it and the discount would not be
    // what is tested.
    Record().Coupons.clear();
    OwnCoupon("discount_40_percent");
    ShowOffer<UIPopupTheHammer>();
    // The price expected here is not plain arithmetic on the coupon's id: 2.99 times 0.6 would
    // give about 1.79.
    EXPECT_EQ(TextOf(hammer.txtPrice), "$1.99");
    EXPECT_EQ(TextOf(hammer.txtFullPrice), "$2.99");
    EXPECT_TRUE(Shown(hammer.pnlFullPrice.Get()));
}

TEST_F(SalesPopupsTest, BuyingFromAnOfferGrantsWithTheCouponAndClosesOnlyOnSuccess) {
    OwnCoupon("more_50_percent_values");
    UIPopupTheHammer& hammer = ShowOffer<UIPopupTheHammer>();
    // The scripted failure answers one purchase only. The second click, below, gets the store's
    // ordinary answer and succeeds, so the same popup goes through both outcomes.
    store->Script.Next("InitiatePurchase", sdk::FakeScript::Answer::Fail("UserCancelled"));
    hammer.OnClickBuy();
    driver.Step(2);
    EXPECT_TRUE(hammer.IsOpen()) << "a cancelled sheet leaves the offer open";
    EXPECT_TRUE(granted.empty());

    hammer.OnClickBuy();
    driver.Step(2);
    EXPECT_EQ(store->Calls.Last("InitiatePurchase").Args["id"], "game.darvost.quellin.hammer_bundle");
    // Fatal because the next lines index the first grant. The size of one also shows that the
    // cancelled attempt left nothing behind to be granted later.
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0].Id, Design::ItemId::BoosterBreak);
    // The coupon reaches the grant as a fraction: 50 percent more is a bonus of 0.5.
    EXPECT_FLOAT_EQ(bonuses[0], 0.5f);
    // One entry after two clicks means that the coupon is used up by the successful purchase and
    // survives the cancelled one.
    EXPECT_EQ(removedCoupons, std::vector<std::string>{"more_50_percent_values"});
    EXPECT_FALSE(hammer.IsOpen());
    EXPECT_EQ(Record().TrackingData.GetShopItemBoughtTimes("hammer"), 1);
}

TEST_F(SalesPopupsTest, TheSeasonalPopupOffersItsItemAtTheStorePriceAndKeepsItBetweenShows) {
    auto data = std::make_shared<UIHalloweenPopup::Data>();
    data->EventPopupShopItemId = "halloween_2025";
    Ui().ShowUIGroupOverlay<UIHalloweenPopup>(data);
    UIHalloweenPopup& popup = Group<UIHalloweenPopup>();
    ASSERT_TRUE(popup.IsOpen());
    EXPECT_TRUE(std::find(FirebaseEvents().begin(), FirebaseEvents().end(), "Halloween_IAP_shown") != FirebaseEvents().end());
    CloseAll();
    // No data this time, so the popup must reuse the item from the first show, and the purchase
    // below must go to that item's product.
    Ui().ShowUIGroupOverlay<UIHalloweenPopup>();
    EXPECT_TRUE(popup.IsOpen()) << "the earlier item again";
    EXPECT_EQ(popup.ShopItem()->Id, "halloween_2025");
    popup.OnClickBuy();
    driver.Step(2);
    EXPECT_EQ(store->Calls.Last("InitiatePurchase").Args["id"], "game.darvost.quellin.halloween_2025");
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(Record().TrackingData.GetShopItemBoughtTimes("halloween_2025"), 1);

    // An unknown id must keep the popup closed, although it was open and working with a valid item
    // before. Pressing buy in that state is tried as well.
    data->EventPopupShopItemId = "no_such_item";
    Ui().ShowUIGroupOverlay<UIHalloweenPopup>(data);
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_TRUE(log.Contains("Not found ShopItem for HalloweenPopup"));
    popup.OnClickBuy();
    EXPECT_TRUE(log.Contains("Not found ShopItem"));
}

// Only boosters are counted, and the "of each" part appears only if all of them share one amount.
// 3, 3 and 3 give 9 with "3 of each"; 2 and 5 give 7 with no common amount, so ShowPerBooster asks
// for separate panels. Coins alone count as 0 and also ask for panels. In the last case the 9
// tickets are left out, and the single booster type gives "4 of each".
TEST(StarterPackSummary, TheBoostersAreCountedAndTheirCommonAmountNamed) {
    using Design::Item;
    using Design::ItemId;
    struct Case {
        std::vector<Item> Rewards;
        std::string Description;
        bool PerBooster;
    };
    const std::vector<Case> cases{
        {{{ItemId::BoosterUndo, 3}, {ItemId::BoosterReroll, 3}, {ItemId::BoosterBreak, 3}},
         "<color=#417DD2>9</color> Power Ups <i><color=#417DD2>(3 of each)</color></i>", false},
        {{{ItemId::BoosterUndo, 2}, {ItemId::BoosterBreak, 5}}, "<color=#417DD2>7</color> Power Ups", true},
        {{{ItemId::Coin, 500}}, "<color=#417DD2>0</color> Power Ups", true},
        {{{ItemId::BoosterShake, 4}, {ItemId::SkipAdTicket, 9}}, "<color=#417DD2>4</color> Power Ups <i><color=#417DD2>(4 of each)</color></i>", false},
    };
    for (const Case& c : cases) {
        const StarterPackPopup::Summary summary = StarterPackPopup::Summarize(c.Rewards);
        EXPECT_EQ(summary.Description, c.Description);
        EXPECT_EQ(summary.ShowPerBooster, c.PerBooster) << c.Description;
    }
}

TEST(StarterPackSummary, TheCountdownShowsWholeHoursUnwrapped) {
    struct Case {
        double Seconds;
        const char* Text;
    };
    // Fractions are cut off, not rounded: 3661.9 seconds is one hour, one minute and one second,
    // and 59.99 stays at 59. Hours run on past 24 and take a third digit at 100, while negative
    // time reads as zero.
    for (const Case& c : std::vector<Case>{{26 * 3600, "26:00:00"}, {3661.9, "01:01:01"}, {59.99, "00:00:59"},
                                           {0, "00:00:00"}, {-5, "00:00:00"}, {100.0 * 3600, "100:00:00"}})
        EXPECT_EQ(StarterPackCountdown::Format(c.Seconds), c.Text) << c.Seconds;
}

TEST_F(SalesPopupsTest, TheStarterPackPopupShowsThePackAndCountsDownToItsEnd) {
    TrustAt(Start);
    // The end lies 93602 seconds after Start, chosen so that the hours exceed a day and the first
    // tick is easy to see.
    Record().TrackingData.ActivateStarterPack(Start, Start.AddSeconds(int64_t{26 * 3600 + 2}));
    StarterPackPopup& popup = ShowStarterPack("offer");
    ASSERT_TRUE(popup.IsOpen());
    // Four boosters with 3 each make 12. Since one common amount covers them all, the separate
    // amount texts must stay hidden.
    EXPECT_EQ(TextOf(popup.txtDescription), "<color=#417DD2>12</color> Power Ups <i><color=#417DD2>(3 of each)</color></i>");
    for (const auto& resource : popup.resourceTexts) EXPECT_FALSE(Shown(resource.Text.Get())) << "one amount for all";
    EXPECT_EQ(TextOf(popup.txtPrice), "$2.99");
    EXPECT_EQ(TextOf(popup.txtTime), "26:00:02");
    // Slightly more than one second, so the text has to move on by exactly one.
    driver.StepSeconds(1.01);
    EXPECT_EQ(TextOf(popup.txtTime), "26:00:01");
    EXPECT_FALSE(log.Contains("Not enough"));

    CloseAll();
    // The end is counted from Start, not from the moment of the show, so at most 2 seconds are
    // left and the 3.1 seconds stepped below are sure to pass it. The text then turns to dashes
    // instead of resting at 00:00:00.
    Record().TrackingData.ActivateStarterPack(Start, Start.AddSeconds(int64_t{2}));
    driver.StepSeconds(0.3);
    ShowStarterPack("offer");
    driver.StepSeconds(3.1);
    EXPECT_EQ(TextOf(popup.txtTime), "--:--:--");
    EXPECT_TRUE(popup.IsOpen()) << "the popup stays open when time is up";
}

TEST_F(SalesPopupsTest, TheStarterPackPopupStaysHiddenWhenTheTouchGateIsClosed) {
    TrustAt(Start);
    Record().TrackingData.ActivateStarterPack(Start, Start.AddDays(1));
    // A successful canInput closes the gate for the time it is given. The show that follows at
    // once is therefore refused, and stepping 0.3 seconds outlasts the 0.25 and lets the same
    // request through.
    ASSERT_TRUE(Corvend::InputManager::Instance()->canInput(0.25f, true));
    StarterPackPopup& popup = ShowStarterPack("home");
    EXPECT_FALSE(popup.IsOpen());
    driver.StepSeconds(0.3);
    ShowStarterPack("home");
    EXPECT_TRUE(popup.IsOpen());
}

TEST_F(SalesPopupsTest, BuyingTheStarterPackGrantsItsRewardsOnceAndEndsTheOffer) {
    TrustAt(Start);
    Record().TrackingData.ActivateStarterPack(Start, Start.AddDays(1));
    int changed = 0;
    // The listener writes to a local variable and the event belongs to the class, so it must be
    // removed before the test ends. Keep the checks in between non-fatal: a failed ASSERT would
    // return early and leave the listener pointing at a dead variable.
    const auto listener = StarterPackPopup::OnOfferChanged.Add([&changed] { ++changed; });
    StarterPackPopup& popup = ShowStarterPack("home");

    store->Script.Next("InitiatePurchase", sdk::FakeScript::Answer::Fail("UserCancelled"));
    popup.BuyStarterPack();
    driver.Step(2);
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_TRUE(granted.empty());
    EXPECT_TRUE(log.Contains("Purchase IAP failed with reason: UserCancelled"));

    popup.BuyStarterPack();
    driver.Step(2);
    EXPECT_EQ(store->Calls.Last("InitiatePurchase").Args["id"], IAPDataManager::StarterPack.Id);
    EXPECT_EQ(granted.size(), 4u);
    EXPECT_TRUE(IAPDataManager::HasBoughtStarterPack());
    // A purchase ends the offer at once, although the pack still had almost a day to run.
    EXPECT_FALSE(StarterPackCountdown::IsOnOffer());
    EXPECT_FALSE(popup.IsOpen());
    // One change over both attempts: the cancelled purchase must not announce anything.
    EXPECT_EQ(changed, 1);
    EXPECT_NE(std::find(steps.begin(), steps.end(), "notice:Purchase successful!"), steps.end());
    // Exactly one confirmation, for the purchase that went through.
    EXPECT_EQ(store->Calls.Count("ConfirmPendingPurchase"), 1u);
    EXPECT_EQ(byteBrew->Calls.Last("TrackInAppPurchaseEvent").Args["category"], "NonConsumable");
    const auto purchased = firebase->Calls.Calls("LogEvent");
    EXPECT_TRUE(std::any_of(purchased.begin(), purchased.end(), [](const auto& call) {
        return call.Args.at("name") == "iap_purchased";
    }));
    EXPECT_EQ(payments, std::vector<std::string>{IAPDataManager::StarterPack.Id + "|USD"});
    StarterPackPopup::OnOfferChanged.Remove(listener);
}

TEST_F(SalesPopupsTest, ALiveOpsStarterPackChangesTheProductAndTheRewards) {
    TrustAt(Start);
    Record().TrackingData.ActivateStarterPack(Start, Start.AddDays(1));
    // The remote item has to be in place before the popup is shown, because the texts checked
    // below are those of that show.
    design->RemoteShopData = std::make_unique<Design::RemoteShopData>();
    Design::RemoteShopItem item;
    item.Id = "starter_pack";
    item.AndroidProductId = "game.darvost.quellin.rotate_bundle";
    item.ItemsReward = {{Design::ItemId::BoosterUndo, 2}, {Design::ItemId::BoosterBreak, 5}};
    design->RemoteShopData->Items.push_back(item);
    StarterPackPopup& popup = ShowStarterPack("offer");
    EXPECT_EQ(popup.ProductId(), "game.darvost.quellin.rotate_bundle");
    // 2 and 5 add up to 7 and share no common amount, so the popup switches to one text per
    // booster. All four panels appear, though only two boosters are rewarded: the first reads x2
    // and the last x5, and the shortage is logged.
    EXPECT_EQ(TextOf(popup.txtDescription), "<color=#417DD2>7</color> Power Ups");
    std::vector<std::string> amounts;
    for (const auto& resource : popup.resourceTexts)
        if (Shown(resource.Text.Get())) amounts.push_back(resource.Text.Get()->GetText());
    EXPECT_EQ(amounts.size(), 4u) << "each booster's panel shows";
    EXPECT_EQ(TextOf(popup.resourceTexts[0].Text), "x2");
    EXPECT_EQ(TextOf(popup.resourceTexts[3].Text), "x5");
    EXPECT_TRUE(log.Contains("Not enough booster items in the starter pack design data."));
    popup.BuyStarterPack();
    driver.Step(2);
    // The grant follows the remote list, not the four-booster pack of the design data. It also
    // keeps the list's order, which is why the second entry is the 5.
    ASSERT_EQ(granted.size(), 2u);
    EXPECT_EQ(granted[1].Amount, 5);
}

TEST_F(SalesPopupsTest, TheVipPopupShowsTheOfferButSellsNothing) {
    Ui().ShowUIGroupOverlay<VIPOfferPopup>();
    VIPOfferPopup& popup = Group<VIPOfferPopup>();
    ASSERT_TRUE(popup.IsOpen());
    EXPECT_EQ(TextOf(popup.txtPrice), "$7.99/Week");
    EXPECT_NE(TextOf(popup.txtExplanation).find("Google Play"), std::string::npos);
    popup.BuyVIPOffer();
    // The buy button must never reach the store, so the count is taken over the whole test.
    EXPECT_EQ(store->Calls.Count("InitiatePurchase"), 0u);
    driver.StepSeconds(0.3);
    popup.Hide();
    driver.StepSeconds(0.5);
    EXPECT_FALSE(popup.IsOpen());
}

// "5-10" becomes show 5 and hide 11, as the hide level is the first one past the range. A range
// that is absent or does not split into two parts leaves both at 0 and the jump still counts. A
// part that is no number or does not fit an int rejects the whole config, as does a value of the
// wrong JSON type, a fraction, a negative jump, or a text that is not a JSON object.
TEST(JumpLevelsConfig, TheRemoteValueIsReadAsARangeAndATarget) {
    struct Case {
        std::string Text;
        bool Valid;
        int Show, Hide, Jump;
    };
    const std::vector<Case> cases{
        {R"({"levels_offer_stays": "5-10", "levels_jump_offered": 15})", true, 5, 11, 15},
        {R"({"levels_jump_offered": 15})", true, 0, 0, 15},
        {R"({"levels_offer_stays": "5-10-12", "levels_jump_offered": 15})", true, 0, 0, 15},
        {R"({"levels_offer_stays": "5to10", "levels_jump_offered": 15})", true, 0, 0, 15},
        {R"({"levels_offer_stays": "a-10"})", false, 0, 0, 0},
        {R"({"levels_offer_stays": "5-99999999999"})", false, 0, 0, 0},
        {R"({"levels_offer_stays": 5})", false, 0, 0, 0},
        {R"({"levels_jump_offered": 2.5})", false, 0, 0, 0},
        {R"({"levels_jump_offered": -3})", false, 0, 0, 0},
        {R"({"levels_jump_offered": "15"})", false, 0, 0, 0},
        {"[1]", false, 0, 0, 0},
        {"{", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        auto config = UIButtonJumpLevels::Parse(c.Text);
        // Fatal, so that a config rejected by surprise is not dereferenced below.
        ASSERT_EQ(config.has_value(), c.Valid) << c.Text;
        if (!config) continue;
        EXPECT_EQ(config->LevelShow, c.Show) << c.Text;
        EXPECT_EQ(config->LevelHide, c.Hide) << c.Text;
        EXPECT_EQ(config->JumpLevels, c.Jump) << c.Text;
    }
}

TEST_F(SalesPopupsTest, TheJumpButtonShowsOnTheOfferedLevelsAndIsRefusedPastTheTarget) {
    Remote().JumpLevelsIapConfig = R"({"levels_offer_stays": "5-10", "levels_jump_offered": 15})";
    struct Case {
        int Level;
        bool Shown;
    };
    for (const Case& c : std::vector<Case>{{4, false}, {5, true}, {10, true}, {11, false}}) {
        // A new button for each level, so that the visibility left by one case cannot carry over
        // to the next. 10 is still inside the range and 11 is the first level outside.
        UIButtonJumpLevels& jump = SalesPopupsBuilder::BuildJumpLevelsButton(*base.Content, {0, 0});
        Record().SecuredData.JourneyLevel = c.Level;
        jump.TryShow();
        EXPECT_EQ(Shown(&jump), c.Shown) << "level " << c.Level;
        if (c.Shown) EXPECT_EQ(TextOf(jump.txtLevel), "LVL 15");
    }

    UIButtonJumpLevels& jump = SalesPopupsBuilder::BuildJumpLevelsButton(*base.Content, {0, 0});
    Record().SecuredData.JourneyLevel = 7;
    jump.TryShow();
    ASSERT_TRUE(Shown(&jump));
    // The level rises while the button is on screen and TryShow is not called again, so OnBuy has
    // to check the level itself. Reaching the target exactly, 15 of 15, is already too late.
    Record().SecuredData.JourneyLevel = 15;
    jump.OnBuy();
    EXPECT_TRUE(log.Contains("Player already reached level 15"));
    EXPECT_EQ(store->Calls.Count("InitiatePurchase"), 0u) << "refused before the store is asked";

    Record().TrackingData.AddShopItemBoughtTimes("jump_levels_IAP", true);
    jump.TryShow();
    EXPECT_FALSE(Shown(&jump)) << "bought: hidden for good";
}

TEST_F(SalesPopupsTest, AMalformedJumpConfigIsLoggedOnceAndTheButtonStaysAsItWas) {
    Remote().JumpLevelsIapConfig = R"({"levels_jump_offered": "soon"})";
    UIButtonJumpLevels& jump = SalesPopupsBuilder::BuildJumpLevelsButton(*base.Content, {0, 0});
    Record().SecuredData.JourneyLevel = 5;
    // Repeated on purpose: the same bad text is met three times but may be logged once only.
    for (int show = 0; show < 3; ++show) jump.TryShow();
    EXPECT_FALSE(Shown(&jump));
    EXPECT_EQ(log.Count("[UIButtonJumpLevels] TryShow:"), 1u);
}

} // namespace
