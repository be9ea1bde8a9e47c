/*
 * Buys, cancels and subscribes by tapping what the game shows, then compares the texts on screen
 * with the user data in memory and, where it matters, with the record on disk. Each test reaches
 * the home screen through ToHome. The shop has to be open before Offer or ScrollTo can find
 * anything, and BUY or CANCEL on the store's sheet decides the outcome. Close followed by ToHome
 * on the same folder plays a relaunch, after which pointers into the earlier session must not be
 * used.
 */
#include "PlaySession.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "foundation/time/HttpDateText.h"
#include "foundation/time/UnbiasedTimeByHttp.h"
#include "play/boosterui/UIGetMoreSkipAdTickets.h"
#include "play/boosterui/UIItemCounter.h"
#include "play/goals/GameplayManager.h"
#include "screens/runend/UIWin.h"
#include "screens/runend/UIWinWithAd.h"
#include "shell/popups/UILoading.h"
#include "shell/popups/UINotifyPopup.h"
#include "shop/IAPDataManager.h"
#include "shop/ui/UIShop.h"
#include "shop/ui/UIShopItem.h"
#include "shop/ui/UIShopItemSubscription.h"
#include "shop/ui/UIStoreSheet.h"
#include "shop/ui/UISubscription.h"
#include "support/ScreenShot.h"

#include <nlohmann/json.hpp>

#include <string>

namespace scenario {
namespace {

// The shop as a player meets it in the running game: from the home screen's
// buttons through the local store's confirmation sheet to what was bought,
// kept across a relaunch; the subscription and its daily reward; and ad
// removal ending the interstitials.
class ShopScenarioTest : public PlaySession {
protected:
    // Serves both the first start and a relaunch. The ASSERTs in this and the next helpers leave
    // only the helper, so the tests wrap the calls in ASSERT_NO_FATAL_FAILURE to stop as well.
    void ToHome() {
        TutorialAlreadySeen();
        Launch();
        StartToHome();
        ASSERT_TRUE(StepUntil([this] { return At(Home); }, 3)) << DescribeScreen();
        StepSeconds(0.5);
    }
    void OpenShopFromHome() {
        ASSERT_TRUE(TapLabel("SHOP"));
        ASSERT_TRUE(StepUntil([this] { return Open<UIShop>() != nullptr; }, 1)) << DescribeScreen();
        StepSeconds(0.5);
    }
    // Null when the shop is closed or no living entry has this id; entries whose object is gone
    // are passed over. Callers that use the result directly depend on an open shop that lists the
    // id.
    UIShopItem* Offer(const std::string& id) {
        UIShop* shop = Open<UIShop>();
        if (shop == nullptr) return nullptr;
        for (const auto& weak : shop->shopItems)
            if (UIShopItem* offer = weak.Get(); offer != nullptr && offer->Id() == id) return offer;
        return nullptr;
    }
    // Drags the list up until the offer's buy button is in its window, as a player scrolls.
    void ScrollTo(const std::string& id) {
        UIShop* shop = Open<UIShop>();
        ASSERT_NE(shop, nullptr);
        engine::GameObject& viewport = *shop->scrollRect.Get()->Viewport.Get();
        auto inView = [&] {
            const engine::GameObject& buy = Offer(id)->btnBuy.Get()->GetGameObject();
            const engine::Transform& t = buy.GetTransform();
            // The centre of the buy button counts, not the whole offer, because that is what the
            // test goes on to tap.
            return viewport.GetTransform().ContainsWorldPoint(t.TransformPoint(t.LocalRect().Center()));
        };
        // The view is checked before each drag, so an offer already visible causes none. Eight
        // drags are the limit, which keeps an offer that cannot be reached from looping forever.
        for (int drag = 0; drag < 8 && !inView(); ++drag) {
            const engine::Vector2 centre = testing_support::PointerDriver::CentreOf(viewport);
            // With the centre at y = 900 the pointer goes from 650 to 1150, a pull of 500 in 8
            // steps.
            Pointer().DragAt({centre.x, centre.y - 250}, {centre.x, centre.y + 250}, 8);
            StepSeconds(1.5);
        }
        ASSERT_TRUE(inView()) << id << " never came into view";
    }
    UIStoreSheet* Sheet() {
        UIStoreSheet* sheet = One<UIStoreSheet>();
        // A sheet that exists but is hidden counts as none, so the tests can use null for "no
        // sheet on screen".
        return sheet != nullptr && sheet->IsShowing() ? sheet : nullptr;
    }
    // Returns the text of the first active ticket counter, as the player reads it. "none" differs
    // from any amount, so a missing counter fails a comparison visibly instead of passing for "0".
    std::string ShownTickets() {
        for (UIItemCounter* counter : SceneObjects::FindLive<UIItemCounter>())
            if (counter->itemId == Design::ItemId::SkipAdTicket && counter->GetGameObject().ActiveInHierarchy())
                return counter->txtAmount.Get()->GetText();
        return "none";
    }
    UnbiasedTimeByHttp& TrustAt(DateTime date) {
        UnbiasedTimeByHttp* clock = UnbiasedTimeByHttp::Instance();
        EXPECT_NE(clock, nullptr);
        // The date is handed over as HTTP date text, the form in which a server would report it,
        // which lets a test choose the day. The clock has to accept it.
        EXPECT_TRUE(clock->UpdateDateTime(HttpDateText(date)));
        return *clock;
    }
    bool LocalStoreHoldsPending() {
        auto text = engine::FileSystem::ReadAll(folder / "local_store.json");
        if (!text) return false;
        // With exceptions turned off, broken JSON gives a discarded value that is no object. A
        // missing file, unreadable content and an absent or empty "Pending" therefore all answer
        // false.
        auto json = nlohmann::json::parse(*text, nullptr, false);
        return json.is_object() && json.contains("Pending") && !json["Pending"].empty();
    }
    void ShootAtHalf(const std::string& name) {
        // Draws the same moment a second time at 540 x 960, under a name of its own; without a
        // ready target it does nothing.
        testing_support::ScreenShot half{540, 960};
        if (half.Ready()) half.Shoot(Runtime(), name + "_540.png");
    }
};

TEST_F(ShopScenarioTest, ABundleBoughtFromTheShopIsGrantedOnceSavedAndStillThereAfterTheNextLaunch) {
    ASSERT_NO_FATAL_FAILURE(ToHome());
    EXPECT_TRUE(Sees("SHOP") && Sees("NO ADS")) << DescribeScreen();
    Shoot("shop_home_buttons");
    ShootAtHalf("shop_home_buttons");
    ASSERT_NO_FATAL_FAILURE(OpenShopFromHome());
    // A new player starts with no tickets, so the 10 seen later can only come from this purchase.
    EXPECT_EQ(ShownTickets(), "0");
    ASSERT_NO_FATAL_FAILURE(ScrollTo("small_skip_bundle"));

    // The offer's price button: the wait overlay, and over it the store's sheet.
    Tap(Offer("small_skip_bundle")->btnBuy.Get()->GetGameObject());
    // The sheet has to be there right after the tap, with the wait overlay open at the same time.
    ASSERT_NE(Sheet(), nullptr) << DescribeScreen();
    EXPECT_TRUE(Sees("Handful of Tickets") && Sees("$1.99") && Sees("BUY") && Sees("CANCEL")) << DescribeScreen();
    EXPECT_NE(Open<UILoading>(), nullptr) << "the game waits for the store";
    Shoot("shop_scenario_sheet");
    ASSERT_TRUE(TapLabel("BUY"));
    EXPECT_EQ(Sheet(), nullptr);
    EXPECT_EQ(Open<UILoading>(), nullptr) << "the overlay closes once the grant is kept";
    EXPECT_TRUE(Sees("Purchase successful!")) << DescribeScreen();
    EXPECT_EQ(ShownTickets(), "10") << "the shop's counter is up";
    // The counter above is only text; this checks the amount behind it, and the next line that the
    // store no longer holds the purchase as open.
    EXPECT_EQ(TilvaroUserData::Instance().SecuredData.GetSkipAdTickets(), 10);
    EXPECT_FALSE(LocalStoreHoldsPending()) << "confirmed to the store";
    ASSERT_TRUE(TapLabel("OK"));
    StepSeconds(0.6);
    ASSERT_TRUE(TapNamed("BtnClose"));
    // The home button's shop shows an interstitial on closing, which the player closes.
    ASSERT_TRUE(StepUntil([this] { return Open<UIShop>() == nullptr; }, 5)) << DescribeScreen();

    // The process goes away and the game starts again on the same folder.
    Close();
    ASSERT_NO_FATAL_FAILURE(ToHome());
    ASSERT_NO_FATAL_FAILURE(OpenShopFromHome());
    EXPECT_EQ(ShownTickets(), "10");
    // Reads the saved record apart from the running game, so the amount on screen and the amount
    // on disk are checked independently.
    std::unique_ptr<TilvaroUserData> saved = SavedRecord();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->SecuredData.GetSkipAdTickets(), 10) << "granted once, not again at the relaunch";
    EXPECT_EQ(saved->TrackingData.GetShopItemBoughtTimes("small_skip_bundle"), 1);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(ShopScenarioTest, ACancelledSheetSaysSoAndGrantsNothing) {
    ASSERT_NO_FATAL_FAILURE(ToHome());
    ASSERT_NO_FATAL_FAILURE(OpenShopFromHome());
    Tap(Offer("rewards_master")->btnBuy.Get()->GetGameObject());
    ASSERT_TRUE(TapLabel("CANCEL"));
    // The overlay has to close after a cancel too, or the player would stay locked behind it.
    EXPECT_EQ(Open<UILoading>(), nullptr);
    EXPECT_TRUE(Sees("Purchase IAP failed with reason: UserCancelled")) << DescribeScreen();
    // Neither kind of gain may appear: no tickets and no ad removal.
    EXPECT_EQ(TilvaroUserData::Instance().SecuredData.GetSkipAdTickets(), 0);
    EXPECT_FALSE(IAPDataManager::IsDisableAds());
}

TEST_F(ShopScenarioTest, TheSubscriptionIsBoughtThroughItsScreenAndPaysItsRewardAgainTheNextDay) {
    ASSERT_NO_FATAL_FAILURE(ToHome());
    // The day is set before the shop opens, so the purchase falls on 1 January at 00:10. The
    // second date below is 2 January at 01:00, which is 24 hours and 50 minutes later and thus a
    // new day by either way of counting.
    TrustAt(DateTime::FromParts(2026, 1, 1, 0, 10));
    StepSeconds(1.5);
    ASSERT_NO_FATAL_FAILURE(OpenShopFromHome());
    Tap(Open<UIShop>()->subscriptionItems[0].Get()->GetGameObject());
    ASSERT_TRUE(StepUntil([this] { return Open<UISubscription>() != nullptr; }, 1)) << DescribeScreen();
    StepSeconds(0.5);
    Shoot("shop_scenario_subscription");
    // Read before the purchase, because the checks count from here: one more after buying and two
    // more after the next day's reward, whatever the player started with.
    const int undos = TilvaroUserData::Instance().SecuredData.GetBoosterAmount(SkillButtonID::UNDO);

    ASSERT_TRUE(TapLabel("WEEKLY"));
    ASSERT_NE(Sheet(), nullptr) << DescribeScreen();
    EXPECT_TRUE(Sees("Subscription (weekly)") && Sees("$1.99")) << DescribeScreen();
    ASSERT_TRUE(TapLabel("BUY"));
    EXPECT_TRUE(Sees("Subscription activated!")) << DescribeScreen();
    EXPECT_EQ(Open<UISubscription>(), nullptr) << "the screen closes on the purchase";
    EXPECT_EQ(TilvaroUserData::Instance().SecuredData.GetBoosterAmount(SkillButtonID::UNDO), undos + 1);
    EXPECT_TRUE(IAPDataManager::IsDisableAds()) << "a day without ads is part of it";
    ASSERT_TRUE(TapLabel("OK"));
    StepSeconds(0.6);
    EXPECT_TRUE(Sees("ACTIVE")) << "the offer shows it held; " << DescribeScreen();

    // The next day: the refresh pays the day's rewards from the store's report.
    Close();
    ASSERT_NO_FATAL_FAILURE(ToHome());
    // The relaunched game has a clock of its own, so it has to be told the date again before the
    // reward can be expected.
    TrustAt(DateTime::FromParts(2026, 1, 2, 1, 0));
    ASSERT_TRUE(StepUntil([this] { return Sees("Subscription rewards has been added!"); }, 3)) << DescribeScreen();
    EXPECT_EQ(TilvaroUserData::Instance().SecuredData.GetBoosterAmount(SkillButtonID::UNDO), undos + 2);
    std::unique_ptr<TilvaroUserData> saved = SavedRecord();
    ASSERT_NE(saved, nullptr);
    // The second reward has to be in the saved record too, not just in memory.
    EXPECT_EQ(saved->SecuredData.GetBoosterAmount(SkillButtonID::UNDO), undos + 2);
    EXPECT_TRUE(saved->SubscriptionData.IsSubscriptionActivated("FirstlySubscription"));
}

TEST_F(ShopScenarioTest, AdRemovalFromTheHomeButtonLeavesNoInterstitialAfterTheNextWin) {
    // Ads must stay open here: one closed automatically could be gone before the check at the end
    // notices it.
    CloseAdsAsAPlayer = false;
    ASSERT_NO_FATAL_FAILURE(ToHome());
    ASSERT_TRUE(TapLabel("NO ADS"));
    ASSERT_NE(Sheet(), nullptr) << DescribeScreen();
    EXPECT_TRUE(Sees("No Ads") && Sees("$4.99")) << DescribeScreen();
    ASSERT_TRUE(TapLabel("BUY"));
    StepSeconds(0.5);
    EXPECT_TRUE(IAPDataManager::IsDisableAds());
    // The purchase has to take effect at once on the home screen, without a relaunch.
    EXPECT_EQ(ButtonLabelled("NO ADS"), nullptr) << "the button is gone";
    EXPECT_FALSE(Sees("Banner ad of the local ad service")) << "no banner either; " << DescribeScreen();

    ASSERT_TRUE(TapLabel("JOURNEY"));
    ASSERT_TRUE(StepUntil([this] { return At(LevelMap); }, 4)) << DescribeScreen();
    ASSERT_TRUE(TapLabel("PLAY"));
    ASSERT_TRUE(StepUntil([this] { return At(Gameplay) && FindRun(); }, 4)) << DescribeScreen();
    StepSeconds(1);
    auto* goals = One<GameplayManager>();
    ASSERT_NE(goals, nullptr);
    PlayUntil([&] { return goals->LevelCompleted(); }, [this] { return Greedy(); });
    ASSERT_TRUE(goals->LevelCompleted()) << DescribeScreen();
    ASSERT_TRUE(StepUntil([this] { return Open<UIWin>() != nullptr || Open<UIWinWithAd>() != nullptr; }, 4))
        << DescribeScreen();
    StepSeconds(1.5);
    // Either win screen may have opened, so the label found on screen decides what is tapped.
    ASSERT_TRUE(TapLabel(ButtonLabelled("NEXT") ? "NEXT" : "CONTINUE"));
    bool adShown = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Once true it stays true. An ad that appears and goes again before the level map is
            // reached is still remembered, where a single look at the end would miss it.
            adShown = adShown || AdShowing();
            return At(LevelMap);
        },
        4))
        << DescribeScreen();
    EXPECT_FALSE(adShown) << "no interstitial after the win";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(ShopScenarioTest, TheTicketPopupsWayToTheShopOpensItOnTheBigTicketBundleAndComesBack) {
    ASSERT_NO_FATAL_FAILURE(ToHome());
    ASSERT_TRUE(TapLabel("CLASSIC"));
    ASSERT_TRUE(StepUntil([this] { return At(Gameplay) && FindRun(); }, 4)) << DescribeScreen();
    StepSeconds(1);
    // Counts the calls of the popup's OnHide. The lambda holds a reference to it, so it has to
    // live as long as the popup can still close.
    int hidden = 0;
    auto data = std::make_shared<UIGetMoreSkipAdTickets::Data>();
    data->OpenFrom = "booster_undo";
    data->OnHide = [&hidden] { ++hidden; };
    UIManager::Instance()->ShowUIGroupOverlay<UIGetMoreSkipAdTickets>(data);
    StepSeconds(0.5);
    ASSERT_TRUE(TapLabel("GO TO SHOP"));
    ASSERT_NE(Open<UIShop>(), nullptr) << DescribeScreen();
    StepSeconds(0.6);
    UIShopItem* huge = Offer("huge_skip_bundle");
    ASSERT_NE(huge, nullptr);
    const engine::GameObject& viewport = *Open<UIShop>()->scrollRect.Get()->Viewport.Get();
    // There is no ScrollTo before this, so the offer can only be in view if the shop itself
    // scrolled to it.
    EXPECT_TRUE(viewport.GetTransform().ContainsWorldPoint({huge->GetTransform().Position().x, huge->GetTransform().Position().y})) << "scrolled to it";
    Shoot("shop_scenario_focused");
    // Going to the shop must not count as closing the popup yet; its callback waits until the
    // player comes back.
    EXPECT_EQ(hidden, 0);
    ASSERT_TRUE(TapNamed("BtnClose"));
    ASSERT_TRUE(StepUntil([this] { return Open<UIShop>() == nullptr; }, 1)) << DescribeScreen();
    EXPECT_EQ(hidden, 1) << "the popup's closing ran once, when the shop closed";
    // The shop was opened over the run, so the run has to be there still once it closes.
    EXPECT_TRUE(FindRun()) << "back on the run";
}

} // namespace
} // namespace scenario
