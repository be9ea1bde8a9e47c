/*
 * Drives a SessionManager through launch, pause, resume and destruction on a manual clock, and
 * checks the counters and dates it leaves in preferences. Launch and Background both end by
 * stepping 0.6 s, because a session is counted only after a delay that is still running at 0.4 s.
 * Most totals are read through StoredPrefs, so they pass only once they have reached the disk. The
 * constructor's clock and offset fix the local day on which the Today key depends.
 */
#include "ProfileTestSupport.h"

#include "foundation/time/DateTime.h"
#include "foundation/time/DeviceClock.h"

#include <chrono>

namespace profile_tests {
namespace {

using Corvend::SessionInfo;
using Corvend::SessionManager;

// The device clock at 2026-01-01 23:30 UTC, local time two hours ahead: the
// local day is 2 January, the second day of the year.
class SessionManagerTest : public ProfileTest {
protected:
    // 23:30 UTC plus 120 minutes is 01:30 on 2 January. A day key built from UTC would end in _1,
    // so the reads of Today also prove that local time is used.
    SessionManagerTest() {
        driver.Clock.SetUtc(engine::ManualClock::DefaultStart() + std::chrono::minutes(23 * 60 + 30));
        driver.Clock.SetLocalOffset(std::chrono::minutes(120));
        SessionManager::OnSessionUpdatedEvent.Add([this](SessionInfo info) { sessions.push_back(info); });
    }

    SessionManager& Launch() {
        SessionManager& manager = driver.Runtime.Scenes().ActiveScene()->CreateObject("Sessions").AddComponent<SessionManager>();
        driver.StepSeconds(0.6);
        return manager;
    }

    // The clock moves while no frame runs, as in a suspended app, so the time away is exactly the
    // given seconds. The final steps let a delayed count happen before the caller checks.
    void Background(double seconds) {
        driver.Runtime.SendApplicationPause(true);
        driver.Clock.AdvanceSeconds(seconds);
        driver.Runtime.SendApplicationPause(false);
        driver.StepSeconds(0.6);
    }

    static constexpr const char* Today = "currentSessionOfDay_2026_2";
    std::vector<SessionInfo> sessions;
};

// The first-open date is written ahead of the count: at 0.4 s it is there while the counter is
// not.
TEST_F(SessionManagerTest, LaunchCountsOneSessionHalfASecondAfterStart) {
    driver.Runtime.Scenes().ActiveScene()->CreateObject("Sessions").AddComponent<SessionManager>();
    driver.StepSeconds(0.4);
    EXPECT_TRUE(Prefs().HasKey("firstOpenDate"));
    EXPECT_FALSE(Prefs().HasKey("currentSessionCount"));

    driver.StepSeconds(0.2);
    EXPECT_EQ(StoredPrefs().GetInt("currentSessionCount"), 1);
    EXPECT_EQ(StoredPrefs().GetInt(Today), 1);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].currentSessionOfDay, 1);
    EXPECT_EQ(sessions[0].durationSinceLastAccessed.Ticks(), 0) << "never accessed before";
}

TEST_F(SessionManagerTest, ReturningCountsASessionOnlyFromTheThresholdOn) {
    struct Case {
        double seconds;
        int sessionsAfter;
    };
    // The threshold is inclusive: 119.9 s away leaves the count at 1, and 120 s makes it 2.
    const Case cases[] = {{119, 1}, {119.9, 1}, {120, 2}, {3600, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Empty preferences bring every case back to a count of 1 after launch, and also drop the
        // last access that destroying the previous manager stored.
        Prefs().DeleteAll();
        sessions.clear();
        SessionManager& manager = Launch();

        Background(c.seconds);
        EXPECT_EQ(StoredPrefs().GetInt("currentSessionCount"), c.sessionsAfter);
        EXPECT_EQ(StoredPrefs().GetInt(Today), c.sessionsAfter);
        EXPECT_EQ(manager.getCurrentSessionInfo().currentSessionCount, c.sessionsAfter);
        EXPECT_EQ(Prefs().HasKey("lastPauseTime"), c.sessionsAfter == 1) << "deleted when a session is counted";
        if (c.sessionsAfter == 2) {
            // The one-second tolerance covers the frames stepped around the pause.
            EXPECT_NEAR(manager.getCurrentSessionInfo().durationSinceLastAccessed.TotalSeconds(), c.seconds, 1.0);
            EXPECT_GE(manager.getCurrentSessionInfo().durationSinceFirstTimeAccessed.TotalSeconds(), c.seconds);
        }
        // Without this, the managers of earlier cases would also receive the next pause and add to
        // the same counters.
        driver.Runtime.DestroyImmediate(manager.GetGameObject());
    }
}

TEST_F(SessionManagerTest, ResumeWithoutAPauseCountsNothing) {
    SessionManager& manager = Launch();
    driver.Runtime.SendApplicationPause(false);
    driver.StepSeconds(0.6);
    EXPECT_TRUE(manager.isFreshLauched);
    EXPECT_EQ(Prefs().GetInt("currentSessionCount"), 1);
}

// Stored counters are continued, not restarted: 41 becomes 42 and today's 3 becomes 4. The
// tolerance of 0.001 day is about 86 s, ample for the frames that Launch steps.
TEST_F(SessionManagerTest, SessionsAccumulateAcrossLaunchesAndDays) {
    Prefs().SetInt("currentSessionCount", 41);
    Prefs().SetInt(Today, 3);
    Prefs().SetString("firstOpenDate", SessionManager::EncodeDate(DeviceClock::LocalNow().AddDays(-10)));
    SessionManager& manager = Launch();
    EXPECT_EQ(manager.getCurrentSessionInfo().currentSessionCount, 42);
    EXPECT_EQ(manager.getCurrentSessionInfo().currentSessionOfDay, 4);
    EXPECT_NEAR(manager.getCurrentSessionInfo().durationSinceFirstTimeAccessed.TotalDays(), 10.0, 0.001);

    // A full day moves local time from 2 to 3 January, so the new session goes to the key ending
    // in _3 and yesterday's count stays at 4.
    Background(86400);
    EXPECT_EQ(StoredPrefs().GetInt("currentSessionOfDay_2026_3"), 1) << "a new local day starts its own count";
    EXPECT_EQ(StoredPrefs().GetInt(Today), 4);
}

// The day number is not padded and follows leap years: 1 March 2024 is 31 + 29 + 1 = 61, and the
// last day is 366 against 365 in 2025.
TEST_F(SessionManagerTest, DayKeysFollowTheDayOfTheYear) {
    EXPECT_EQ(SessionManager::DayKey(DateTime::FromParts(2024, 1, 1, 0, 0, 1)), "currentSessionOfDay_2024_1");
    EXPECT_EQ(SessionManager::DayKey(DateTime::FromParts(2024, 3, 1, 12)), "currentSessionOfDay_2024_61");
    EXPECT_EQ(SessionManager::DayKey(DateTime::FromParts(2024, 12, 31, 23, 59, 59)), "currentSessionOfDay_2024_366");
    EXPECT_EQ(SessionManager::DayKey(DateTime::FromParts(2025, 12, 31)), "currentSessionOfDay_2025_365");
}

TEST_F(SessionManagerTest, StoredMomentsRoundTripAndUnreadableOnesCountAsAbsent) {
    // The extra 250 ms shows that the stored text keeps fractions of a second.
    const DateTime moment = DateTime::FromParts(2026, 5, 17, 8, 30, 15).AddMilliseconds(250);
    EXPECT_EQ(SessionManager::DecodeDate(SessionManager::EncodeDate(moment)), moment);
    for (const char* bad : {"", "soon", "12x", "-5", "99999999999999999999"})
        EXPECT_FALSE(SessionManager::DecodeDate(bad).has_value()) << bad;

    // An unreadable stored date must act like a first launch, giving a zero duration.
    Prefs().SetString("lastAccessedDate", "not a date");
    SessionManager& manager = Launch();
    EXPECT_EQ(manager.getCurrentSessionInfo().durationSinceLastAccessed.Ticks(), 0);
}

TEST_F(SessionManagerTest, QuittingStoresTheLastAccess) {
    SessionManager& manager = Launch();
    EXPECT_FALSE(Prefs().HasKey("lastAccessedDate"));
    // Destroying the object is what writes the date. The clock stands still between this and the
    // check, so the two moments can be compared exactly.
    driver.Runtime.DestroyImmediate(manager.GetGameObject());
    EXPECT_EQ(SessionManager::DecodeDate(StoredPrefs().GetString("lastAccessedDate")), DeviceClock::LocalNow());
}

} // namespace
} // namespace profile_tests
