/*
 * Exercises the network clock against a local server. Creating the component sends a blocking
 * startup request, so its outcome can be checked right after CreateClock. Gaining focus starts a
 * background refresh instead, whose answer arrives while StepUntil runs frames, and UpdateDateTime
 * feeds a header in directly. Between answers the clock advances on unscaled runtime, starting
 * from network time or, if none was obtained, from device time. One instance is allowed at a time,
 * so tests that create several must destroy each before the next.
 */
#include "TrustedClockTestSupport.h"

#include "engine/core/Log.h"
#include "foundation/time/DateTimeManager.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

// The date that the fixture's server sends until a test calls ServeDate.
const DateTime NewYear2024 = DateTime::FromParts(2024, 1, 1);

class FoundationTimeTrustedClock : public TrustedClockTest {};

TEST_F(FoundationTimeTrustedClock, StartupRequestSetsTrustedTimeThatRunsOnUnscaledTime) {
    engine::LogCapture log;
    UnbiasedTimeByHttp& clock = CreateClock(LocalSettings());
    ASSERT_TRUE(clock.IsUpToDate());
    EXPECT_EQ(UnbiasedTimeByHttp::Instance(), &clock);
    EXPECT_EQ(DateTimeManager::Now(), NewYear2024);
    EXPECT_TRUE(log.Contains("[UnbiasedTimeByHttp] Datetime updated: UTC 2024-01-01 00:00:00"));

    // Neither a changed device clock nor a paused game moves it off the network time.
    const int64_t taken = UnscaledMilliseconds();
    // The device clock jumps two days and the time scale of 0 stops game time, which leaves
    // unscaled time as the only source that can give the ten seconds expected below.
    driver.Clock.SetUtc(driver.Clock.UtcNow() + std::chrono::hours(48));
    driver.Runtime.Time().SetTimeScale(0);
    driver.StepSeconds(10);
    EXPECT_EQ(DateTimeManager::Now(), NewYear2024.AddMilliseconds(UnscaledMilliseconds() - taken));
    EXPECT_GE(DateTimeManager::Now(), NewYear2024.AddSeconds(int64_t{10}));
    EXPECT_LT(DateTimeManager::Now(), NewYear2024.AddSeconds(int64_t{11}));
}

TEST_F(FoundationTimeTrustedClock, FailedStartupKeepsDeviceTime) {
    struct Case {
        const char* Name;
        std::string Header;
        int Status;
        std::string Url;
        const char* Logged;
    };
    // Each row fails at a different stage: HTTP status, missing header, unreadable header,
    // connection, and the address rule. LocalSettings passes a Url starting with "http" through as
    // it is and resolves the others against the local server.
    const Case cases[] = {
        {"server error", "Mon, 01 Jan 2024 00:00:00 GMT", 503, "/time", "web-exception: HTTP 503 - with status-code: ProtocolError"},
        {"no date header", "", 200, "/time", "[UnbiasedTimeByHttp] Error: the answer has no date header"},
        {"bad date header", "2024-01-01T00:00:00Z", 200, "/time", "[UnbiasedTimeByHttp] Error: '2024-01-01T00:00:00Z'"},
        {"nobody listening", "", 200, "http://127.0.0.1:1/", "with status-code: ConnectFailure"},
        {"plain http site", "", 200, "http://time.example.com/", "the time site is not an https address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ServeDate(c.Header, c.Status);
        engine::LogCapture log;
        // Taken before the clock is created, because the fallback time starts from the device time
        // at that moment.
        const DateTime deviceAtStart = DateTime::FromTimePoint(driver.Clock.UtcNow());
        const int64_t startMs = UnscaledMilliseconds();
        UnbiasedTimeByHttp& clock = CreateClock(LocalSettings(c.Url));
        EXPECT_FALSE(clock.IsUpToDate());
        EXPECT_TRUE(log.Contains(c.Logged));
        driver.Step(30);
        EXPECT_EQ(clock.DateTime(), deviceAtStart.AddMilliseconds(UnscaledMilliseconds() - startMs));
        // A clock left alive would make the next case's clock a duplicate, which destroys itself
        // without sending a request.
        driver.Runtime.DestroyImmediate(clock.GetGameObject());
    }
}

TEST_F(FoundationTimeTrustedClock, BlockingStartupRequestEndsAtTheShortTimeout) {
    engine::LogCapture log;
    // The server holds "/slow" until it is released, so only the 0.5 s timeout can end the
    // blocking request and let CreateClock return.
    UnbiasedTimeByHttp& clock = CreateClock(LocalSettings("/slow", "/time", 0.5));
    EXPECT_FALSE(clock.IsUpToDate());
    EXPECT_TRUE(log.Contains("web-exception: timeout after 0.5 s"));
    EXPECT_TRUE(log.Contains("with status-code: Timeout"));
    server.ReleaseSlow();
}

TEST_F(FoundationTimeTrustedClock, UpdateReplacesTimeAtOnceAndRefusesBadHeaders) {
    UnbiasedTimeByHttp& clock = CreateClock(LocalSettings());
    std::vector<DateTime> received;
    clock.OnTimeReceive.Add([&](bool success, DateTime time) {
        EXPECT_TRUE(success);
        received.push_back(time);
    });
    // Five seconds pass so that the exact comparison below also proves that time run since the old
    // answer is not added to the new one.
    driver.StepSeconds(5);

    EXPECT_TRUE(clock.UpdateDateTime("Tue, 02 Jan 2024 10:00:00 GMT"));
    EXPECT_EQ(clock.DateTime(), DateTime::FromParts(2024, 1, 2, 10));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], DateTime::FromParts(2024, 1, 2, 10));

    // Going back is taken as well: the network is the authority, without smoothing.
    EXPECT_TRUE(clock.UpdateDateTime("Mon, 01 Jan 2024 08:00:00 GMT"));
    EXPECT_EQ(clock.DateTime(), DateTime::FromParts(2024, 1, 1, 8));

    engine::LogCapture log;
    driver.StepSeconds(1);
    const DateTime before = clock.DateTime();
    EXPECT_FALSE(clock.UpdateDateTime(std::string("Mon, 01 Jan 2024 08:00:00 GMT\r\nX: ") + std::string(200, 'a')));
    EXPECT_EQ(clock.DateTime(), before);
    // Still the two successful updates: a refused header raises no event.
    EXPECT_EQ(received.size(), 2u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0].Text, HasSubstr("[UnbiasedTimeByHttp] Error: 'Mon, 01 Jan 2024 08:00:00 GMT??X: aaa"));
    EXPECT_LT(log.Lines()[0].Text.size(), 140u);
}

TEST_F(FoundationTimeTrustedClock, FocusRefreshesAfterOneSecondOnlyAndNeverTwiceAtOnce) {
    // Startup is answered at once while the refresh address is held back, which keeps a refresh in
    // flight for as long as the test needs.
    UnbiasedTimeByHttp& clock = CreateClock(LocalSettings("/time", "/slow"));
    const size_t afterStartup = server.RequestCount();

    driver.StepSeconds(0.5);
    // Half a second after the startup request is too soon, so gaining focus sends nothing.
    driver.Runtime.SendApplicationFocus(true);
    EXPECT_FALSE(clock.IsRefreshingAsync());
    EXPECT_EQ(server.RequestCount(), afterStartup);

    driver.StepSeconds(0.5);
    // A full second has now passed, but losing focus must not start a refresh; the next call,
    // which gains it, does.
    driver.Runtime.SendApplicationFocus(false);
    EXPECT_FALSE(clock.IsRefreshingAsync());
    driver.Runtime.SendApplicationFocus(true);
    EXPECT_TRUE(clock.IsRefreshingAsync());
    // The refreshing flag is set before the request reaches the server, so the test waits for the
    // server to hold it before counting.
    ASSERT_TRUE(StepUntil([&] { return server.SlowWaiting() == 1; }));

    driver.StepSeconds(2);
    // The interval has passed again, so only the request still in flight can be what prevents a
    // second one.
    driver.Runtime.SendApplicationFocus(true);
    driver.Step(5);
    EXPECT_EQ(server.SlowWaiting(), 1u);
    EXPECT_EQ(server.RequestCount(), afterStartup + 1);

    // The held answer has no date header: logged, the clock keeps its time and can refresh again.
    engine::LogCapture log;
    server.ReleaseSlow();
    ASSERT_TRUE(StepUntil([&] { return !clock.IsRefreshingAsync(); }));
    EXPECT_TRUE(log.Contains("[UnbiasedTimeByHttp] Error: the answer has no date header"));
    // A failed refresh does not take back the trust gained at startup.
    EXPECT_TRUE(clock.IsUpToDate());
}

TEST_F(FoundationTimeTrustedClock, FocusRefreshTakesTheNewNetworkTime) {
    UnbiasedTimeByHttp& clock = CreateClock(LocalSettings());
    driver.StepSeconds(3);
    ServeDate("Wed, 03 Jan 2024 12:00:00 GMT");
    driver.Runtime.SendApplicationFocus(true);
    // The answer is applied while frames run, and the clock moves on with them, so the result is
    // checked as a range and not as an exact moment.
    ASSERT_TRUE(StepUntil([&] { return !clock.IsRefreshingAsync(); }));
    const DateTime now = clock.DateTime();
    EXPECT_GE(now, DateTime::FromParts(2024, 1, 3, 12));
    EXPECT_LT(now, DateTime::FromParts(2024, 1, 3, 12, 0, 11));

    // A failing refresh is logged and changes nothing.
    ServeDate("", 500);
    // Moves past the one-second interval, otherwise the focus below would be ignored and the
    // failure never reached.
    driver.StepSeconds(2);
    engine::LogCapture log;
    const int64_t beforeMs = UnscaledMilliseconds();
    const DateTime before = clock.DateTime();
    driver.Runtime.SendApplicationFocus(true);
    ASSERT_TRUE(StepUntil([&] { return !clock.IsRefreshingAsync(); }));
    EXPECT_TRUE(log.Contains("[UnbiasedTimeByHttp] Get server time has error: HTTP 500 - with status-code: ProtocolError"));
    // The clock has gone on from its old base by exactly the unscaled time spent waiting.
    EXPECT_EQ(clock.DateTime(), before.AddMilliseconds(UnscaledMilliseconds() - beforeMs));
}

TEST_F(FoundationTimeTrustedClock, SecondClockDestroysItselfWithoutAsking) {
    UnbiasedTimeByHttp& first = CreateClock(LocalSettings());
    const size_t requests = server.RequestCount();
    UnbiasedTimeByHttp& second = CreateClock(LocalSettings(), "AnotherClock");
    // Creation only marks the duplicate for destruction, so the reference is still usable here;
    // the next frame removes the object.
    EXPECT_TRUE(second.IsDestroying() || second.GetGameObject().IsDestroying());
    driver.Step();
    EXPECT_EQ(UnbiasedTimeByHttp::Instance(), &first);
    // The duplicate gives up before its startup request, so it costs no blocking call.
    EXPECT_EQ(server.RequestCount(), requests);
    EXPECT_EQ(driver.Runtime.Scenes().PersistentScene().Find("AnotherClock"), nullptr);
}

} // namespace
