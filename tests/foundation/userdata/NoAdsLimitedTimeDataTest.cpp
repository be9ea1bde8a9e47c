/*
 * Checks how limited ad removal is granted, extended and ended, with trusted time set by hand
 * through TrustAt(). Times are counted in seconds from the fixed Start(), so the tables need no
 * dates. A grant made while no time is trusted gets no date but waits as pending seconds; the last
 * two tests follow it until trusted time arrives, once in memory and once across a save and
 * relaunch.
 */
#include "SubscriptionTestSupport.h"

#include "foundation/userdata/NoAdsLimitedTimeData.h"

#include <optional>
#include <vector>

namespace {

class NoAdsLimitedTimeDataTest : public TrustedTimeTest {
protected:
    static DateTime Start() { return DateTime::FromParts(2024, 3, 1, 12); }
};

TEST_F(NoAdsLimitedTimeDataTest, GrantsRunOnFromTheLaterOfNowAndTheExpiry) {
    struct Grant {
        int64_t AfterSeconds; // trusted time moved on before the grant
        int64_t Seconds;
    };
    struct Case {
        const char* Name;
        std::optional<int64_t> ExpiresIn; // seconds from the start; none: never granted
        std::vector<Grant> Grants;
        std::optional<int64_t> EndsAt; // seconds from the start; none: never granted
    };
    // A running grant is extended from its expiry, 1800 + 3600 = 5400, and an expired one from
    // now, 0 + 3600. In the row that crosses its expiry the first grant ends at 600 + 60 = 660;
    // the second comes at 3600, after that end, and so runs to 3660.
    const Case cases[] = {
        {"never granted", std::nullopt, {{0, 3600}}, 3600},
        {"still running", 1800, {{0, 3600}}, 5400},
        {"expired an hour ago", -3600, {{0, 3600}}, 3600},
        {"expired, then extended twice a minute apart", -3600, {{0, 3600}, {60, 3600}}, 7200},
        {"extended twice across its expiry", 600, {{0, 60}, {3600, 60}}, 3660},
        {"nothing granted by 0 or less", 1800, {{0, 0}, {0, -7200}}, 1800},
        {"nothing granted to a player without one", std::nullopt, {{0, -60}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TrustAt(Start());
        NoAdsLimitedTimeData grant;
        if (c.ExpiresIn) grant.ExpiredDate = Text(Start().AddSeconds(*c.ExpiresIn));
        int64_t elapsed = 0;
        for (const Grant& g : c.Grants) {
            // The waits add up, so a grant's time counts from the one before it and the clock does
            // not go back.
            elapsed += g.AfterSeconds;
            TrustAt(Start().AddSeconds(elapsed));
            grant.AddLimitedTime(g.Seconds);
        }
        if (!c.EndsAt) {
            // A grant of zero or less must not leave a date behind for a player who never had one.
            EXPECT_EQ(grant.ExpiredDate, "");
            EXPECT_TRUE(grant.IsExpired());
            continue;
        }
        EXPECT_EQ(TimeUtils::ToDateTime(grant.ExpiredDate), Start().AddSeconds(*c.EndsAt));
        const bool running = *c.EndsAt >= elapsed;
        EXPECT_EQ(grant.IsActivated(), running);
        // One second past the end is enough for the grant to be over.
        TrustAt(Start().AddSeconds(*c.EndsAt + 1));
        EXPECT_TRUE(grant.IsExpired());
        EXPECT_FALSE(grant.IsActivated());
    }
}

TEST_F(NoAdsLimitedTimeDataTest, UntrustedTimeNeitherShowsNorStartsAGrant) {
    Clock(); // the device clock is two years ahead
    NoAdsLimitedTimeData grant;
    grant.ExpiredDate = Text(Start().AddSeconds(int64_t{600}));
    // 600 seconds would be left at Start(), but without trusted time the grant counts as expired.
    EXPECT_TRUE(grant.IsExpired());
    EXPECT_FALSE(grant.IsActivated());

    grant.AddLimitedTime(3600);
    // The hour is not written into the date yet; it is held as pending seconds.
    EXPECT_EQ(grant.ExpiredDate, Text(Start().AddSeconds(int64_t{600})));
    EXPECT_FALSE(grant.IsActivated());

    // The kept hour starts once time is trusted, after what was still running.
    TrustAt(Start());
    EXPECT_TRUE(grant.IsActivated());
    // 600 still running plus the kept 3600 gives 4200, without a second call to AddLimitedTime.
    EXPECT_EQ(TimeUtils::ToDateTime(grant.ExpiredDate), Start().AddSeconds(int64_t{4200}));
    EXPECT_EQ(grant.PendingSeconds, 0);
}

TEST_F(NoAdsLimitedTimeDataTest, AGrantKeptForTrustedTimeSurvivesARelaunch) {
    Clock();
    TilvaroUserData::Instance().SecuredData.NoAdsLimitedTimeData.AddLimitedTime(int64_t{3} * 86400);
    ASSERT_TRUE(TilvaroUserData::Instance().Save());

    // Trusted before the relaunch, so the three days run from this moment and not from the device
    // time at which they were granted.
    TrustAt(Start());
    const NoAdsLimitedTimeData& loaded = Relaunch().SecuredData.NoAdsLimitedTimeData;
    EXPECT_TRUE(loaded.IsActivated());
    EXPECT_EQ(TimeUtils::ToDateTime(loaded.ExpiredDate), Start().AddDays(3));
}

} // namespace
