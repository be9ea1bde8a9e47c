/*
 * Tests the purchase, coupon, playtime and starter-pack records of CustomTrackingData. The
 * counters are lists searched by key: an add bumps the matching entry or appends a new one. The
 * real-money total is worked out from three of these lists, with shop items counting only when
 * marked as real money. The starter pack keeps its dates as tick text and judges its window by
 * trusted time, so a test has to call TrustTime() before a pack with an expiry can read as open.
 */
#include "RecordOpsTestSupport.h"

#include <gmock/gmock.h>

#include <limits>
#include <optional>

namespace {

using ::testing::ElementsAre;
using ::testing::FieldsAre;

class TrackingCounters : public RecordOpsTest {};

// Fills the three lists directly instead of through the Add methods, which lets a row hold states
// such as an entry at zero or a count of Max.
TEST_F(TrackingCounters, RealMoneyPurchasesCountByTheirLists) {
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    // HasBought and Total are separate because they can disagree: a marked shop entry at zero
    // times gives true with a total of 0. The shop list is asked for the mark alone, while the
    // other two lists need a count above zero.
    struct Case {
        const char* Name;
        std::vector<ShopItemBoughtTimes> Shop;
        std::vector<SubscriptionBoughtTimes> Subscriptions;
        std::vector<KeyValueInt> Others;
        bool HasBought;
        int32_t Total;
    };
    // In "everything" the total is 1 + 2 for no_ads and bundle, 2 + 1 for the subscriptions and 3
    // for event_pack, 9 in all; the 4 hammers carry no real-money mark and stay out. The last row
    // would sum to twice Max, which an int32_t cannot hold, so the total stays at Max.
    const Case cases[] = {
        {"nothing", {}, {}, {}, false, 0},
        {"shop items bought with coins or ads", {{"hammer", 5, false}}, {}, {}, false, 0},
        {"a real-money shop entry counts even at zero times", {{"no_ads", 0, true}}, {}, {}, true, 0},
        {"a subscription entry at zero", {}, {{"vip", 0}}, {}, false, 0},
        {"subscriptions", {}, {{"vip", 2}}, {}, true, 2},
        {"another product at zero", {}, {}, {{"event_pack", 0}}, false, 0},
        {"other products", {}, {}, {{"event_pack", 3}}, true, 3},
        {"everything", {{"no_ads", 1, true}, {"hammer", 4, false}, {"bundle", 2, true}}, {{"vip", 2}, {"gold", 1}},
         {{"event_pack", 3}}, true, 9},
        {"a total beyond 32 bits stops at the bound", {{"a", Max, true}}, {{"vip", Max}}, {}, true, Max},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CustomTrackingData tracking;
        tracking.ShopItemBoughtTimesData = c.Shop;
        tracking.SubscriptionBoughtTimesData = c.Subscriptions;
        tracking.OthersIapBoughtTimesData = c.Others;
        EXPECT_EQ(tracking.HasBoughtIap(), c.HasBought);
        EXPECT_EQ(tracking.GetTotalIapBoughtTimes(), c.Total);
    }
}

TEST_F(TrackingCounters, AShopItemKeepsTheMarkItWasFirstCountedWith) {
    CustomTrackingData tracking;
    tracking.AddShopItemBoughtTimes("hammer", false);
    // The entry already exists with false, so this call raises its count to 2 and its true is
    // dropped. The item therefore stays out of HasBoughtIap() and the total.
    tracking.AddShopItemBoughtTimes("hammer", true);
    EXPECT_EQ(tracking.GetShopItemBoughtTimes("hammer"), 2);
    EXPECT_FALSE(tracking.HasBoughtIap());
    EXPECT_EQ(tracking.GetTotalIapBoughtTimes(), 0);

    tracking.AddSubscriptionBoughtTimes("vip");
    tracking.AddSubscriptionBoughtTimes("vip");
    tracking.AddOthersIapBoughtTimes("event_pack", 2);
    tracking.AddOthersIapBoughtTimes("event_pack", 1);
    EXPECT_THAT(tracking.ShopItemBoughtTimesData, ElementsAre(FieldsAre("hammer", 2, false)));
    EXPECT_THAT(tracking.SubscriptionBoughtTimesData, ElementsAre(FieldsAre("vip", 2)));
    EXPECT_EQ(tracking.GetOthersIapBoughtTimes("event_pack"), 3);
    // 2 for vip and 2 + 1 for event_pack; the two hammers are not counted.
    EXPECT_EQ(tracking.GetTotalIapBoughtTimes(), 5);
}

// One entry per key, keys compared as exact text (or equal modes), missing keys read 0.
TEST_F(TrackingCounters, KeyedCountersBumpOneEntryPerExactKey) {
    CustomTrackingData tracking;
    tracking.IncreaseCouponShowedTimes("discount_day_1", "discount");
    // The occasion alone is the key, so this raises the first entry to 2 and "renamed" is not
    // stored.
    tracking.IncreaseCouponShowedTimes("discount_day_1", "renamed");
    tracking.IncreaseCouponShowedTimes("discount_day_3", "discount");
    tracking.IncreaseCouponClaimedTimes("discount", 1);
    tracking.IncreaseCouponClaimedTimes("discount", 2);
    // The capital letter makes this a separate entry, so "discount" stays at 1 + 2 = 3.
    tracking.IncreaseCouponClaimedTimes("Discount", 1);
    tracking.IncreasePlaytimes(GameMode::Mode9x9Normal, 1);
    tracking.IncreasePlaytimes(GameMode::Mode9X9LevelBase, 2);
    // Joins the first entry of this mode although another mode was added in between: 1 + 3 = 4,
    // and the list ends with two entries.
    tracking.IncreasePlaytimes(GameMode::Mode9x9Normal, 3);
    tracking.AddShopItemBoughtTimes("Hammer", true);

    struct Case {
        const char* Name;
        int32_t Actual;
        int32_t Expected;
    };
    const Case cases[] = {
        {"occasion shown twice", tracking.GetCouponShowedTimes("discount_day_1"), 2},
        {"same coupon, another occasion", tracking.GetCouponShowedTimes("discount_day_3"), 1},
        {"occasion never shown", tracking.GetCouponShowedTimes("discount_day_2"), 0},
        {"claims add their count", tracking.GetCouponClaimedTimes("discount"), 3},
        {"claims under other case", tracking.GetCouponClaimedTimes("Discount"), 1},
        {"never claimed", tracking.GetCouponClaimedTimes("gift"), 0},
        {"classic games", tracking.GetPlaytimes(GameMode::Mode9x9Normal), 4},
        {"journey games", tracking.GetPlaytimes(GameMode::Mode9X9LevelBase), 2},
        {"no daily puzzle yet", tracking.GetPlaytimes(GameMode::DailyPuzzle), 0},
        {"shop item under other case", tracking.GetShopItemBoughtTimes("hammer"), 0},
        {"other product never bought", tracking.GetOthersIapBoughtTimes("event_pack"), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Actual, c.Expected) << c.Name;
    // The first coupon id stays with its occasion.
    EXPECT_THAT(tracking.CouponsShowed, ElementsAre(FieldsAre("discount_day_1", "discount", 2),
                                                    FieldsAre("discount_day_3", "discount", 1)));
    EXPECT_EQ(tracking.PlaytimesData.size(), 2u);
}

TEST_F(TrackingCounters, StarterPackWindowRunsOnlyOnTrustedTime) {
    struct Case {
        const char* Name;
        bool Active;
        std::optional<int64_t> ExpiresIn; // seconds from now; none: no expiry
        const char* ExpiredDate;          // a literal text instead
        bool Expired;
        bool Activated;
    };
    // Builds a pack from one row and leaves a date at its default where the row gives none. The
    // literal text is applied after ExpiresIn, so it would win if a row set both.
    const auto check = [](const Case& c) {
        SCOPED_TRACE(c.Name);
        StarterPackData pack;
        if (c.Active) pack.ActiveDate = FromNow(-60);
        if (c.ExpiresIn) pack.ExpiredDate = FromNow(*c.ExpiresIn);
        if (c.ExpiredDate) pack.ExpiredDate = c.ExpiredDate;
        EXPECT_EQ(pack.IsExpired(), c.Expired);
        EXPECT_EQ(pack.IsActivated(), c.Activated);
    };
    // Without trusted time an offer window cannot be shown to be open: a device
    // clock set back must not keep it alive.
    const Case untrusted[] = {
        {"window still open by the device clock", true, 3600, nullptr, true, false},
        {"no expiry", true, std::nullopt, nullptr, false, true},
        {"never activated", false, std::nullopt, nullptr, false, false},
    };
    // Has to run before TrustTime(). The same open window that reads as expired here reads as
    // active in the trusted rows.
    for (const Case& c : untrusted) check(c);

    TrustTime();
    // An ExpiresIn of -1 puts the expiry one second in the past. A text that cannot be read as
    // ticks closes the window instead of leaving it open for ever, and it is the row behind the
    // log line checked below.
    const Case trusted[] = {
        {"window open", true, 3600, nullptr, false, true},
        {"window over", true, -1, nullptr, true, false},
        {"no expiry is active for ever", true, std::nullopt, nullptr, false, true},
        {"expiry without activation", false, 3600, nullptr, false, false},
        {"expiry that is no tick count", true, std::nullopt, "tomorrow", true, false},
    };
    engine::LogCapture log;
    for (const Case& c : trusted) check(c);
    EXPECT_TRUE(log.Contains("Invalid date time format"));
}

TEST_F(TrackingCounters, StarterPackDatesAndPurchaseAreStored) {
    // Without trusted time a pack with an expiry reads as expired, and the IsActivated() check
    // below would fail.
    TrustTime();
    CustomTrackingData tracking;
    const DateTime now = DateTimeManager::Now();
    // This window ended nine days ago. The second call has to replace both dates, or the pack
    // would still read as expired.
    tracking.ActivateStarterPack(now.AddDays(-10), now.AddDays(-9));
    tracking.ActivateStarterPack(now, now.AddSeconds(int64_t{48} * 3600));
    EXPECT_EQ(tracking.StarterPack.ActiveDate, TimeUtils::ToTicksAsString(now));
    // 48 * 3600 seconds is exactly two days, so the stored text has to convert back to
    // now.AddDays(2) without loss.
    EXPECT_EQ(TimeUtils::ToDateTime(tracking.StarterPack.ExpiredDate), now.AddDays(2));
    EXPECT_TRUE(tracking.StarterPack.IsActivated());
    EXPECT_FALSE(tracking.StarterPack.IsPurchased());

    // One call stores the purchase date and also adds a shop entry marked as real money, which is
    // what turns HasBoughtIap() true.
    tracking.MarkStarterPackPurchased(now, "StarterPack");
    EXPECT_TRUE(tracking.StarterPack.IsPurchased());
    EXPECT_EQ(TimeUtils::ToDateTime(tracking.StarterPack.PurchaseDate), now);
    EXPECT_THAT(tracking.ShopItemBoughtTimesData, ElementsAre(FieldsAre("StarterPack", 1, true)));
    EXPECT_TRUE(tracking.HasBoughtIap());
}

} // namespace
