/*
 * Exercises how held subscription days become rewards and what happens when a subscription is
 * renewed, reported by the store or switched off. The tests place an entry in the holder or pass
 * it a report, then read the outcome from the entry, from the grants collected in Granted and from
 * the record's multiplier list. Payment counts whole intervals from the last reward date to the
 * earlier of now and expiry, and the renewal and switch-off tests rely on that same count. Time
 * has to be set before a call that should pay, and Granted and the held entries last from one loop
 * case to the next until cleared.
 */
#include "SubscriptionTestSupport.h"

#include "foundation/userdata/SubscriptionHolder.h"

#include <chrono>
#include <optional>

namespace {

using Design::Item;
using Design::ItemId;

// One designed subscription, "VIP", sold weekly and monthly, paying a score
// multiplier of 2 and one undo booster every 7 days.
class SubscriptionHolderTest : public TrustedTimeTest {
protected:
    static constexpr int Interval = 7;

    SubscriptionHolderTest() { Catalogue(Interval); }

    // Replaces the whole catalogue, so a test that damaged the design data can call it again for a
    // fresh one. A reference obtained from Vip() before the call is dangling afterwards.
    void Catalogue(int intervalDays) {
        auto catalogue = std::make_unique<Design::SubscriptionData>();
        Design::Subscription vip;
        vip.Id = "VIP";
        vip.RewardIntervalDays = intervalDays;
        vip.WeeklyProductId = {"vip.weekly.ios", "vip.weekly"};
        vip.MonthlyProductId = {"vip.monthly.ios", "vip.monthly"};
        vip.ProductType = 2;
        vip.ItemsReward = {{ItemId::ScoreMultiplier, 2}, {ItemId::BoosterUndo, 1}};
        catalogue->Items.push_back(vip);
        Design().SubscriptionData = std::move(catalogue);
    }
    const Design::Subscription& Vip() { return Design().SubscriptionData->Items[0]; }

    TilvaroUserData& Record() { return TilvaroUserData::Instance(); }
    SubscriptionHolder& Holder() { return Record().SubscriptionData; }

    // A held entry of VIP as the record would keep it.
    SubscriptionUserData& Held(DateTime active, DateTime expired, DateTime lastReward, std::string receipt = "r1") {
        // Dates are kept as text, so expectations compare against Text(...) too. The entry starts
        // switched on with no days carried. The returned reference points into the vector and
        // holds only until the list grows, is cleared or is assigned.
        Holder().ActiveSubscriptions.push_back(
            {"VIP", Text(active), Text(expired), Text(lastReward), std::move(receipt), true, 0});
        return Holder().ActiveSubscriptions.back();
    }

    // Every payment grants exactly one undo booster.
    int Payments() const {
        // Granted keeps growing until it is cleared, so this is a running total. Loops that expect
        // a count per case clear it first.
        int count = 0;
        for (const Item& item : Granted) count += item.Id == ItemId::BoosterUndo ? 1 : 0;
        return count;
    }
    // An empty result means that VIP has no entry at all, which the tests need to tell apart from
    // an entry with some value.
    std::optional<float> VipMultiplier() {
        for (const auto& entry : Record().ScoreMultiplier.SubscriptionMultiplierData)
            if (entry.SubscriptionId == "VIP") return entry.Multiplier;
        return std::nullopt;
    }

    // The defaults describe a subscription that is currently held: subscribed, not expired, a day
    // remaining. Tests for one that is no longer held override the last three arguments.
    static sdk::StoreSdk::SubscriptionInfo Report(std::string productId, DateTime purchase, DateTime expire,
                                                  bool subscribed = true, bool expired = false,
                                                  std::chrono::seconds remaining = std::chrono::hours(24)) {
        sdk::StoreSdk::SubscriptionInfo report;
        report.ProductId = std::move(productId);
        report.PurchaseDate = purchase.ToTimePoint();
        report.ExpireDate = expire.ToTimePoint();
        report.IsSubscribed = subscribed;
        report.IsExpired = expired;
        report.RemainingTime = remaining;
        return report;
    }
};

TEST_F(SubscriptionHolderTest, PaysEveryFullIntervalUpToTheEarlierOfNowAndExpiry) {
    struct Case {
        const char* Name;
        std::string LastReward; // empty: none kept
        DateTime Active;
        std::string Expired;
        int Payments;
        // Whole days left over after the last paid interval. It is written only when something is
        // paid: the case a day short of an interval has six full days behind it and still expects
        // the initial 0.
        int Remain;
        std::optional<DateTime> PaidUntil; // none: unchanged
    };
    const DateTime now = Day(30);
    // Worked through for the first case: day 10 to day 30 is 20 days, which is 2 intervals of 7
    // with 6 days over, and the paid-up date moves by 14 days to day 24, not to now. In the fourth
    // case just under 14 days have passed, so 13 count: one payment, 6 over, and the time of day
    // is kept in the new date.
    const Case cases[] = {
        {"two intervals, six days carried", Text(Day(10)), Day(10), Text(Day(40)), 2, 6, Day(24)},
        {"exactly one interval", Text(Day(23)), Day(23), Text(Day(40)), 1, 0, Day(30)},
        {"a day short of an interval", Text(Day(24)), Day(24), Text(Day(40)), 0, 0, std::nullopt},
        {"part of a day does not count", Text(Day(16, 1)), Day(16), Text(Day(40)), 1, 6, Day(23, 1)},
        {"ended ten days ago: paid only up to expiry", Text(Day(0)), Day(0), Text(Day(20)), 2, 6, Day(14)},
        {"expired before the last payment", Text(Day(15)), Day(0), Text(Day(12)), 0, 0, std::nullopt},
        {"no reward date: owed from the period start", "", Day(16), Text(Day(40)), 2, 0, Day(30)},
        // Would read as year 1 and pay for two thousand years.
        {"unreadable reward date: owed from the period start", "garbage", Day(23), Text(Day(40)), 1, 0, Day(30)},
        {"no expiry kept", Text(Day(0)), Day(0), "", 0, 0, std::nullopt},
    };
    TrustAt(now);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Granted.clear();
        // Assigning the list drops the previous case's entry, so the reference has to be taken
        // after this line.
        Holder().ActiveSubscriptions = {{"VIP", Text(c.Active), c.Expired, c.LastReward, "r1", true, 0}};
        SubscriptionUserData& entry = Holder().ActiveSubscriptions[0];

        EXPECT_EQ(Holder().ProcessReward(entry), c.Payments > 0);
        EXPECT_EQ(Payments(), c.Payments);
        EXPECT_EQ(entry.UnRewardRemainDays, c.Remain);
        // Without a payment the stored text must stay exactly as it was, even when it is empty.
        EXPECT_EQ(entry.LastTimeReward, c.PaidUntil ? Text(*c.PaidUntil) : c.LastReward);
        // A second look on the same day pays nothing more.
        EXPECT_FALSE(Holder().ProcessReward(entry));
        EXPECT_EQ(Payments(), c.Payments);
    }
}

TEST_F(SubscriptionHolderTest, PaymentsFollowTrustedTimeOverSeveralIntervals) {
    TrustAt(Day(0));
    SubscriptionUserData& entry = Held(Day(0), Day(31), Day(0));
    struct Step {
        DateTime Now;
        int TotalPayments;
    };
    // The same entry runs through all steps, so the totals build up. Day 21 pays two intervals at
    // once, since the last payment only reached day 7. Day 31 pays the one ending at day 28, and
    // by day 60 the count still stops at expiry, so nothing is added.
    const Step steps[] = {{Day(6, 23), 0}, {Day(7), 1}, {Day(13), 1}, {Day(21, 5), 3}, {Day(31), 4}, {Day(60), 4}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Now.ToString());
        TrustAt(step.Now);
        Holder().ProcessReward(entry);
        EXPECT_EQ(Payments(), step.TotalPayments);
    }
    // The days after the last full interval before expiry stay unpaid, and
    // the last payment was at day 28.
    EXPECT_EQ(entry.LastTimeReward, Text(Day(28)));
    EXPECT_EQ(entry.UnRewardRemainDays, 3);
}

TEST_F(SubscriptionHolderTest, APaymentSetsTheMultiplierAndGrantsTheRestWithoutBonus) {
    // A copy, so the catalogue's own VIP keeps its multiplier of 2 for the second half of the
    // test.
    Design::Subscription mixed = Vip();
    mixed.ItemsReward = {{ItemId::NoAds24h, 1}, {ItemId::ScoreMultiplier, 3}, {ItemId::Coin, 50}};
    SubscriptionHolder::AddSubscriptionRewards(Record().ScoreMultiplier, mixed);
    // The multiplier goes to the score record instead of the grant hook, so only the other two
    // items appear here, in their designed order.
    EXPECT_EQ(Granted, (std::vector<Item>{{ItemId::NoAds24h, 1}, {ItemId::Coin, 50}}));
    EXPECT_EQ(Bonuses, (std::vector<float>{0, 0}));
    EXPECT_EQ(VipMultiplier(), 3.0f);
    EXPECT_EQ(Record().ScoreMultiplier.Multiplier(), 3.0f);
    EXPECT_EQ(Record().ScoreMultiplier.LifeTimeMultiplier, 1.0f);

    // Without the shop's grant installed, rewards still reach the record.
    SubscriptionRewardHooks::Reset();
    SubscriptionHolder::AddSubscriptionRewards(Record().ScoreMultiplier, Vip());
    EXPECT_EQ(Record().SecuredData.GetBoosterAmount(SkillButtonID::UNDO), 1);
    EXPECT_EQ(VipMultiplier(), 2.0f);
    // Both calls used the id VIP, so the 2 replaced the earlier 3 instead of adding a second
    // entry.
    ASSERT_EQ(Record().ScoreMultiplier.SubscriptionMultiplierData.size(), 1u);
}

TEST_F(SubscriptionHolderTest, NothingIsPaidWithoutUsableDesignData) {
    struct Case {
        const char* Name;
        void (*Break)(Design::DesignData&);
    };
    const Case cases[] = {
        {"no subscription catalogue", [](Design::DesignData& d) { d.SubscriptionData.reset(); }},
        {"no designed subscription of that id", [](Design::DesignData& d) { d.SubscriptionData->Items[0].Id = "Other"; }},
        {"an interval of 0", [](Design::DesignData& d) { d.SubscriptionData->Items[0].RewardIntervalDays = 0; }},
        {"a negative interval", [](Design::DesignData& d) { d.SubscriptionData->Items[0].RewardIntervalDays = -7; }},
    };
    TrustAt(Day(30));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Rebuilt before each break, because the previous case may have removed the catalogue, and
        // the later lambdas reach into its first item.
        Catalogue(Interval);
        c.Break(Design());
        Holder().ActiveSubscriptions.clear();
        // Thirty unpaid days would give four payments at the usual interval, so a result of zero
        // can only come from the broken design data.
        SubscriptionUserData& entry = Held(Day(0), Day(40), Day(0));
        // Must be a copy: entry refers to the live element, and comparing that with itself would
        // prove nothing.
        const SubscriptionUserData before = entry;
        EXPECT_FALSE(Holder().ProcessReward(entry));
        EXPECT_EQ(entry.LastTimeReward, before.LastTimeReward);
        EXPECT_EQ(Payments(), 0);
    }
}

// The old period ran from day 0 to day 10; the new receipt arrives on day 14
// and the next check is on day 16. Every held day counts exactly once.
TEST_F(SubscriptionHolderTest, RenewalWithANewReceiptCarriesUnpaidHeldDaysOnce) {
    struct Case {
        const char* Name;
        // Becomes the old entry's last reward date, so the days from here to day 10 are the ones
        // still unpaid at renewal.
        DateTime OldPaidUntil;
        DateTime NewActive;
        int PaidAtRenewal;
        DateTime CarriedFrom; // LastTimeReward after the renewal
        int PaidByDay16;      // in all
    };
    // The new reward date is the new start minus the carried days. With the lapse, day 12 minus 3
    // gives day 9, so the two days not held are left out and day 16 completes exactly one
    // interval. Renewed a day early, the old period counts only up to day 9: one payment reaches
    // day 7, 2 days are carried, and 9 minus 2 is day 7 again.
    const Case cases[] = {
        // Days 7-10 are less than an interval: nothing is paid, and they go on
        // counting from the new start minus 3 days.
        {"3 unpaid days, renewed at expiry", Day(7), Day(10), 0, Day(7), 1},
        {"3 unpaid days, renewed after a 2-day lapse", Day(7), Day(12), 0, Day(9), 1},
        {"an owed interval is paid first, 3 days carried", Day(0), Day(10), 1, Day(7), 2},
        {"renewed a day early: the shared day counts once", Day(0), Day(9), 1, Day(7), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Granted.clear();
        Holder().ActiveSubscriptions.clear();
        TrustAt(Day(14));
        Held(Day(0), Day(10), c.OldPaidUntil);

        // The new period ends on day 16 at the earliest, so expiry does not cut short the check
        // made on that day.
        SubscriptionUserData& entry = Holder().ActiveSubscription(Vip(), c.NewActive, c.NewActive.AddDays(7), "r2");
        EXPECT_EQ(Payments(), c.PaidAtRenewal);
        EXPECT_EQ(entry.LastTimeReward, Text(c.CarriedFrom));
        EXPECT_EQ(entry.ActiveDate, Text(c.NewActive));
        EXPECT_EQ(entry.ExpiredDate, Text(c.NewActive.AddDays(7)));
        EXPECT_EQ(entry.Receipt, "r2");
        // The carried days are already contained in the shifted reward date. Keeping them here as
        // well would record them twice.
        EXPECT_EQ(entry.UnRewardRemainDays, 0);
        EXPECT_TRUE(entry.IsActivated);
        ASSERT_EQ(Holder().ActiveSubscriptions.size(), 1u);

        TrustAt(Day(16));
        Holder().ProcessReward(entry);
        EXPECT_EQ(Payments(), c.PaidByDay16);
    }
}

TEST_F(SubscriptionHolderTest, ActivationCreatesOneEntryAndKeepsTheDatesOfTheSameReceipt) {
    TrustAt(Day(3));
    SubscriptionUserData& created = Holder().ActiveSubscription(Vip(), Day(0), Day(7), "r1");
    EXPECT_EQ(created.SubscriptionId, "VIP");
    EXPECT_EQ(created.ActiveDate, Text(Day(0)));
    EXPECT_EQ(created.ExpiredDate, Text(Day(7)));
    // Counting starts at the purchase date, not at day 3 when the activation is processed, so the
    // days in between are not lost.
    EXPECT_EQ(created.LastTimeReward, Text(Day(0)));
    EXPECT_TRUE(created.IsActivated);
    EXPECT_EQ(Payments(), 0); // the purchase grants its first payment itself

    created.IsActivated = false;
    // The receipt is unchanged, so the different dates are ignored and only the switched-off flag
    // is restored.
    SubscriptionUserData& again = Holder().ActiveSubscription(Vip(), Day(2), Day(30), "r1");
    EXPECT_EQ(again.ActiveDate, Text(Day(0)));
    EXPECT_EQ(again.ExpiredDate, Text(Day(7)));
    EXPECT_TRUE(again.IsActivated);
    EXPECT_EQ(Holder().ActiveSubscriptions.size(), 1u);
    EXPECT_TRUE(Holder().IsSubscriptionActivated("VIP"));
    EXPECT_FALSE(Holder().IsSubscriptionActivated("Other"));
}

TEST_F(SubscriptionHolderTest, StoreReportsThatHoldTheSubscriptionActivateAndPay) {
    TrustAt(Day(8));
    struct Case {
        const char* Name;
        sdk::StoreSdk::SubscriptionInfo Report;
        // Tells whether something was paid, not whether the subscription is held: the monthly
        // product bought today gets an active entry and still returns false.
        bool Result;
        int Payments;
        size_t Entries;
    };
    const Case cases[] = {
        {"weekly product bought 8 days ago", Report("vip.weekly", Day(0), Day(14)), true, 1, 1},
        {"monthly product bought today", Report("vip.monthly", Day(8), Day(38)), false, 0, 1},
        {"a product no subscription sells", Report("coins.small", Day(0), Day(14)), false, 0, 0},
        {"no product id", Report("", Day(0), Day(14)), false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Granted.clear();
        Holder().ActiveSubscriptions.clear();
        EXPECT_EQ(Holder().UpdateSubscription(c.Report, "receipt"), c.Result);
        EXPECT_EQ(Payments(), c.Payments);
        ASSERT_EQ(Holder().ActiveSubscriptions.size(), c.Entries);
        // Reports that match no designed product leave the list empty, so there is no first
        // element to inspect.
        if (c.Entries == 0) continue;
        const SubscriptionUserData& entry = Holder().ActiveSubscriptions[0];
        EXPECT_TRUE(entry.IsActivated);
        EXPECT_EQ(entry.Receipt, "receipt");
        EXPECT_EQ(entry.ActiveDate, Text(DateTime::FromTimePoint(c.Report.PurchaseDate)));
        EXPECT_EQ(entry.ExpiredDate, Text(DateTime::FromTimePoint(c.Report.ExpireDate)));
    }
}

TEST_F(SubscriptionHolderTest, StoreReportsThatDoNotHoldItSwitchItOffAfterPayingWhatIsDue) {
    using std::chrono::seconds;
    struct Case {
        const char* Name;
        sdk::StoreSdk::SubscriptionInfo Report;
        DateTime KeptExpiry;
        // Counted from day 0 in steps of 7 days: an end at day 20 gives 2 payments, while the
        // period running to day 40 is counted to day 30 and gives 4.
        int Payments;
    };
    // Checked at day 30.
    const Case cases[] = {
        {"ended 10 days ago, not subscribed: paid up to the end only",
         Report("vip.weekly", Day(0), Day(20), false, false, seconds(0)), Day(20), 2},
        {"ended 10 days ago, expired", Report("vip.weekly", Day(0), Day(20), true, true, seconds(0)), Day(20), 2},
        {"ended 10 days ago, no time left", Report("vip.monthly", Day(0), Day(20), true, false, seconds(0)), Day(20), 2},
        {"taken back mid-period: paid up to now", Report("vip.weekly", Day(0), Day(40), false, false, seconds(0)),
         Day(40), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TrustAt(Day(30));
        Granted.clear();
        Holder().ActiveSubscriptions.clear();
        // Uses a recognisable receipt so that the log can be searched for it below.
        Held(Day(0), c.KeptExpiry, Day(0), "purchase-token-1");
        Record().ScoreMultiplier.ActiveSubscriptionMultiplier("VIP", 2);

        // Created before the update so that the messages written during the switch-off are
        // captured.
        engine::LogCapture log;
        EXPECT_FALSE(Holder().UpdateSubscription(c.Report, "purchase-token-1"));
        EXPECT_EQ(Payments(), c.Payments);
        EXPECT_EQ(VipMultiplier(), std::nullopt); // set again by the payments, then removed
        ASSERT_EQ(Holder().ActiveSubscriptions.size(), 1u);
        EXPECT_FALSE(Holder().ActiveSubscriptions[0].IsActivated);
        EXPECT_FALSE(Holder().IsSubscriptionActivated("VIP"));
        EXPECT_TRUE(log.Contains("[TilvaroUserData] DeactiveSubscription: VIP"));
        EXPECT_TRUE(log.Contains("[TilvaroUserData] SubscriptionId: VIP"));
        EXPECT_FALSE(log.Contains("purchase-token")); // the receipt is the player's purchase token

        // Later checks find it settled: nothing is paid for days it was not held.
        TrustAt(Day(44));
        // The case taken back mid-period is the telling one: it was paid up to day 28 and its kept
        // expiry is day 40, so another interval would fall due here if the entry still counted as
        // held.
        EXPECT_FALSE(Holder().UpdateSubscription(c.Report, "purchase-token-1"));
        EXPECT_EQ(Payments(), c.Payments);
    }
}

TEST_F(SubscriptionHolderTest, DeactivationWithoutAnEntryChangesNothing) {
    TrustAt(Day(30));
    Record().ScoreMultiplier.ActiveSubscriptionMultiplier("VIP", 2);
    // With no entry to settle, the call must leave the multiplier alone too, even though one is
    // set for the same id.
    Holder().DeactiveSubscription(Vip());
    EXPECT_TRUE(Holder().ActiveSubscriptions.empty());
    EXPECT_EQ(VipMultiplier(), 2.0f);
    EXPECT_EQ(Payments(), 0);
}

TEST_F(SubscriptionHolderTest, UntrustedTimeChangesNothing) {
    Clock(); // running on the device clock, two years ahead of the dates below
    ASSERT_FALSE(DateTimeManager::IsUpToDate());
    SubscriptionUserData& entry = Held(Day(0), Day(40), Day(0));
    Record().ScoreMultiplier.ActiveSubscriptionMultiplier("VIP", 2);

    // Measured by the device clock, the whole period to day 40 would be over and five intervals
    // would be paid at once.
    EXPECT_FALSE(Holder().ProcessReward(entry));
    // Switching off has to wait as well: the entry stays active and keeps its multiplier until the
    // days owed can be counted.
    Holder().DeactiveSubscription(Vip());
    EXPECT_TRUE(entry.IsActivated);
    EXPECT_EQ(VipMultiplier(), 2.0f);
    // Held per the store: the period is kept, but nothing is paid yet.
    EXPECT_FALSE(Holder().UpdateSubscription(Report("vip.weekly", Day(0), Day(40)), "r1"));
    EXPECT_EQ(Payments(), 0);
    EXPECT_EQ(entry.LastTimeReward, Text(Day(0)));

    // Once time is trusted, what was held is paid in full.
    TrustAt(Day(15));
    // The reward date stayed at day 0 through the untrusted calls, so 15 days are now owed: two
    // intervals, with one day over.
    EXPECT_TRUE(Holder().UpdateSubscription(Report("vip.weekly", Day(0), Day(40)), "r1"));
    EXPECT_EQ(Payments(), 2);
}

TEST_F(SubscriptionHolderTest, RenewalBeforeTimeIsTrustedLosesNoHeldDay) {
    Clock();
    SubscriptionUserData& entry = Held(Day(0), Day(10), Day(0));
    // With no trusted time the old period cannot be settled, so the entry takes the new receipt
    // but keeps its reward date. The periods meet at day 10, which makes day 0 to day 14 one
    // unbroken stretch of two intervals. Restarting the count at day 10 would leave only 4 days
    // and pay nothing.
    Holder().ActiveSubscription(Vip(), Day(10), Day(17), "r2");
    EXPECT_EQ(Payments(), 0);
    EXPECT_EQ(entry.LastTimeReward, Text(Day(0)));

    TrustAt(Day(14));
    EXPECT_TRUE(Holder().ProcessReward(entry));
    EXPECT_EQ(Payments(), 2);
}

} // namespace
