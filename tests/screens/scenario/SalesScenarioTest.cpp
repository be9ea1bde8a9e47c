/*
 * Plays the sales offers through whole sessions: reach home, finish a game or a level, look at
 * what opened, and, where something is bought, read the result back from the save on disk. Remote
 * values are written before ToHome, because the game reads them at launch, while TrustNow comes
 * after it, because it needs the running game's clock. A purchase goes through the store sheet,
 * and waits that hang on the save behind it use StepUntilSaved instead of StepUntil. The tests
 * finish by comparing the whole list of errors, so an unexpected one fails them too.
 */
#include "PlaySession.h"

#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveWriter.h"
#include "play/run/GamePlayUI.h"
#include "engine/ui/Text.h"
#include "foundation/time/DeviceClock.h"
#include "foundation/time/HttpDateText.h"
#include "foundation/time/TimeSpan.h"
#include "foundation/time/UnbiasedTimeByHttp.h"
#include "play/goals/GameplayManager.h"
#include "screens/home/ButtonStarterPack.h"
#include "screens/runend/UIWin.h"
#include "screens/runend/UIWinWithAd.h"
#include "shop/sales/StarterPackPopup.h"
#include "shop/sales/UIHalloweenPopup.h"
#include "shop/sales/UIButtonJumpLevels.h"
#include "shop/sales/UIPopupCoupon.h"
#include "shop/sales/UIPopupShopItem.h"
#include "shop/ui/UIShop.h"
#include "shop/ui/UIStoreSheet.h"
#include "shop/ui/UISubscription.h"

#include "support/ScreenShot.h"

#include <nlohmann/json.hpp>

#include <string>

namespace scenario {
namespace {

// The sales popups in the running game: the after-game offers from the
// first shop to the offer bag, the starter pack from its activation to the
// boosters kept after a relaunch, the coupon gift of a journey win, and the
// jump ahead on the journey.
class SalesScenarioTest : public PlaySession {
protected:
    // Remote values the game reads from its data folder at start.
    void RemoteValues(const nlohmann::json& values) {
        // A config such as OfferPopupConfig is itself JSON text held in a string; dump escapes its
        // inner quotes, so callers can write it plainly.
        ASSERT_TRUE(engine::FileSystem::WriteAtomic(folder / "remote_config.json", values.dump()));
    }
    // Also serves for a second launch after Close, which is how a test checks what outlives the
    // process.
    void ToHome() {
        TutorialAlreadySeen();
        Launch();
        StartToHome();
        ASSERT_TRUE(StepUntil([this] { return At(Home); }, 3)) << DescribeScreen();
        StepSeconds(0.5);
    }
    // Hands the clock a date in the form an HTTP answer carries, made from the device's own time,
    // so trusted time is known without a server. A test that leaves this call out runs without
    // trusted time.
    void TrustNow() {
        UnbiasedTimeByHttp* clock = UnbiasedTimeByHttp::Instance();
        ASSERT_NE(clock, nullptr);
        ASSERT_TRUE(clock->UpdateDateTime(HttpDateText(DeviceClock::UtcNow())));
    }
    // A classic run from home filled to the end and the revive refused; then HOME on its end screen
    // (back on the home screen), or REPLAY (a new run in the play scene).
    enum class After { Home, Replay };
    // With Home the run is entered from the home screen, so the caller must be there. With Replay
    // the CLASSIC button is tapped only if the play scene is not already active, so a replayed run
    // can be followed by another.
    void PlayAClassicGameToTheEnd(After after = After::Home) {
        if (after == After::Home || !At(Gameplay)) {
            ASSERT_TRUE(TapLabel("CLASSIC"));
            ASSERT_TRUE(StepUntil([this] { return At(Gameplay) && FindRun(); }, 6)) << DescribeScreen();
        }
        StepSeconds(1);
        ASSERT_TRUE(FindRun());
        ASSERT_NO_FATAL_FAILURE(PlayToTheEndScreen());
        if (after == After::Replay) {
            // A run can be found while the end screen is still up, so finding one does not prove
            // that the new run has started; the wait also needs the HOME button of that screen to
            // be gone.
            ASSERT_TRUE(TapLabel("REPLAY"));
            // The interstitial on the way is closed as a player closes it; then the new run starts.
            ASSERT_TRUE(StepUntil([this] { return FindRun() && ButtonLabelled("HOME") == nullptr; }, 10)) << DescribeScreen();
            StepSeconds(2);
            return;
        }
        ASSERT_TRUE(TapLabel("HOME"));
        // The interstitial on the way is closed as a player closes it.
        ASSERT_TRUE(StepUntil([this] { return At(Home); }, 10)) << DescribeScreen();
        StepSeconds(1);
    }
    // The bag entry whose popup is open, or "none".
    std::string OpenOffer() {
        // Goes through the UI groups and answers with the first open one that is an offer. A shop
        // item popup gives the id of the item it shows, while the subscription and the starter
        // pack have fixed names. Open groups of other kinds are passed over, so "none" does not
        // mean that the screen is clear.
        UIManager* ui = UIManager::Instance();
        if (ui == nullptr) return "none";
        for (const auto& weak : ui->uiGroups) {
            UIGroup* group = weak.Get();
            if (group == nullptr || !group->IsOpen()) continue;
            if (auto* offer = dynamic_cast<UIPopupShopItem*>(group)) return offer->CachedData()->ShopItemId;
            if (dynamic_cast<UISubscription*>(group) != nullptr) return "FirstlySubscription";
            if (dynamic_cast<StarterPackPopup*>(group) != nullptr) return "StarterPack";
        }
        return "none";
    }
    // As StepUntil, while the record's background writer lands each save before the next frame,
    // so what waits on a save's outcome comes within the frames it would on a phone.
    bool StepUntilSaved(const std::function<bool()>& done, double limit) {
        // Counts 60 frames to a second: a limit of 2 gives frames 0 to 120. The condition is
        // tested before each step, so one that already holds costs no frame, and once more after
        // the last step.
        for (int frame = 0; frame <= static_cast<int>(limit * 60); ++frame) {
            if (done()) return true;
            engine::SaveWriter::Shared().WaitIdle();
            Step();
        }
        return done();
    }
    // The sheet object can exist while it is hidden, so a hidden sheet is answered with null and
    // callers need a single check.
    UIStoreSheet* Sheet() {
        UIStoreSheet* sheet = One<UIStoreSheet>();
        return sheet != nullptr && sheet->IsShowing() ? sheet : nullptr;
    }
    // Inactive objects are included because the button is hidden while no offer runs and after the
    // purchase. Without them a hidden button could not be told from a missing one.
    ButtonStarterPack* HomeStarterPack() { return Runtime().FindObjectOfType<ButtonStarterPack>(engine::Inactive::Include); }
    std::string HomeCountdown() {
        ButtonStarterPack* button = HomeStarterPack();
        return button != nullptr && button->txtCountdown.Get() ? button->txtCountdown.Get()->GetText() : "";
    }
    // Either win screen can end a level. UIWinWithAd is a kind of UIWin, so both come back through
    // the same pointer.
    UIWin* Win() {
        if (UIWin* withAd = Open<UIWinWithAd>()) return withAd;
        return Open<UIWin>();
    }
};

TEST_F(SalesScenarioTest, GamesToTheThresholdOpenTheShopOnceAndLaterAnOfferFromTheBag) {
    // With both numbers at 1, the first finished classic game reaches the shop's threshold and the
    // next one is already due an offer, so two games cover both steps.
    RemoteValues({{"OfferPopupConfig", R"({"FirstShowAtClassicPlayTimes": 1, "RepeatAfterGameplays": 1})"}});
    ASSERT_NO_FATAL_FAILURE(ToHome());
    EXPECT_EQ(Open<UIShop>(), nullptr);

    ASSERT_NO_FATAL_FAILURE(PlayAClassicGameToTheEnd());
    ASSERT_NE(Open<UIShop>(), nullptr) << "the first game to the threshold opens the shop; " << DescribeScreen();
    Shoot("sales_scenario_first_shop");
    // The mark that the shop has been shown; the second game below checks that the shop then stays
    // closed.
    EXPECT_EQ(engine::Preferences::Instance().GetInt("shop_first_showed"), 1);
    ASSERT_TRUE(TapNamed("BtnClose"));
    ASSERT_TRUE(StepUntil([this] { return Open<UIShop>() == nullptr; }, 3)) << DescribeScreen();

    // This time the player plays again: the offer opens over the new run.
    ASSERT_NO_FATAL_FAILURE(PlayAClassicGameToTheEnd(After::Replay));
    EXPECT_EQ(ActiveScene(), Gameplay);
    EXPECT_EQ(Open<UIShop>(), nullptr) << "the shop shows once";
    const std::string offer = OpenOffer();
    EXPECT_NE(offer, "none") << "the next game end draws from the bag; " << DescribeScreen();
    EXPECT_NE(offer, "StarterPack") << "the starter pack is not running";
    Shoot("sales_scenario_bag_offer");
    // TrustNow is not called in this test, so no start date may have been written for the pack.
    EXPECT_TRUE(TilvaroUserData::Instance().TrackingData.StarterPack.ActiveDate.empty())
        << "without trusted time the starter pack is never started";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(SalesScenarioTest, TheStarterPackStartsCountsDownOnHomeIsBoughtAndItsBoostersOutliveARelaunch) {
    ASSERT_NO_FATAL_FAILURE(ToHome());
    ASSERT_NO_FATAL_FAILURE(TrustNow());
    // The level is set by hand to meet the pack's condition without playing up to it, and before
    // the game ends, since that is when the offer is decided.
    TilvaroUserData::Instance().SecuredData.JourneyLevel = 5;
    TilvaroUserData::Instance().Save();
    // Both amounts are noted before the purchase, so the checks after the relaunch measure what
    // the pack added and do not depend on the starting stock.
    const int undo = TilvaroUserData::Instance().SecuredData.GetBoosterAmount(SkillButtonID::UNDO);
    const int hammer = TilvaroUserData::Instance().SecuredData.GetBoosterAmount(SkillButtonID::BREAK);

    ASSERT_NO_FATAL_FAILURE(PlayAClassicGameToTheEnd());
    StarterPackPopup* popup = Open<StarterPackPopup>();
    ASSERT_NE(popup, nullptr) << "the first game end at the thresholds starts the offer; " << DescribeScreen();
    EXPECT_TRUE(Sees("12 Power Ups (3 of each)") || Sees("STARTER PACK")) << DescribeScreen();
    // Screen tells where the popup was opened from: "offer" after a game, "home" when the player
    // taps the home button further down.
    EXPECT_EQ(popup->CachedData()->Screen, "offer");
    EXPECT_FALSE(TilvaroUserData::Instance().TrackingData.StarterPack.ExpiredDate.empty());
    ASSERT_TRUE(TapNamed("BtnClose"));
    ASSERT_TRUE(StepUntil([this] { return Open<StarterPackPopup>() == nullptr; }, 2)) << DescribeScreen();

    // The home button counts down to the same expiry.
    ASSERT_NE(HomeStarterPack(), nullptr);
    ASSERT_TRUE(StepUntil([this] { return HomeStarterPack()->GetGameObject().ActiveInHierarchy(); }, 2))
        << DescribeScreen();
    const std::string first = HomeCountdown();
    // Only the hours are compared, because the minutes and seconds depend on how long the steps
    // before took.
    EXPECT_EQ(first.substr(0, 3), "23:") << first;
    // Slightly over two seconds, so the shown seconds must have changed. The texts are compared as
    // strings, which follows the time while the fields keep their width: "23:58" sorts before
    // "23:59".
    StepSeconds(2.05);
    EXPECT_LT(HomeCountdown(), first) << "counting down";
    ShootBoth("sales_scenario_home_starter_pack");

    Tap(HomeStarterPack()->GetGameObject());
    ASSERT_TRUE(StepUntil([this] { return Open<StarterPackPopup>() != nullptr; }, 1)) << DescribeScreen();
    EXPECT_EQ(Open<StarterPackPopup>()->CachedData()->Screen, "home");
    Tap(Open<StarterPackPopup>()->btnBuy.Get()->GetGameObject());
    ASSERT_NE(Sheet(), nullptr) << DescribeScreen();
    EXPECT_TRUE(Sees("Starter Pack") && Sees("$2.99")) << DescribeScreen();
    ASSERT_TRUE(TapLabel("BUY"));
    // The success message waits for the outcome of the save, so the background writer has to
    // finish between frames; with plain StepUntil the result would depend on the speed of the
    // disk.
    ASSERT_TRUE(StepUntilSaved([this] { return Sees("Purchase successful!"); }, 2)) << DescribeScreen();
    EXPECT_EQ(Open<StarterPackPopup>(), nullptr);
    EXPECT_FALSE(HomeStarterPack()->GetGameObject().ActiveInHierarchy()) << "bought: the button goes";

    // Ends the process and starts again, so the amounts below must have come through the save. A
    // player who had 2 hammers must now have 5.
    Close();
    ASSERT_NO_FATAL_FAILURE(ToHome());
    std::unique_ptr<TilvaroUserData> saved = SavedRecord();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->SecuredData.GetBoosterAmount(SkillButtonID::UNDO), undo + 3);
    EXPECT_EQ(saved->SecuredData.GetBoosterAmount(SkillButtonID::BREAK), hammer + 3);
    EXPECT_FALSE(saved->TrackingData.StarterPack.PurchaseDate.empty());
    // A button that does not exist and one that is hidden both count as gone.
    EXPECT_EQ(HomeStarterPack() != nullptr && HomeStarterPack()->GetGameObject().ActiveInHierarchy(), false);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(SalesScenarioTest, AJourneyWinBringsTheCouponGiftWhoseClaimOpensTheShopWithIt) {
    ASSERT_NO_FATAL_FAILURE(ToHome());
    // The player first opened the game yesterday: the first present day of the bonus coupon.
    TilvaroUserData::Instance().TrackingData.FirstOpenDate = DeviceClock::LocalToday().AddDays(-1).Ticks();
    TilvaroUserData::Instance().Save();
    ASSERT_TRUE(TapLabel("JOURNEY"));
    ASSERT_TRUE(StepUntil([this] { return At(LevelMap); }, 4)) << DescribeScreen();
    ASSERT_TRUE(TapLabel("PLAY"));
    ASSERT_TRUE(StepUntil([this] { return At(Gameplay) && FindRun(); }, 6)) << DescribeScreen();
    StepSeconds(1);
    auto* goals = One<GameplayManager>();
    ASSERT_NE(goals, nullptr);
    // PlayUntil can also stop without the level being won, so the goal is asserted again right
    // after it.
    PlayUntil([&] { return goals->LevelCompleted(); }, [this] { return Greedy(); });
    ASSERT_TRUE(goals->LevelCompleted()) << DescribeScreen();
    ASSERT_TRUE(StepUntil([this] { return Win() != nullptr; }, 4)) << DescribeScreen();
    StepSeconds(1.5);
    // The label depends on which win screen came up, so the one on screen is chosen; both lead on
    // to the map.
    ASSERT_TRUE(TapLabel(ButtonLabelled("NEXT") ? "NEXT" : "CONTINUE"));

    ASSERT_TRUE(StepUntil([this] { return At(LevelMap) && Open<UIPopupCoupon>() != nullptr; }, 8))
        << "no coupon gift on the map; " << DescribeScreen();
    StepSeconds(0.5);
    EXPECT_TRUE(Sees("A GIFT FOR YOU")) << DescribeScreen();
    ShootBoth("sales_scenario_coupon_gift");
    ASSERT_TRUE(TapLabel("CLAIM"));
    ASSERT_TRUE(StepUntil([this] { return Open<UIShop>() != nullptr; }, 2)) << DescribeScreen();
    UIShop* shop = Open<UIShop>();
    // Asserted before the coupon is read, since the optional must hold a value. It also shows that
    // the claim opened the shop with the coupon already active.
    ASSERT_TRUE(shop->ActiveCoupon().has_value());
    EXPECT_EQ(shop->ActiveCoupon()->Id, "more_50_percent_values");
    std::unique_ptr<TilvaroUserData> saved = SavedRecord();
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->Coupons.size(), 1u) << "the claim is kept";
    EXPECT_EQ(saved->TrackingData.GetCouponClaimedTimes("more_50_percent_values"), 1);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(SalesScenarioTest, AJumpBoughtOnTheJourneyScreenStartsTheOfferedLevel) {
    // The stay range takes in the first levels, where this new player stands, and 10 is the number
    // that the button, the new run and the saved journey level must all agree on.
    RemoteValues({{"JumpLevelsIapConfig", R"({"levels_offer_stays": "1-3", "levels_jump_offered": 10})"}});
    ASSERT_NO_FATAL_FAILURE(ToHome());
    ASSERT_TRUE(TapLabel("JOURNEY"));
    ASSERT_TRUE(StepUntil([this] { return At(LevelMap); }, 4)) << DescribeScreen();
    ASSERT_TRUE(TapLabel("PLAY"));
    ASSERT_TRUE(StepUntil([this] { return At(Gameplay) && FindRun(); }, 6)) << DescribeScreen();
    StepSeconds(1);
    UIButtonJumpLevels* jump = One<UIButtonJumpLevels>();
    ASSERT_NE(jump, nullptr);
    ASSERT_TRUE(jump->GetGameObject().ActiveInHierarchy()) << DescribeScreen();
    EXPECT_TRUE(Sees("LVL 10")) << DescribeScreen();
    ShootBoth("sales_scenario_jump_button");

    Tap(jump->GetGameObject());
    ASSERT_NE(Sheet(), nullptr) << DescribeScreen();
    EXPECT_TRUE(Sees("Jump Ahead")) << DescribeScreen();
    ASSERT_TRUE(TapLabel("BUY"));
    // The old run is still in the play scene when BUY is tapped, so finding a run is not enough.
    // The wait ends when the level data is there and its level is 10.
    ASSERT_TRUE(StepUntilSaved([this] { return At(Gameplay) && FindRun() && run->CurrentLevelData() &&
                                          run->CurrentLevelData()->Level == 10; },
                          8))
        << DescribeScreen();
    StepSeconds(1);
    std::unique_ptr<TilvaroUserData> saved = SavedRecord();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->SecuredData.JourneyLevel, 10);
    EXPECT_EQ(saved->TrackingData.GetShopItemBoughtTimes("jump_levels_IAP"), 1);
    // Looked up anew because the purchase started another run, and the earlier pointer need not
    // outlive that. The hidden button is included, so its absence would fail the test.
    UIButtonJumpLevels* again = Runtime().FindObjectOfType<UIButtonJumpLevels>(engine::Inactive::Include);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->GetGameObject().ActiveInHierarchy()) << "bought: not offered again";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(SalesScenarioTest, TheSeasonalPopupSwitchedOnRemotelyMeetsThePlayerOnceTrustedTimeIsKnown) {
    RemoteValues({{"ActiveEventPopups", R"(["halloween_2025"])"}});
    ASSERT_NO_FATAL_FAILURE(ToHome());
    // The event is switched on by now, so a closed popup here shows that the remote value alone
    // does not open it.
    EXPECT_EQ(Open<UIHalloweenPopup>(), nullptr) << "not judged without trusted time";

    // The next screen with the home screen's buttons (the level map has them too) judges it again.
    ASSERT_NO_FATAL_FAILURE(TrustNow());
    ASSERT_TRUE(TapLabel("JOURNEY"));
    ASSERT_TRUE(StepUntil([this] { return At(LevelMap) && Open<UIHalloweenPopup>() != nullptr; }, 6)) << DescribeScreen();
    StepSeconds(0.5);
    EXPECT_TRUE(Sees("HALLOWEEN") && Sees("$3.99")) << DescribeScreen();
    ShootBoth("sales_scenario_halloween");
    Tap(Open<UIHalloweenPopup>()->btnBuy.Get()->GetGameObject());
    ASSERT_NE(Sheet(), nullptr) << DescribeScreen();
    ASSERT_TRUE(TapLabel("BUY"));
    // The popup closes once the purchase is through, which waits on the save as well.
    ASSERT_TRUE(StepUntilSaved([this] { return Open<UIHalloweenPopup>() == nullptr; }, 2)) << DescribeScreen();
    std::unique_ptr<TilvaroUserData> saved = SavedRecord();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->TrackingData.GetShopItemBoughtTimes("halloween_2025"), 1) << "bought: its rule ends";
    // The seasonal bundle has no attribution event of its own, which the attribution refuses with one line.
    EXPECT_EQ(Errors(), std::vector<std::string>{"[AdjustManager] LogPurchase: adjustToken is empty"});
}

} // namespace
} // namespace scenario
