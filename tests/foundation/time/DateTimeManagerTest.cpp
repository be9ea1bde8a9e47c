/*
 * Tests the static time facade and the subscription re-check that DateTimeManager runs through the
 * store hooks. A check needs both trusted time, taken from a clock fed by the local server, and a
 * store that reports ready. The first check runs as soon as both hold; later ones are started by
 * gaining focus once 23 hours have passed. The fixture's storeReady and checks are the two ends of
 * the hooks, so a test opens the gate with one and counts calls with the other.
 */
#include "TrustedClockTestSupport.h"

#include "engine/core/Log.h"
#include "foundation/time/DateTimeManager.h"
#include "foundation/time/StoreSubscriptionHooks.h"

namespace {

// The store seam as the shop would install it: a readiness switch and a count of re-checks.
class FoundationTimeDateTimeManager : public TrustedClockTest {
protected:
    // Both hooks capture this fixture, so the destructor has to reset them before its fields are
    // gone.
    FoundationTimeDateTimeManager() {
        StoreSubscriptionHooks::Install([this] { return storeReady; }, [this] { ++checks; });
    }
    ~FoundationTimeDateTimeManager() override { StoreSubscriptionHooks::Reset(); }

    DateTimeManager& CreateManager() {
        return driver.Runtime.Scenes().PersistentScene().CreateObject("DateTimeManager").AddComponent<DateTimeManager>();
    }

    // Engine ticks are microseconds: one hour is 3,600,000,000 and Hours(1.0 / 60) is one minute.
    static constexpr engine::Ticks Hours(double hours) { return static_cast<engine::Ticks>(hours * 3600e6); }

    bool storeReady = false;
    int checks = 0;
};

TEST_F(FoundationTimeDateTimeManager, WithoutAClockTheFacadeReadsTheDeviceClock) {
    EXPECT_EQ(UnbiasedTimeByHttp::Instance(), nullptr);
    EXPECT_EQ(DateTimeManager::Now(), DateTime::FromTimePoint(driver.Clock.UtcNow()));
    EXPECT_FALSE(DateTimeManager::IsUpToDate());
    EXPECT_FALSE(DateTimeManager::ReadyToUse());
}

TEST_F(FoundationTimeDateTimeManager, ReadyToUseAsksOnceMoreWhenTimeIsUnknown) {
    // The failed startup request leaves a clock that exists but has no trusted time.
    ServeDate("", 503);
    CreateClock(LocalSettings());
    ASSERT_FALSE(DateTimeManager::IsUpToDate());
    const size_t requests = server.RequestCount();

    ServeDate("Mon, 01 Jan 2024 00:00:00 GMT");
    // The request is answered within the call: no frame is stepped, yet the result is already true
    // and Now is exactly the served date.
    EXPECT_TRUE(DateTimeManager::ReadyToUse());
    EXPECT_EQ(server.RequestCount(), requests + 1);
    EXPECT_EQ(DateTimeManager::Now(), DateTime::FromParts(2024, 1, 1));
    // Known time: no further request.
    EXPECT_TRUE(DateTimeManager::ReadyToUse());
    EXPECT_EQ(server.RequestCount(), requests + 1);
}

TEST_F(FoundationTimeDateTimeManager, RechecksOnceTimeAndStoreAreReadyThenEvery23HoursOnFocus) {
    CreateClock(LocalSettings());
    DateTimeManager& manager = CreateManager();

    driver.StepSeconds(3);
    EXPECT_EQ(checks, 0); // the store is not ready yet
    storeReady = true;
    engine::LogCapture log;
    driver.StepSeconds(1.1);
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(log.Contains("[DateTimeManager] Update user data at 2024-01-01 00:00:0"));
    const DateTime firstCheck = manager.LastUpdateUserDateTime();

    driver.StepSeconds(5);
    EXPECT_EQ(checks, 1); // the routine ended with its check

    // DateTime differences count 100 ns units, ten to an engine tick, hence the division.
    // Subtracting the seconds already passed since the first check lands at 22 h 59 min after it.
    Jump(Hours(23) - Hours(1.0 / 60) - (DateTimeManager::Now() - firstCheck).Ticks() / 10);
    driver.Runtime.SendApplicationFocus(true);
    EXPECT_EQ(checks, 1); // 22 h 59 min
    // One minute plus 1,000,000 microseconds brings the total to 23 h and 1 s, just over the
    // limit.
    Jump(Hours(1.0 / 60) + 1'000'000);
    driver.Runtime.SendApplicationFocus(true);
    EXPECT_EQ(checks, 2); // 23 h
    EXPECT_EQ(manager.LastUpdateUserDateTime(), DateTimeManager::Now());
    driver.Runtime.SendApplicationFocus(true);
    EXPECT_EQ(checks, 2);
}

TEST_F(FoundationTimeDateTimeManager, FirstSuccessOnlyStartsTheCheck) {
    ServeDate("", 503);
    UnbiasedTimeByHttp& clock = CreateClock(LocalSettings());
    CreateManager();
    storeReady = true;

    // A failure notice must not use up the one-time start, or the success below would find nothing
    // waiting.
    clock.OnTimeReceive.Invoke(false, DateTime());
    driver.StepSeconds(2);
    EXPECT_EQ(checks, 0);
    driver.Runtime.SendApplicationFocus(true); // time is not trusted yet
    EXPECT_EQ(checks, 0);

    ASSERT_TRUE(clock.UpdateDateTime("Mon, 01 Jan 2024 00:00:00 GMT"));
    EXPECT_EQ(checks, 1); // the check's first step runs at once
    ASSERT_TRUE(clock.UpdateDateTime("Mon, 01 Jan 2024 00:00:05 GMT"));
    driver.StepSeconds(3);
    EXPECT_EQ(checks, 1);
}

TEST_F(FoundationTimeDateTimeManager, StoreThatThrowsIsLoggedAndTheRunGoesOn) {
    // Replaces the fixture's hooks before the manager exists. With time known and the store ready,
    // the check runs while the component is being added.
    StoreSubscriptionHooks::Install([] { return true; }, [] { throw std::runtime_error("store gone"); });
    CreateClock(LocalSettings());
    engine::LogCapture log;
    DateTimeManager& manager = CreateManager();
    EXPECT_TRUE(log.Contains("[DateTimeManager] CheckUpdateSubscriptions: store gone"));
    // A check that threw still records its time, as a successful one does.
    EXPECT_EQ(manager.LastUpdateUserDateTime(), DateTimeManager::Now());
}

} // namespace
