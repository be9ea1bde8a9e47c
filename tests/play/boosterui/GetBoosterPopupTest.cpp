/*
 * Tests the popup that offers a booster for an ad, for tickets or inside a paid bundle. Open shows
 * it with a fixed draw, which decides whether the bundle or the ticket card appears beside the ad
 * card; a test then reads the texts or presses a button and checks which path ran and whether the
 * popup closed. Too few tickets lead to a second popup on top, and a purchase closes the first one
 * only after a positive answer. The later tests cover late answers, an empty offer and an absent
 * purchase flow.
 */
#include "BoosterUiFixture.h"

#include "engine/platform/Random.h"
#include "play/goals/GameplayManager.h"

#include <string>

namespace boosterui_tests {
namespace {

using Design::CouponType;

class GetBoosterPopupTest : public BoosterUiFixture {};

TEST_F(GetBoosterPopupTest, ShowsTheBoosterItsPriceInTicketsAndOneBooster) {
    struct Case {
        SkillButtonID Id;
        int TicketsPerBooster;
        const char* Title;
        const char* Sprite;
        const char* Tickets;
    };
    // The plural starts at two: a price of 1 and a price of 0 both read "TICKET".
    const Case cases[] = {
        {SkillButtonID::UNDO, 1, "UNDO", "icon_undo", "1 TICKET"},
        {SkillButtonID::REROLL, 2, "REROLL", "icon_reroll", "2 TICKETS"},
        {SkillButtonID::ROTATE, 3, "ROTATE", "icon_rotate", "3 TICKETS"},
        {SkillButtonID::BREAK, 1, "HAMMER", "icon_hammer", "1 TICKET"},
        {SkillButtonID::SHAKE, 0, "SHAKE", "icon_shake", "0 TICKET"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title);
        config->SkipAdTicketsPerBooster = c.TicketsPerBooster;
        // The default roll of 0 keeps the bundle away, so the ticket card with its price is on
        // show.
        Open(c.Id);
        EXPECT_TRUE(popup->IsOpen());
        EXPECT_EQ(TextOf(popup->txtTitle), c.Title);
        EXPECT_NE(popup->imgBoosterIcon->GetSprite().Path().find(c.Sprite), std::string::npos);
        EXPECT_EQ(TextOf(popup->txtSkipAdTicketRequired), c.Tickets);
        // The amount is fixed at one and wrapped in rich-text markup that enlarges the digit.
        EXPECT_EQ(TextOf(popup->txtBoosterAmount), "x<size=135%>1</size>");
        popup->Hide();
    }
}

TEST_F(GetBoosterPopupTest, ARecordOfAnotherKindKeepsTheBoosterButRefreshesTicketsAndCounters) {
    Open(SkillButtonID::BREAK);
    // Holds the record itself, so the pointer comparison below proves that it was kept and not
    // rebuilt.
    auto shown = popup->cachedData;
    popup->Hide();

    // Changed while the popup is closed, so the new numbers can only come from the next show.
    config->SkipAdTicketsPerBooster = 2;
    Owned().AddSkipAdTickets(4);
    Owned().AddCoin(250);
    // Two records that carry no booster: a null one and one of the plain base type. Neither may
    // replace the cached record or crash the popup.
    for (std::shared_ptr<UIGroupData> other : {std::shared_ptr<UIGroupData>(), std::make_shared<UIGroupData>()}) {
        manager->ShowUIGroupOverlay<UIGetBooster>(other);
        EXPECT_TRUE(popup->IsOpen());
        EXPECT_EQ(popup->cachedData, shown);
        EXPECT_EQ(TextOf(popup->txtTitle), "HAMMER");
        EXPECT_EQ(TextOf(popup->txtSkipAdTicketRequired), "2 TICKETS");
        EXPECT_EQ(TextOf(Counter(Design::ItemId::SkipAdTicket).txtAmount), "4");
        EXPECT_EQ(TextOf(Counter(Design::ItemId::Coin).txtAmount), "250");
        popup->Hide();
    }
}

// Whether the bundle takes the ticket card's place, by the draw and the design data.
TEST_F(GetBoosterPopupTest, TheBundleIsOfferedAboveAHalfDrawWhenTheBoosterHasOne) {
    struct Case {
        const char* Name;
        SkillButtonID Id;
        float Roll;
        bool Offered;
    };
    // The limit is strict: 0.51 offers the bundle and 0.5 does not. Undo and shake are drawn at
    // 1.0, so it is the lack of a bundle that keeps it away.
    const Case cases[] = {
        {"hammer, drawn high", SkillButtonID::BREAK, 0.9f, true},
        {"rotate, drawn high", SkillButtonID::ROTATE, 0.51f, true},
        {"hammer, exactly a half", SkillButtonID::BREAK, 0.5f, false},
        {"hammer, drawn low", SkillButtonID::BREAK, 0.1f, false},
        {"undo has no bundle", SkillButtonID::UNDO, 1.0f, false},
        {"shake has no bundle", SkillButtonID::SHAKE, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Open(c.Id, c.Roll);
        EXPECT_EQ(Shown(offer), c.Offered);
        // The bundle and the ticket card share one place, so exactly one of them is visible, while
        // the ad card stays in both cases.
        EXPECT_EQ(Shown(popup->btnGetByTicket.Get()), !c.Offered);
        EXPECT_TRUE(Shown(popup->btnGetByAds.Get()));
        popup->Hide();
    }
}

TEST_F(GetBoosterPopupTest, TheBundleShowsItsStorePriceAmountPictureAndScreen) {
    Open(SkillButtonID::BREAK, 1);
    ASSERT_TRUE(Shown(offer));
    EXPECT_EQ(TextOf(offer->txtPrice), "$2.99");
    EXPECT_EQ(TextOf(offer->txtAmount), "X10");
    EXPECT_EQ(TextOf(offer->txtTitle), "10 BOOSTERS");
    EXPECT_NE(offer->icon->GetSprite().Path().find("icon_hammer"), std::string::npos);
    EXPECT_EQ(offer->screenId, "popup_get_booster_hammer");
    EXPECT_FALSE(offer->activeCoupon.has_value());
    popup->Hide();

    // A product the store does not know: the bundle still shows, without a price.
    prices.clear();
    // The price hook now finds nothing and returns no metadata, which must blank the price left by
    // the hammer and not hide the offer.
    Open(SkillButtonID::ROTATE, 1);
    EXPECT_TRUE(Shown(offer));
    EXPECT_EQ(TextOf(offer->txtPrice), "");
    EXPECT_NE(offer->icon->GetSprite().Path().find("icon_rotate"), std::string::npos);
    EXPECT_EQ(offer->screenId, "popup_get_booster_rotate");
}

// The first owned shop coupon changes the amount or the product whose price is shown.
TEST_F(GetBoosterPopupTest, AnOwnedShopCouponRaisesTheAmountOrLowersThePrice) {
    struct Case {
        const char* Name;
        std::vector<std::string> Owned;
        int BundleAmount;
        const char* Amount;
        const char* Price;
        const char* Coupon;
    };
    // Bonus amounts are cut to whole numbers: 5 with half as much again is 7.5 and shows 7, and 3
    // gives 4.5 and shows 4. A discount leaves the amount at 10 and asks the price of another
    // product, $1.79 instead of $2.99. An owned coupon that the catalogue does not list acts as if
    // there were none.
    const Case cases[] = {
        {"no coupon", {}, 10, "10", "$2.99", ""},
        {"half as much again", {"more_50_percent_values"}, 5, "7", "$2.99", "more_50_percent_values"},
        {"half of an odd amount is truncated", {"more_50_percent_values"}, 3, "4", "$2.99", "more_50_percent_values"},
        {"twice as much", {"more_100_percent_values"}, 10, "20", "$2.99", "more_100_percent_values"},
        {"discount product", {"discount_40_percent"}, 10, "10", "$1.79", "discount_40_percent"},
        {"only the first coupon counts", {"discount_40_percent", "more_100_percent_values"}, 10, "10", "$1.79",
         "discount_40_percent"},
        {"a coupon the catalogue lacks", {"expired_coupon"}, 10, "10", "$2.99", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The player record lasts through the loop, and since the first coupon wins, one left from
        // an earlier case would decide this one.
        TilvaroUserData::Instance().Coupons.clear();
        for (const std::string& id : c.Owned) TilvaroUserData::Instance().Coupons.push_back({id, Design::PlaceId::Shop});
        // Writes to the live catalogue, so every case sets its own amount, including those that
        // use the usual 10.
        Item("hammer").ItemsReward.front().Amount = c.BundleAmount;
        Open(SkillButtonID::BREAK, 1);
        ASSERT_TRUE(Shown(offer));
        EXPECT_EQ(TextOf(offer->txtAmount), std::string("X") + c.Amount);
        EXPECT_EQ(TextOf(offer->txtTitle), std::string(c.Amount) + " BOOSTERS");
        EXPECT_EQ(TextOf(offer->txtPrice), c.Price);
        EXPECT_EQ(offer->activeCoupon ? offer->activeCoupon->Id : "", c.Coupon);
        popup->Hide();
    }
}

TEST_F(GetBoosterPopupTest, ADiscountCouponWithoutADiscountProductShowsTheItemsOwnPrice) {
    TilvaroUserData::Instance().Coupons.push_back({"discount_40_percent", Design::PlaceId::Shop});
    // The coupon still applies, but with no discount product to switch to, the price request falls
    // back to the item's own product.
    Item("hammer").DiscountProductIds.clear();
    Open(SkillButtonID::BREAK, 1);
    EXPECT_EQ(TextOf(offer->txtPrice), "$2.99");
    // The last request made, which is the one behind the price on show.
    EXPECT_EQ(askedPrices.back(), "game.darvost.quellin.hammer_bundle");
}

TEST_F(GetBoosterPopupTest, ABundleThatCannotBeOfferedLeavesTheTicketCard) {
    struct Case {
        const char* Name;
        std::function<void()> Arrange;
    };
    // The last case takes the design data away for good.
    const Case cases[] = {
        {"owned non-consumable",
         [this] {
             // Both parts are needed: a product type that can be owned, and a recorded purchase of
             // it.
             Item("hammer").ProductType = 1;
             TilvaroUserData::Instance().TrackingData.AddShopItemBoughtTimes("hammer", true);
         }},
        {"no such shop item", [this] { offer->shopData = {{SkillButtonID::BREAK, "no_item"}}; }},
        {"no shop entry for the booster", [this] { offer->shopData.clear(); }},
        {"no design data", [this] { driver.Runtime.Destroy(design->GetGameObject()); }},
    };
    // The case without design data must stay last, because the reset below goes through Item,
    // which dereferences `design`.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Undoes what the previous case changed: the product type, the purchase record and the
        // list of shop entries.
        Item("hammer").ProductType = 0;
        TilvaroUserData::ResetInstanceForTests();
        offer->shopData = BoosterPopupsBuilder::BundleShopData();
        Open(SkillButtonID::BREAK, 1);
        // Proves that the bundle appears before the case is arranged, so its absence afterwards is
        // due to that case alone.
        ASSERT_TRUE(Shown(offer)) << "offered before";
        popup->Hide();

        c.Arrange();
        // Lets the destruction of the design object take effect before the popup is opened again.
        driver.Step();
        Open(SkillButtonID::BREAK, 1);
        EXPECT_FALSE(Shown(offer));
        EXPECT_TRUE(Shown(popup->btnGetByTicket.Get()));
        popup->Hide();
    }
}

TEST_F(GetBoosterPopupTest, OverManyShowsTheBundleComesAboutHalfTheTimeAndNeverOnceOwned) {
    // No fixed roll is set here, so the draws come from the shared generator; the seed makes the
    // run repeatable.
    engine::Random::Shared().Seed(91);
    auto shows = [this](int count) {
        int offered = 0;
        for (int i = 0; i < count; ++i) {
            // The record is built by hand because Open would install a fixed roll. It carries no
            // callbacks, as no card is pressed.
            auto data = std::make_shared<UIGetBooster::Data>();
            data->SkillID = SkillButtonID::BREAK;
            manager->ShowUIGroupOverlay<UIGetBooster>(data);
            offered += Shown(offer) ? 1 : 0;
            EXPECT_NE(Shown(offer), Shown(popup->btnGetByTicket.Get()));
            popup->Hide();
        }
        return offered;
    };
    const int offered = shows(400);
    // An even chance gives about 200 in 400 with a standard deviation of 10, so the band from 160
    // to 240 is four deviations wide on either side.
    EXPECT_GT(offered, 160);
    EXPECT_LT(offered, 240);

    Item("hammer").ProductType = 1;
    TilvaroUserData::Instance().TrackingData.AddShopItemBoughtTimes("hammer", true);
    // At an even chance a hundred shows without the bundle would be next to impossible, so
    // ownership must rule it out before the draw.
    EXPECT_EQ(shows(100), 0);
}

TEST_F(GetBoosterPopupTest, TheAdCardRunsTheAdPathAndCloses) {
    Open(SkillButtonID::REROLL);
    // A real pointer click, so the button's wiring is tested along with its handler.
    pointer.Click(popup->btnGetByAds->GetGameObject());
    EXPECT_EQ(adPaths, 1);
    EXPECT_EQ(ticketPaths, 0);
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(GetBoosterPopupTest, EnoughTicketsRunTheTicketPathAndClose) {
    config->SkipAdTicketsPerBooster = 2;
    // Exactly the price, which has to count as enough.
    Owned().AddSkipAdTickets(2);
    Open(SkillButtonID::UNDO);
    pointer.Click(popup->btnGetByTicket->GetGameObject());
    EXPECT_EQ(ticketPaths, 1);
    EXPECT_EQ(adPaths, 0);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(more->IsOpen());
}

TEST_F(GetBoosterPopupTest, TooFewTicketsOpenTheMoreTicketsPopupOverItAndClosingThatRefreshesTheCounter) {
    config->SkipAdTicketsPerBooster = 3;
    // One ticket short of the price of three.
    Owned().AddSkipAdTickets(2);
    Open(SkillButtonID::ROTATE);
    EXPECT_EQ(TextOf(Counter(Design::ItemId::SkipAdTicket).txtAmount), "2");

    pointer.Click(popup->btnGetByTicket->GetGameObject());
    EXPECT_EQ(ticketPaths, 0);
    EXPECT_TRUE(popup->IsOpen());
    ASSERT_TRUE(more->IsOpen());
    ASSERT_NE(more->cachedData, nullptr);
    // The opening screen is named after the booster, in the same form as the bundle's screen id.
    EXPECT_EQ(more->cachedData->OpenFrom, "popup_get_booster_rotate");
    EXPECT_FALSE(more->cachedData->GameMode.has_value()) << "no goal tracker in this scene";
    // Drawn above the get-booster popup.
    EXPECT_GT(more->GetGameObject().SiblingIndex(),
              popup->GetGameObject().SiblingIndex());

    Owned().AddSkipAdTickets(5);
    // The second popup has its own opening animation, which must end before its close button is
    // clicked.
    driver.StepSeconds(UIGetMoreSkipAdTickets::PopDuration);
    pointer.Click(more->btnHide->GetGameObject());
    EXPECT_FALSE(more->IsOpen());
    EXPECT_TRUE(popup->IsOpen());
    // 2 + 5 = 7: closing the upper popup brings the counter below it up to date.
    EXPECT_EQ(TextOf(Counter(Design::ItemId::SkipAdTicket).txtAmount), "7");
}

TEST_F(GetBoosterPopupTest, TheMoreTicketsPopupNamesTheRunsMode) {
    struct Case {
        GameMode Mode;
        const char* Name;
    };
    // With this object in the scene the popup can find the run's mode; the step lets it start
    // before the mode is set.
    GameplayManager& goals = parts.Scene->CreateObject("GameplayManager").AddComponent<GameplayManager>();
    driver.Step();
    for (Case c : {Case{GameMode::Mode9x9Normal, "classic"}, Case{GameMode::Mode9X9LevelBase, "journey"},
                   Case{GameMode::DailyPuzzle, "challenge"}}) {
        goals.currentGameMode = c.Mode;
        Open(SkillButtonID::BREAK);
        // The player owns no tickets here, so this leads to the second popup. The handler is
        // called directly, as the click has its own test.
        popup->OnUseTicket();
        ASSERT_TRUE(more->IsOpen());
        EXPECT_EQ(more->cachedData->GameMode.value_or("<none>"), c.Name);
        // Both popups are closed so that the next case opens with a record naming its own mode.
        more->Hide();
        popup->Hide();
    }
}

TEST_F(GetBoosterPopupTest, BuyingTheBundleReportsThenBuysWithTheCouponAndClosesOnSuccessOnly) {
    TilvaroUserData::Instance().Coupons.push_back({"more_50_percent_values", Design::PlaceId::Shop});
    Owned().JourneyLevel = 12;
    Open(SkillButtonID::BREAK, 1);
    ASSERT_TRUE(Shown(offer));
    pointer.Click(offer->btnBuy->GetGameObject());

    // The tap on the offer is reported first and the purchase tap second.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Name, "bundle_button_tap_offer_pop_up");
    EXPECT_EQ(events[0].Text("screen"), "popup_get_booster_hammer");
    // No goal tracker exists in this scene, so the key is sent with a missing value instead of
    // being left out.
    EXPECT_EQ(events[0].Text("game_mode"), "<none>");
    EXPECT_EQ(events[1].Name, "iap_tap");
    EXPECT_EQ(events[1].Text("iap_name"), "hammer");
    // The journey level set on the player record above, turned into text by SentEvent.
    EXPECT_EQ(events[1].Text("level_id"), "12");
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].ShopItemId, "hammer");
    EXPECT_EQ(purchases[0].Place, "offer_popup");
    EXPECT_EQ(purchases[0].CouponId.value_or("<none>"), "more_50_percent_values");

    purchases[0].Answer(false);
    EXPECT_TRUE(popup->IsOpen()) << "a failed purchase keeps the popup";
    // The button must still work after a failure and start a second, separate purchase.
    pointer.Click(offer->btnBuy->GetGameObject());
    ASSERT_EQ(purchases.size(), 2u);
    purchases[1].Answer(true);
    EXPECT_FALSE(popup->IsOpen());
    // Buying the bundle must not also run the ticket or ad path, which would hand out the booster
    // by another route.
    EXPECT_EQ(ticketPaths + adPaths, 0);
}

TEST_F(GetBoosterPopupTest, APurchaseAnsweredAfterTheSceneIsGoneIsIgnored) {
    Open(SkillButtonID::BREAK, 1);
    // The recorded purchase keeps the callback alive beyond the scene that made it.
    offer->OnBuy();
    ASSERT_EQ(purchases.size(), 1u);
    driver.Runtime.Scenes().UnloadAll();
    driver.Step();
    // The popup and its button are gone, so the fixture's pointers to them must not be used from
    // here on. The callback has to notice this by itself, and the test passes if the call returns.
    purchases[0].Answer(true);
    SUCCEED();
}

TEST_F(GetBoosterPopupTest, BuyingWithNothingOnOfferLogsAndBuysNothing) {
    // The popup has never been opened, so the button has no item. It must stop before the reports
    // as well as before the purchase.
    offer->OnBuy();
    EXPECT_TRUE(log.Contains("ShopItem not found"));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(purchases.empty());
}

TEST_F(GetBoosterPopupTest, WithoutAPurchaseFlowTheBundleFailsQuietly) {
    // Removes the recorder that the fixture installed; the fixture's destructor resets the hooks
    // again.
    BoosterUIHooks::PurchaseItem = nullptr;
    Open(SkillButtonID::BREAK, 1);
    offer->OnBuy();
    // With nothing to carry out the purchase, the popup stays open and the player can still choose
    // another card.
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(log.Contains("no purchase flow for hammer"));
}

} // namespace
} // namespace boosterui_tests
