/*
 * Checks the shop and subscription screens, their entry buttons and the test ad overlay from the
 * player's side: what is shown, what a tap buys and what happens on closing. Coupons, products and
 * trusted time are set up first, then a screen is opened and its texts, badges and panels are
 * read. Purchases run through the recording store, and their feedback lands in steps, whose order
 * some tests compare. State changed behind an open screen is not assumed to appear until a refresh
 * such as UpdateUI or a purchase redraws it.
 */
#include "shop/ShopScreensFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "foundation/time/HttpDateText.h"
#include "foundation/time/UnbiasedTimeByHttp.h"
#include "shell/input/InputManager.h"
#include "shop/ui/ButtonNoAds.h"
#include "shop/ui/ButtonShop.h"
#include "shop/ui/ButtonShopDiscount.h"
#include "shop/ui/ShopOverlay.h"
#include "shop/ui/UICouponBonus.h"
#include "shop/ui/UIIapPriceTexts.h"
#include "shop/ui/UIShopItemSubscription.h"
#include "shop/ui/UITestAd.h"

#include <filesystem>

namespace {

using shop_tests::ShopScreensFixture;
using Type = sdk::StoreSdk::ProductType;

class ShopScreensTest : public ShopScreensFixture {
protected:
    // Collects only the badges on screen, each as value and name, such as "+5 Undo". Unused badge
    // slots stay hidden and are left out, so an empty result means no coupon applies to the offer.
    std::vector<std::string> Badges(const std::string& offer) {
        std::vector<std::string> out;
        for (const auto& weak : Offer(offer).couponBonuses)
            if (UICouponBonus* badge = weak.Get(); badge != nullptr && Shown(badge))
                out.push_back(TextOf(badge->txtValue) + " " + TextOf(badge->txtName));
        return out;
    }
    std::string Price(const std::string& offer) { return TextOf(Offer(offer).txtPrice); }
    bool FullPriceShown(const std::string& offer) { return Shown(Offer(offer).pnlFullPrice.Get()); }
    bool Purchased(const std::string& offer) { return Shown(Offer(offer).pnlPurchased.Get()); }
    bool BuyShown(const std::string& offer) { return Shown(Offer(offer).btnBuy.Get()); }
    // Matches the whole message with its prefix, so a longer message that merely contains the text
    // is not counted.
    int Crumbs(const std::string& text) {
        int n = 0;
        for (const std::string& message : crashlytics->Messages()) n += message == "[Crashlytics] " + text ? 1 : 0;
        return n;
    }
};

TEST(ShopCouponPercentTest, APercentageRoundsHalvesToTheEvenNeighbour) {
    // The eighths are exact in binary, so they give true halves: 12.5 goes down to 12 and 62.5 to
    // 62, while 37.5 goes up to 38. Rounding halves upwards would give 13 and 63.
    const std::vector<std::pair<float, int>> cases{{0.125f, 12}, {0.4f, 40}, {0.375f, 38}, {0.625f, 62}, {1.f, 100}};
    for (const auto& [value, percent] : cases) EXPECT_EQ(UICouponBonus::Percentage(value), percent) << value;
}

TEST_F(ShopScreensTest, WithoutACouponEveryOfferShowsItsStorePriceAndDescriptions) {
    OpenShop();
    EXPECT_EQ(Price("hammer"), "$2.99");
    EXPECT_EQ(Price("rewards_master"), "$14.99");
    EXPECT_FALSE(FullPriceShown("hammer"));
    EXPECT_TRUE(Badges("rewards_master").empty());
    EXPECT_EQ(TextOf(Offer("rewards_master").txtTitle), "Rewards Master");
    EXPECT_TRUE(Offer("rewards_master").txtTitle.Get()->UpperCase());
    EXPECT_EQ(TextOf(Offer("rewards_master").txtDescriptions[0]),
              "No Ads forever<br>10 Undo<br>10 Reroll<br>10 Rotate<br>10 Hammer<br>20 Skip-Ad Tickets");
    EXPECT_EQ(TextOf(Offer("hammer").txtAmounts[0]), "x<size=135%>10</size>");
    // The coupon panel belongs to the shop as a whole, so it stays hidden when no coupon is
    // active.
    EXPECT_FALSE(Shown(Shop().pnlCoupon.Get()));
}

TEST_F(ShopScreensTest, AnOwnedBonusCouponFillsTheBadgesOfTheFirstCountableRewardsOfOffersThatAllowIt) {
    OwnCoupon("more_50_percent_values");
    OpenShop();
    ASSERT_TRUE(Shop().ActiveCoupon());
    EXPECT_TRUE(Shown(Shop().pnlCoupon.Get()));
    // Five countable rewards, three badges; ad removal gets none.
    EXPECT_EQ(Badges("rewards_master"), (std::vector<std::string>{"+5 Undo", "+5 Reroll", "+5 Rotate"}));
    EXPECT_TRUE(Offer("rewards_master").couponBonuses[0].Get()->txtName.Get()->UpperCase());
    // A 50 percent coupon on a base amount of 10 adds 5, so the badge shows the extra amount and
    // not the new total of 15.
    EXPECT_EQ(Badges("hammer"), std::vector<std::string>{"+5 Hammer"});
    EXPECT_TRUE(Badges("no_ads").empty()) << "no_ads allows discounts only";
    // The shop has an active coupon, but each offer decides for itself whether it applies.
    EXPECT_FALSE(Offer("no_ads").ActiveCoupon());
    EXPECT_NE(TextOf(Offer("hammer").txtDescriptions[0]).find("<s>"), std::string::npos) << "the base amount is struck";
    EXPECT_EQ(Price("hammer"), "$2.99") << "a bonus coupon buys the normal product";
}

TEST_F(ShopScreensTest, TheDiscountButtonsShopAppliesItsCouponWithTheDiscountPricesAndTheFullPriceStruck) {
    Scene().CreateObject("Discount").AddComponent<ButtonShopDiscount>();
    driver.Step();
    // The record stays empty, so the discount seen below comes from opening the shop this way and
    // not from an owned coupon.
    EXPECT_TRUE(Record().Coupons.empty());
    ButtonShopDiscount::ShowShop();
    driver.Step();
    EXPECT_EQ(Badges("hammer"), std::vector<std::string>{"-40% Discount"});
    // This is the price of the separate discount product, not a calculation: 40 percent off 2.99
    // would be about 1.79.
    EXPECT_EQ(Price("hammer"), "$1.99");
    EXPECT_TRUE(FullPriceShown("hammer"));
    EXPECT_EQ(TextOf(Offer("hammer").txtFullPrice), "$2.99");
    EXPECT_EQ(Badges("no_ads"), std::vector<std::string>{"-40% Discount"});
    ASSERT_NE(Shop().CachedData(), nullptr);
    EXPECT_FALSE(Shop().CachedData()->ShowIntersAdOnHide);
}

TEST_F(ShopScreensTest, BuyingFromAnOfferUsesItsCouponAndRefreshesTheWholeShop) {
    OwnCoupon("discount_40_percent");
    // Routes granted items into the player record, bonus included, so that the purchase has
    // somewhere to deliver its rewards.
    PlayerRecordOperations::AddItem = [](const Design::Item& item, float bonus) { Record().SecuredData.AddItem(item, bonus); };
    OpenShop();
    Offer("score_madness").OnBuy();
    driver.Step(2);
    // The coupon changes which product is bought: the discount is a store product of its own, with
    // its own id.
    EXPECT_EQ(store->Calls.Last("InitiatePurchase").Args["id"], "game.darvost.quellin.score_madness.discount40");
    EXPECT_EQ(removedCoupons, std::vector<std::string>{"discount_40_percent"});
    EXPECT_EQ(steps.back(), "notice:Purchase successful!");
    // A non-consumable bought once shows as purchased; a consumable never does.
    EXPECT_TRUE(Purchased("score_madness"));
    EXPECT_FALSE(BuyShown("score_madness"));
    // The coupon was used up by the first purchase, so this one runs without it.
    Offer("hammer").OnBuy();
    driver.Step(2);
    EXPECT_FALSE(Purchased("hammer"));
    EXPECT_TRUE(BuyShown("hammer"));
}

TEST_F(ShopScreensTest, OnceAdsAreRemovedTheAdRemovalOfferShowsPurchasedWithoutItsBuyButton) {
    OpenShop();
    EXPECT_TRUE(BuyShown("no_ads"));
    noAds = true;
    // Changing the flag alone does not redraw the open shop; the refresh makes the offer read it
    // again.
    Shop().UpdateUI();
    EXPECT_TRUE(Purchased("no_ads"));
    EXPECT_FALSE(BuyShown("no_ads"));
}

TEST_F(ShopScreensTest, ClosingShowsTheInterstitialTheDataAsksForAndRunsOnHideOnce) {
    int hidden = 0;
    auto data = std::make_shared<UIShop::Data>();
    data->ShowIntersAdOnHide = true;
    data->OnHide = [&hidden] { ++hidden; };
    OpenShop(data);
    Shop().Hide();
    EXPECT_EQ(hidden, 1) << "no ad is ready: closed at once";
    EXPECT_FALSE(Shop().IsOpen());
    // No ad is ready, so nothing can be seen on screen. The logged message is the evidence that
    // the interstitial was requested.
    EXPECT_EQ(Crumbs("start_interstitial_ad"), 1) << "an interstitial was asked for";

    // Shown again without data: the old data (and its interstitial) stays, its OnHide does not run again.
    OpenShop();
    ASSERT_EQ(Shop().CachedData(), data);
    Shop().Hide();
    EXPECT_EQ(hidden, 1);
    // The total rises from 1 to 2 because the kept data still asks for an interstitial, while its
    // OnHide has been spent.
    EXPECT_EQ(Crumbs("start_interstitial_ad"), 2);
}

TEST_F(ShopScreensTest, FocusingAnOfferScrollsItToTheMiddleAfterAShortDelayAndStopsAtTheEnd) {
    auto focus = [this](const std::string& id) {
        auto data = std::make_shared<UIShop::Data>();
        data->FocusItemId = id;
        // An open shop is closed first, so that each call goes through a fresh opening with its
        // own data.
        if (Shop().IsOpen()) Shop().Hide();
        // Position 1 is the top of the list and 0 the bottom. Starting from the top each time
        // keeps one focus from inheriting the scroll of the last.
        Shop().scrollRect.Get()->SetVerticalNormalizedPosition(1);
        OpenShop(data);
    };
    engine::GameObject& viewport = *Shop().scrollRect.Get()->Viewport.Get();
    auto centre = [&viewport] { return viewport.GetTransform().Position().y; };
    focus("hammer");
    const float before = Offer("hammer").GetTransform().Position().y;
    // Stops just short of the delay, when the list must not have moved yet. The half second after
    // it covers the rest of the delay and the scroll itself.
    driver.StepSeconds(UIShop::FocusDelay - 0.05);
    EXPECT_FLOAT_EQ(Offer("hammer").GetTransform().Position().y, before) << "the delay";
    driver.StepSeconds(0.5);
    EXPECT_NEAR(Offer("hammer").GetTransform().Position().y, centre(), 1.0f);
    EXPECT_FALSE(Shop().IsFocusing());

    // The last offer cannot reach the middle: the scroll stops at the end of the list.
    focus("huge_skip_bundle");
    driver.StepSeconds(0.5);
    // World y grows upwards, so a smaller value means the offer rests below the middle of the
    // viewport.
    EXPECT_LT(Offer("huge_skip_bundle").GetTransform().Position().y, centre());
    EXPECT_LE(Shop().scrollRect.Get()->VerticalNormalizedPosition(), 0.f + 1e-3f);

    // An offer that is not shown is not focused.
    Offer("rotate_bundle").GetGameObject().SetActive(false);
    focus("rotate_bundle");
    EXPECT_FALSE(Shop().IsFocusing());
}

TEST_F(ShopScreensTest, TheSubscriptionOfferShowsTheWeeklyPriceAndOpensTheSubscriptionScreen) {
    OpenShop();
    UIShopItemSubscription& offer = *Shop().subscriptionItems[0].Get();
    EXPECT_EQ(TextOf(offer.txtPrice), "$1.99");
    EXPECT_TRUE(Shown(offer.btnPrice.Get()));
    // The tap lands on the offer as a whole and not on its price button, and must still open the
    // subscription screen.
    Tap(offer.GetGameObject());
    ASSERT_TRUE(Subscription().IsOpen());
    ASSERT_NE(Subscription().CachedData(), nullptr);
    EXPECT_EQ(Subscription().CachedData()->Place, "shop");
    EXPECT_EQ(TextOf(Subscription().txtWeeklyPrice), "$1.99");
    EXPECT_EQ(TextOf(Subscription().txtMonthlyPrice), "$5.99");
    EXPECT_TRUE(Shown(Subscription().btnWeekly.Get()));
    EXPECT_TRUE(Shown(Subscription().pnlTermsAndroid.Get()));
    EXPECT_FALSE(Shown(Subscription().txtActivated.Get()));
    EXPECT_EQ(FirebaseEvents().back(), "subscription_button_tap");
}

TEST_F(ShopScreensTest, ASubscriptionNeedsTrustedTimeThenIsBoughtActivatedAndCloses) {
    FirebaseManager::IsFirebaseReady = true;
    PlayerRecordOperations::AddItem = [](const Design::Item& item, float bonus) { Record().SecuredData.AddItem(item, bonus); };
    int bought = 0;
    auto data = std::make_shared<UISubscription::Data>();
    data->Place = "offer";
    data->OnBuySuccessful = [&bought] { ++bought; };
    Ui().ShowUIGroupOverlay<UISubscription>(data);
    driver.Step();

    TrustedTimeSettings offline;
    offline.StartupUrl = "";
    offline.RefreshUrl = "";
    // The clock lives in the persistent scene and has no time yet, so the purchase below must be
    // refused before it reaches the store.
    auto& clock = driver.Runtime.Scenes().PersistentScene().CreateObject("Clock").AddComponent<UnbiasedTimeByHttp>(offline);
    Subscription().OnBuySubscriptionWeekly();
    EXPECT_EQ(steps.back(), "notice:" + std::string(UISubscription::NotAvailableNow));
    EXPECT_EQ(store->Calls.Count("InitiatePurchase"), 0u);

    // Feeds the clock an HTTP date by hand, which gives it the trusted time that the second
    // attempt needs.
    ASSERT_TRUE(clock.UpdateDateTime(HttpDateText(DateTime::FromParts(2026, 1, 1, 9))));
    // Taken just before the purchase, so that the later check measures only what the first day
    // grants.
    const int undos = Record().SecuredData.GetBoosterAmount(SkillButtonID::UNDO);
    Subscription().OnBuySubscriptionWeekly();
    driver.Step();
    EXPECT_EQ(store->Calls.Last("InitiatePurchase").Args["id"], "game.darvost.quellin.firstly.weekly");
    EXPECT_EQ(steps.back(), "notice:Subscription activated!");
    EXPECT_EQ(bought, 1);
    EXPECT_FALSE(Subscription().IsOpen());
    EXPECT_TRUE(Record().SubscriptionData.IsSubscriptionActivated("FirstlySubscription"));
    EXPECT_EQ(Record().SecuredData.GetBoosterAmount(SkillButtonID::UNDO), undos + 1) << "the first day's rewards";
    EXPECT_EQ(Record().TrackingData.SubscriptionBoughtTimesData.size(), 1u);
    // The store must be told that processing is complete, or the purchase would stay pending.
    EXPECT_EQ(store->Answers["game.darvost.quellin.firstly.weekly"], sdk::StoreSdk::PurchaseProcessingResult::Complete);
    std::vector<std::string> tokens;
    for (const auto& call : adjust->Calls.Calls("TrackEvent")) tokens.push_back(call.Args["token"]);
    // The order matters here: the first-purchase event comes before the weekly one, and the
    // general subscription event comes last.
    EXPECT_EQ(tokens, (std::vector<std::string>{AdjustTokens::FirstPurchase(), AdjustTokens::WeeklySubscription(),
                                                AdjustTokens::SubscriptionPurchase()}));
    EXPECT_EQ(adjust->Calls.Count("TrackPlayStoreSubscription"), 1u);
    EXPECT_EQ(FirebaseEvents().back(), "iap_purchased");

    // Shown again while it runs: only the activated text.
    Ui().ShowUIGroupOverlay<UISubscription>(data);
    EXPECT_TRUE(Shown(Subscription().txtActivated.Get()));
    EXPECT_FALSE(Shown(Subscription().btnWeekly.Get()));
    EXPECT_FALSE(Shown(Subscription().btnMonthly.Get()));
}

TEST_F(ShopScreensTest, TheShopButtonCarriesTheCouponBadgeAndOpensTheShopWithItsInterstitial) {
    ButtonShop& button = ShopScreensBuilder::BuildShopButton(*base.Content, {0, 0});
    driver.Step();
    EXPECT_FALSE(Shown(button.pnlCoupon.Get()));
    OwnCoupon("discount_40_percent");
    // The coupon was added behind the button's back, so the badge appears only after this refresh.
    button.UpdateUI();
    EXPECT_TRUE(Shown(button.pnlCoupon.Get()));
    EXPECT_EQ(TextOf(button.txtType) + TextOf(button.txtValue), "-40%");

    Tap(button.GetGameObject());
    EXPECT_TRUE(Shop().IsOpen());
    ASSERT_NE(Shop().CachedData(), nullptr);
    EXPECT_TRUE(Shop().CachedData()->ShowIntersAdOnHide);
    EXPECT_EQ(FirebaseEvents().back(), "shop_button_tap");
}

TEST_F(ShopScreensTest, TheNoAdsButtonBuysAdRemovalInItsOwnShortFlow) {
    ButtonNoAds& button = ShopScreensBuilder::BuildNoAdsButton(*base.Content, {0, 0});
    // The button sells ad removal under its own product id, so that product is added to the store
    // before the button's first step.
    store->AddProduct(Product(IAPDataManager::RemoveAds.Id, Type::NonConsumable, 4.99));
    driver.Step();
    EXPECT_TRUE(Shown(&button));

    // The scripted failure answers only the next purchase, so the first tap is cancelled and the
    // second goes through.
    store->Script.Next("InitiatePurchase", sdk::FakeScript::Answer::Fail("UserCancelled"));
    Tap(button.GetGameObject());
    // The waiting overlay must close again on a cancelled purchase, or it would keep blocking the
    // screen.
    EXPECT_EQ(steps, (std::vector<std::string>{"wait", "end_wait"})) << "no notice";
    EXPECT_TRUE(log.Contains("Purchase IAP failed with reason: UserCancelled"));

    // Cleared so that the comparison below covers the second attempt alone.
    steps.clear();
    Tap(button.GetGameObject());
    driver.Step();
    EXPECT_TRUE(noAds);
    EXPECT_FALSE(Shown(&button));
    EXPECT_EQ(steps, (std::vector<std::string>{"wait", "grant", "payment", "end_wait"})) << "the overlay waits for the save";
    EXPECT_EQ(byteBrew->Calls.Last("TrackInAppPurchaseEvent").Args["category"], "NonConsumable");
    EXPECT_EQ(FirebaseEvents().back(), "iap_purchased");
    // Confirmed exactly once over both taps, since the cancelled one left nothing to confirm.
    EXPECT_EQ(store->Calls.Count("ConfirmPendingPurchase"), 1u);
}

TEST_F(ShopScreensTest, AClaimedShopCouponOpensTheShopAndOthersAreOnlyKept) {
    // The place is a value other than the shop's, so claiming this coupon records it without
    // opening the shop.
    Design::Coupon other{"elsewhere", Design::CouponType::IncreaseReward, 0.5f, static_cast<Design::PlaceId>(3), ""};
    PurchaseHandler::ClaimCoupon(other);
    EXPECT_FALSE(Shop().IsOpen());
    EXPECT_EQ(Record().TrackingData.GetCouponClaimedTimes("elsewhere"), 1);

    PurchaseHandler::ClaimCoupon(*design->CouponData->GetCouponById("more_100_percent_values"));
    EXPECT_TRUE(Shop().IsOpen());
    ASSERT_TRUE(Shop().ActiveCoupon());
    EXPECT_EQ(Shop().ActiveCoupon()->Id, "more_100_percent_values");
    // Opening the shop does not spend a coupon: both claimed ones are still held, and only one is
    // active there.
    EXPECT_EQ(Record().Coupons.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(folder / "usrobs.bin")) << "saved";
}

TEST_F(ShopScreensTest, APriceWidgetShowsTheStorePricesOrNothingForAnEmptyId) {
    auto& object = Create("Prices");
    auto& widget = object.AddComponent<UIIapPriceTexts>();
    auto& price = object.CreateChild("Price").AddComponent<engine::Text>();
    auto& full = object.CreateChild("Full");
    auto& fullText = full.AddComponent<engine::Text>();
    // The widget is wired by hand because it is built here without a screen. The price and
    // full-price texts are separate, and the full-price panel can be hidden on its own.
    widget.txtPrice = &price;
    widget.txtFullPrice = &fullText;
    widget.pnlFullPrice = &full;
    widget.SetProductId("");
    EXPECT_TRUE(log.Contains("[UIIapPriceTexts] Product id is empty"));
    // The first id gives the full price and the second the price to pay, so 2.99 goes to the
    // full-price text and 1.99 to the main one.
    widget.SetProductId("game.darvost.quellin.hammer_bundle", "game.darvost.quellin.hammer_bundle.discount40");
    EXPECT_EQ(price.GetText(), "$1.99");
    EXPECT_EQ(fullText.GetText(), "$2.99");
    EXPECT_TRUE(full.ActiveSelf());
    // A product the store does not know clears the old price and hides the full-price panel, so no
    // stale value from the previous product remains.
    widget.SetProductId("not.sold.here");
    EXPECT_EQ(price.GetText(), "");
    EXPECT_FALSE(full.ActiveSelf());
}

} // namespace

namespace {

// A button that closes the touch gate and shows a full-screen ad at once (a
// run's end, the shop's close): the gate counts game time, which the ad stops.
TEST_F(ShopScreensTest, ATestAdShownRightAfterAGatedTapTakesItsCloseTapAndTheGateThenKeepsItsDelay) {
    Corvend::InputManager* gate = Corvend::InputManager::Instance();
    ASSERT_NE(gate, nullptr);
    // Passing the gate also closes it for 0.25 s, which is the state a player's tap leaves behind
    // just before the ad appears.
    ASSERT_TRUE(gate->canInput(0.25f, true));
    int closes = 0;
    ShopOverlay::PresentAd({sdk::AdMediationSdk::AdFormat::Interstitial, "unit"}, [&closes](bool) { ++closes; });
    // Waits slightly past the ad's own close delay, since a tap before that would not close it.
    driver.StepSeconds(UITestAd::CloseDelaySeconds + 0.1);
    UITestAd* ad = ShopOverlay::Current()->ad.Get();
    ASSERT_TRUE(ad->CanClose());
    Tap(ad->btnClose.Get()->GetGameObject());
    EXPECT_EQ(closes, 1) << "the player's tap reached the ad's close button";
    // More than the close delay has gone by since the gated tap, yet the gate is still shut
    // because the ad held back game time.
    EXPECT_FALSE(Corvend::InputManager::isTouchAvailable) << "the game's own delay has not passed yet";
    // With the ad closed, 0.3 s of game time is enough to run out the 0.25 s the gate was given.
    driver.StepSeconds(0.3);
    EXPECT_TRUE(Corvend::InputManager::isTouchAvailable);
}

} // namespace
