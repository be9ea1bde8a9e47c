/*
 * Checks which promotion, coupon or event popup may open after a game or on the home screen, and
 * when. Most fixture tests set up the player record and a clock, call the manager and then look at
 * the open popup and at what was recorded. Two clocks matter: SetNow moves the device clock alone,
 * which the coupon days follow, while TrustAt also updates the trusted time that the starter pack
 * and the seasonal popup wait for. The managers keep counts and the offer bag between calls, so
 * the order of steps within a test is part of what it checks.
 */
#include "shop/SalesFixture.h"

#include "foundation/utils/DataHelper.h"
#include "shop/sales/HalloweenPopupConfig.h"
#include "shop/sales/StarterPackPopup.h"
#include "shop/sales/UIHalloweenPopup.h"
#include "shop/sales/UIPopupCoupon.h"
#include "shop/sales/UIPopupShopItem.h"
#include "shop/sales/SalesPopupGate.h"
#include "foundation/time/TimeUtils.h"
#include "shop/ui/UIShop.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using shop_tests::SalesFixture;

// The promotion and event-popup rules over the shipped design data, on the
// manual clock: the order of the after-game offers, the offer bag, the
// coupon days and the seasonal cadence.
class SalesRulesTest : public SalesFixture {
protected:
    // Reports the finished game before asking for an offer, so the decision already takes that
    // game into account. The mode is also stored through DataHelper, because the coupon check
    // takes no argument and depends on the current mode.
    void GameEnds(bool won, GameMode mode = GameMode::Mode9x9Normal) {
        DataHelper::SetCurrentGameMode(mode);
        Promotions().OnGameCompleted(mode, won);
        Promotions().CheckAndShowPromotionPopup();
    }
    // The manager keeps the offers not yet drawn as indexes into its list of ids; this turns them
    // back into ids. The size falls by one with each draw.
    std::set<std::string> Bag() {
        std::set<std::string> ids;
        for (int index : Promotions().ShopPopupIndexes()) ids.insert(Promotions().ShopPopupIds()[index].Id);
        return ids;
    }
    // Moves the device clock only and leaves the trusted clock alone. The date is handed over as
    // UTC, with anything below a whole second cut off.
    void SetNow(DateTime local) {
        driver.Clock.SetUtc(std::chrono::system_clock::time_point(
            std::chrono::seconds((local.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond)));
    }
    // The bag entry whose popup is open.
    std::string OpenedOffer() {
        for (const auto& weak : Ui().uiGroups) {
            UIGroup* group = weak.Get();
            if (group == nullptr || !group->IsOpen()) continue;
            // An item popup is named by the item it was shown with. The two others get fixed
            // names, which the bag test looks up. The first open group wins, so close one offer
            // before drawing the next.
            if (auto* offer = dynamic_cast<UIPopupShopItem*>(group)) return offer->CachedData()->ShopItemId;
            if (dynamic_cast<UISubscription*>(group) != nullptr) return "FirstlySubscription";
            if (dynamic_cast<StarterPackPopup*>(group) != nullptr) return "StarterPack";
        }
        return "none";
    }
    // Raises the stored number of games without passing through a game end, so no offer is
    // considered on the way.
    void PlayedClassic(int games) { Record().TrackingData.IncreasePlaytimes(GameMode::Mode9x9Normal, games); }
};

// Picks the largest listed day that is not after today: with 1, 3 and 7, day 2 gives 1, day 6
// gives 3 and day 400 still gives 7. There is none before the first day or for an empty list. A
// negative entry is not a reachable day, so -2 and 5 give nothing on day 1, while 0 is valid.
TEST(SalesRulesTables, ThePresentDayIsTheLatestOneReached) {
    struct Case {
        std::vector<int32_t> Days;
        int Today;
        std::optional<int> Expected;
    };
    const std::vector<Case> cases{
        {{1, 3, 7}, 0, std::nullopt}, {{1, 3, 7}, 1, 1},  {{1, 3, 7}, 2, 1},      {{1, 3, 7}, 3, 3},
        {{1, 3, 7}, 6, 3},            {{1, 3, 7}, 7, 7},  {{1, 3, 7}, 400, 7},    {{}, 5, std::nullopt},
        {{-2, 5}, 1, std::nullopt},   {{-2, 5}, 6, 5},    {{0}, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PromotionPopupManager::PresentDay(c.Days, c.Today), c.Expected) << "day " << c.Today;
}

// Zero required means that the player must never have bought, so even one purchase excludes them.
// A positive number is a minimum, so 4 bought satisfies 2. A negative one admits nobody.
TEST(SalesRulesTables, ACouponAsksForNoPurchaseOrForEnough) {
    struct Case {
        int32_t Bought, Required;
        bool Admitted;
    };
    for (const Case& c : std::vector<Case>{{0, 0, true}, {1, 0, false}, {0, 1, false}, {1, 1, true}, {4, 2, true},
                                           {0, -1, false}, {9, -1, false}})
        EXPECT_EQ(PromotionPopupManager::MeetsPurchaseRule(c.Bought, c.Required), c.Admitted)
            << c.Bought << " bought, " << c.Required << " required";
}

TEST_F(SalesRulesTest, DaysSinceTheFirstOpenGoToTheNearestDayAndHalvesToTheEvenOne) {
    const DateTime midnight = DateTime::FromParts(2026, 3, 1);
    Record().TrackingData.FirstOpenDate = midnight.Ticks();
    struct Case {
        double Hours;
        int Days;
    };
    // 60 hours are 2.5 days and go to 2, while 84 hours are 3.5 days and go to 4: halves go to the
    // even number. The count therefore turns around half a day after the first open, not at a full
    // 24 hours.
    for (const Case& c : std::vector<Case>{{0, 0}, {11, 0}, {13, 1}, {60, 2}, {84, 4}, {36, 2}, {12, 0}}) {
        SetNow(midnight.AddSeconds(c.Hours * 3600));
        EXPECT_EQ(PromotionPopupManager::DaysSinceFirstOpen(), c.Days) << c.Hours << " hours after";
    }
    // A first-open date out of the calendar (a damaged record) counts from the calendar's nearest end.
    SetNow(midnight);
    // Subtracting this value directly would overflow a 64-bit integer. Held to the start of the
    // calendar, the result is simply the days from there to `midnight`, converted through float as
    // the expected value spells out.
    Record().TrackingData.FirstOpenDate = std::numeric_limits<int64_t>::min();
    EXPECT_EQ(PromotionPopupManager::DaysSinceFirstOpen(), static_cast<int>(std::nearbyint(static_cast<float>(
                                                               static_cast<double>(midnight.Ticks()) / TimeSpan::TicksPerDay))));
    Record().TrackingData.FirstOpenDate = std::numeric_limits<int64_t>::max();
    EXPECT_LT(PromotionPopupManager::DaysSinceFirstOpen(), 0) << "a first open in the future: no present day is reached";
}

TEST_F(SalesRulesTest, TheShopOpensOnceAtTheThresholdsThenABagOfferEveryFewGames) {
    GameEnds(false);
    EXPECT_FALSE(IsShown<UIShop>()) << "a new player sees no offer";

    PlayedClassic(2);
    GameEnds(false);
    EXPECT_TRUE(IsShown<UIShop>()) << "the first time the thresholds are met: the shop";
    // The showing is stored in the preferences, so it outlasts the manager; the reset further down
    // relies on that.
    EXPECT_EQ(Prefs().GetInt(PromotionPopupManager::ShopFirstShowedKey), 1);
    CloseAll();

    // The shop reset the count; RepeatAfterGameplays is 3.
    for (int game = 1; game <= 2; ++game) {
        GameEnds(false);
        // The gate stands for "no popup is open", which covers whichever offer might have been
        // drawn.
        EXPECT_TRUE(SalesPopupGate::CanOpen(Ui())) << "nothing after game " << game;
    }
    GameEnds(false);
    EXPECT_FALSE(SalesPopupGate::CanOpen(Ui())) << "a bag offer after the third game";
    EXPECT_FALSE(IsShown<UIShop>());
    // The starter pack is not running here, so it is not among the seven.
    EXPECT_EQ(Bag().size(), 6u) << "seven eligible, one drawn";
    CloseAll();

    // A later launch remembers the shop, and its first game end shows a bag offer at once.
    PromotionPopupManager::ResetInstance();
    GameEnds(false);
    EXPECT_FALSE(IsShown<UIShop>());
    EXPECT_FALSE(SalesPopupGate::CanOpen(Ui()));
}

TEST_F(SalesRulesTest, NoOfferOpensOverAPopupThePlayerIsUsing) {
    PlayedClassic(2);
    Ui().ShowUIGroupOverlay<UISubscription>();
    // The thresholds are met at this game end, but the open popup blocks the shop. The blocked
    // attempt must not use up the single first showing, which is why the flag is checked before
    // the next game end.
    GameEnds(false);
    EXPECT_FALSE(IsShown<UIShop>());
    EXPECT_FALSE(Promotions().shopFirstShowed) << "the shop waits for a later game end";
    CloseAll();
    GameEnds(false);
    EXPECT_TRUE(IsShown<UIShop>());
}

TEST_F(SalesRulesTest, TheBagHoldsTheOffersEligibleWhenItIsRefilled) {
    struct Case {
        bool AdsRemoved, Subscribed, StarterPackRunning;
        size_t Entries;
        const char* What;
    };
    const std::vector<Case> cases{
        {false, false, false, 7, "all but the starter pack"},
        {false, false, true, 8, "every offer"},
        {true, true, false, 5, "no ad removal, subscription or starter pack"},
    };
    for (const Case& c : cases) {
        // Each case needs an empty bag, since the eligible offers are chosen when it is filled and
        // the case before leaves a refilled one behind. The subscription and starter pack records
        // are cleared for the same reason.
        PromotionPopupManager::ResetInstance();
        noAds = c.AdsRemoved;
        Record().SubscriptionData = {};
        if (c.Subscribed)
            Record().SubscriptionData.ActiveSubscription(design->SubscriptionData->Items.front(), Start, Start.AddDays(7), "r");
        Record().TrackingData.StarterPack = {};
        if (c.StarterPackRunning) {
            TrustAt(Start);
            Record().TrackingData.ActivateStarterPack(Start, Start.AddDays(1));
        }
        std::set<std::string> drawn;
        // The first draw fills the bag and takes one, so with 7 entries the sizes run 6, 5 and so
        // on down to 0. The next draw after that fills it again and leaves 6.
        for (size_t draw = 0; draw < c.Entries; ++draw) {
            Promotions().ShowRandomPromotionPopup();
            EXPECT_EQ(Bag().size(), c.Entries - draw - 1) << c.What;
            // Read before CloseAll, as only an open popup can be identified.
            drawn.insert(OpenedOffer());
            CloseAll();
        }
        // The set drops repeats, so a full count means that no offer came up twice before the bag
        // was empty.
        EXPECT_EQ(drawn.size(), c.Entries) << c.What << ": each offer drawn once";
        EXPECT_EQ(drawn.count("no_ads"), c.AdsRemoved ? 0u : 1u) << c.What;
        EXPECT_EQ(drawn.count("FirstlySubscription"), c.Subscribed ? 0u : 1u) << c.What;
        EXPECT_EQ(drawn.count("StarterPack"), c.StarterPackRunning ? 1u : 0u) << c.What;
        Promotions().ShowRandomPromotionPopup();
        EXPECT_EQ(Bag().size(), c.Entries - 1) << c.What << ": refilled once empty";
        CloseAll();
    }
}

TEST_F(SalesRulesTest, TheStarterPackStartsOnTrustedTimeOnlyAndAgainOnceItsTimeIsOver) {
    Record().SecuredData.JourneyLevel = 5;
    // The refusal must also leave the record untouched; otherwise the pack's time would start from
    // a clock that is not trusted.
    EXPECT_FALSE(Promotions().CheckAndShowStarterPackPopup()) << "no trusted time yet";
    EXPECT_TRUE(Record().TrackingData.StarterPack.ActiveDate.empty());

    TrustAt(Start);
    int changed = 0;
    // The listener refers to a local variable and is removed on the last line. The checks in this
    // body are non-fatal, so that line is always reached.
    const auto listener = StarterPackPopup::OnOfferChanged.Add([&changed] { ++changed; });
    EXPECT_TRUE(Promotions().CheckAndShowStarterPackPopup());
    EXPECT_TRUE(IsShown<StarterPackPopup>());
    EXPECT_EQ(Group<StarterPackPopup>().CachedData()->Screen, "offer");
    EXPECT_EQ(changed, 1) << "the home buttons look again";
    // Exact equality holds because nothing steps the driver between TrustAt and the check. The
    // pack runs for 86400 seconds.
    EXPECT_EQ(TimeUtils::ToDateTime(Record().TrackingData.StarterPack.ExpiredDate), Start.AddSeconds(int64_t{24 * 3600}));
    CloseAll();

    EXPECT_FALSE(Promotions().CheckAndShowStarterPackPopup()) << "running";
    // One second past the end is enough to start a new offer. A purchase, by contrast, rules it
    // out for good, even three days later when the time would long be over.
    TrustAt(Start.AddSeconds(int64_t{24 * 3600 + 1}));
    EXPECT_TRUE(Promotions().CheckAndShowStarterPackPopup()) << "expired unbought: offered again";
    CloseAll();
    Record().TrackingData.MarkStarterPackPurchased(Start, IAPDataManager::StarterPack.Name);
    TrustAt(Start.AddDays(3));
    EXPECT_FALSE(Promotions().CheckAndShowStarterPackPopup()) << "bought";
    StarterPackPopup::OnOfferChanged.Remove(listener);
}

TEST_F(SalesRulesTest, TheStarterPackComesFirstAndResetsTheCount) {
    Record().SecuredData.JourneyLevel = 5;
    // Takes the shop's first showing out of the way, so that the pack is measured against the
    // ordinary offers. The count then reads 0 and not 1, although a game has just ended.
    Promotions().shopFirstShowed = true;
    TrustAt(Start);
    GameEnds(false);
    EXPECT_TRUE(IsShown<StarterPackPopup>());
    EXPECT_EQ(Promotions().gamePlayedCount, 0);
}

TEST_F(SalesRulesTest, TheCouponGiftFollowsAJourneyWinOnEachPresentDayOnce) {
    const DateTime midnight = DateTime::FromParts(2026, 3, 1);
    Record().TrackingData.FirstOpenDate = midnight.Ticks();
    // "more_50_percent_values" on days 1, 3 and 7 to players who never bought.
    struct Step {
        int Day;
        bool Won;
        GameMode Mode;
        const char* Occasion;
    };
    // The steps build on one another, as each gift shown is recorded. Day 1 first fails for a loss
    // and then for another mode, and neither attempt uses up the gift. On day 2 the present day is
    // still 1, already shown; on day 5 it is 3, which was missed until then and is therefore due.
    const std::vector<Step> steps{
        {0, true, GameMode::Mode9X9LevelBase, nullptr},
        {1, false, GameMode::Mode9X9LevelBase, nullptr},
        {1, true, GameMode::Mode9x9Normal, nullptr},
        {1, true, GameMode::Mode9X9LevelBase, "more_50_percent_values_day_1"},
        {2, true, GameMode::Mode9X9LevelBase, nullptr},
        {5, true, GameMode::Mode9X9LevelBase, "more_50_percent_values_day_3"},
        {6, true, GameMode::Mode9X9LevelBase, nullptr},
        {9, true, GameMode::Mode9X9LevelBase, "more_50_percent_values_day_7"},
        {10, true, GameMode::Mode9X9LevelBase, nullptr},
    };
    for (const Step& step : steps) {
        // One hour past midnight rounds down, so the day count equals step.Day.
        SetNow(midnight.AddDays(step.Day).AddSeconds(int64_t{3600}));
        DataHelper::SetCurrentGameMode(step.Mode);
        Promotions().winInLastGame = step.Won;
        const bool shown = Promotions().CheckAndShowClaimCouponPopup();
        EXPECT_EQ(shown, step.Occasion != nullptr) << "day " << step.Day;
        if (step.Occasion != nullptr) {
            EXPECT_TRUE(IsShown<UIPopupCoupon>());
            EXPECT_EQ(Record().TrackingData.GetCouponShowedTimes(step.Occasion), 1) << step.Occasion;
        }
        CloseAll();
    }
    // The gift seen on day 5 was recorded under its configured day, 3, and not under the day it
    // appeared.
    EXPECT_EQ(Record().TrackingData.GetCouponShowedTimes("more_50_percent_values_day_5"), 0);
}

TEST_F(SalesRulesTest, AClaimedCouponIsKeptOpensTheShopAndIsNeverOfferedAgain) {
    Record().TrackingData.FirstOpenDate = DateTime::FromParts(2026, 1, 1).Ticks();
    // 33 hours after the first open, or 1.375 days, rounds to day 1, the first day of this coupon.
    SetNow(DateTime::FromParts(2026, 1, 2, 9));
    DataHelper::SetCurrentGameMode(GameMode::Mode9X9LevelBase);
    Promotions().winInLastGame = true;
    ASSERT_TRUE(Promotions().CheckAndShowClaimCouponPopup());
    UIPopupCoupon& popup = Group<UIPopupCoupon>();
    ASSERT_TRUE(popup.Coupon().has_value());
    popup.OnClaim();
    // The second call stands for a double tap and must add neither a coupon nor a claim.
    popup.OnClaim();
    ASSERT_EQ(Record().Coupons.size(), 1u) << "one claim per gift";
    EXPECT_EQ(Record().Coupons[0].CouponId, "more_50_percent_values");
    EXPECT_EQ(Record().TrackingData.GetCouponClaimedTimes("more_50_percent_values"), 1);
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_TRUE(IsShown<UIShop>()) << "a shop coupon opens the shop";
    EXPECT_EQ(Shop().ActiveCoupon()->Id, "more_50_percent_values");
    CloseAll();

    // 8.375 days round to 8, so day 7 is the present day and its gift was never shown. Only the
    // earlier claim can hold it back.
    SetNow(DateTime::FromParts(2026, 1, 9, 9));
    EXPECT_FALSE(Promotions().CheckAndShowClaimCouponPopup()) << "claimed: never again (the other configs' days are later)";
}

TEST_F(SalesRulesTest, TheEventPopupListIsReadBoundedAndABrokenOneSwitchesThemOff) {
    EventPopupManager& events = EventPopupManager::Instance();
    struct Case {
        std::string Text;
        std::vector<std::string> Expected;
    };
    // Well-formed JSON, 100 arrays deep: it is refused for its nesting, not for its syntax.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // The cases run on one manager. The valid list is repeated before the deep text so that there
    // is an entry for it to clear. Numbers are turned into text and null is skipped. The plain 7
    // also gives an empty list, but it is readable JSON and adds nothing to the log count below.
    const std::vector<Case> cases{
        {R"(["halloween_2025"])", {"halloween_2025"}},
        {"", {"halloween_2025"}},
        {R"({"a": "halloween_2025", "b": ""})", {"halloween_2025"}},
        {R"([1, null, "x"])", {"1", "x"}},
        {"[", {}},
        {R"(["halloween_2025"])", {"halloween_2025"}},
        {deep, {}},
        {"7", {}},
    };
    for (const Case& c : cases) {
        events.ApplyRemoteConfig(c.Text);
        EXPECT_EQ(events.ActiveEvents(), c.Expected) << c.Text.substr(0, 20);
    }
    EXPECT_EQ(log.Count("[EventPopupManager] ApplyRemoteConfig:"), 2u) << "the broken and the too deep text";
}

TEST_F(SalesRulesTest, TheHalloweenPopupShowsAtEvenCountsADayApartUntilBought) {
    HalloweenPopupConfig config;
    auto due = [&config](int count) { return config.IsConditionMet({count}); };
    EXPECT_FALSE(due(0)) << "no trusted time";
    TrustAt(Start);
    EXPECT_FALSE(config.IsConditionMet({})) << "no game count";
    EXPECT_FALSE(config.IsConditionMet({std::string("0")})) << "a count that is not an int";
    EXPECT_FALSE(due(1));
    EXPECT_TRUE(due(0));
    // Asking whether the popup is due changes nothing; this call is what records the time and the
    // count. From here on count 0 is spent and the day starts to run.
    config.OnPopupShown({0});
    EXPECT_EQ(Prefs().GetString("halloween_2025_PopupLastShowTime"), TimeUtils::ToTicksAsString(Start));
    EXPECT_FALSE(due(0)) << "never twice at one count";
    EXPECT_FALSE(due(2)) << "within a day";
    // One second short of a day is refused and the full 86400 seconds are accepted, so the limit
    // itself counts as a day apart.
    TrustAt(Start.AddSeconds(int64_t{24 * 3600 - 1}));
    EXPECT_FALSE(due(2));
    TrustAt(Start.AddSeconds(int64_t{24 * 3600}));
    EXPECT_TRUE(due(2));
    EXPECT_FALSE(due(3));
    Record().TrackingData.AddShopItemBoughtTimes("halloween_2025", true);
    // 4 is even, unused and more than a day after the last show, which leaves the purchase as the
    // only reason to refuse.
    EXPECT_FALSE(due(4)) << "bought";
}

TEST_F(SalesRulesTest, TheHomeScreenOpensADueEventPopupAndThenTheLoyaltyIntroduction) {
    std::vector<int> intros;
    // The hook is shared by the whole class and the lambda refers to a local list, so it has to be
    // cleared on the last line.
    EventPopupManager::ShowLoyaltyIntro = [&intros](int count) { intros.push_back(count); };
    EventPopupManager& events = EventPopupManager::Instance();
    // The unknown id comes first to show that it is passed over without ending the search.
    events.ApplyRemoteConfig(R"(["unknown", "halloween_2025"])");
    events.journeyLevelCompletedCount = 3;
    TrustAt(Start);
    events.CheckAndShowEventPopups();
    EXPECT_TRUE(IsShown<UIHalloweenPopup>());
    EXPECT_TRUE(intros.empty()) << "not over the seasonal popup";
    CloseAll();
    // The seasonal popup is no longer due, so the same call now goes on to the introduction and
    // hands it the completed count, 3, exactly once.
    events.CheckAndShowEventPopups();
    EXPECT_FALSE(IsShown<UIHalloweenPopup>()) << "shown at this count already";
    EXPECT_EQ(intros, std::vector<int>{3});
    EventPopupManager::ShowLoyaltyIntro = nullptr;
}

} // namespace
