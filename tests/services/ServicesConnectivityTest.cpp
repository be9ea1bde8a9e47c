/*
 * Exercises InternetChecker against a fake network on the manual clock, and the one-time start of
 * FIAMIntegration. The fixture subscribes to the availability event and collects each
 * announcement, so the tests can check both its value and how often it came. Time passes only when
 * the driver steps, which makes the response time testable to a fraction of a second.
 */
#include "services/SeamsTestFixture.h"

#include "services/FIAMIntegration.h"
#include "services/InternetChecker.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using seams_tests::SeamsFixture;

class ServicesConnectivityTest : public SeamsFixture {
protected:
    ServicesConnectivityTest() {
        InternetChecker::ResetForTests();
        // The lambda holds a pointer to this fixture and the event is static, so the subscription
        // must be removed before the fixture goes.
        id = InternetChecker::InternetAvailabilityChanged.Add([this](bool available) { announced.push_back(available); });
    }
    ~ServicesConnectivityTest() override {
        InternetChecker::InternetAvailabilityChanged.Remove(id);
        InternetChecker::ResetForTests();
    }
    // Creates a new object on each call, so a test that needs the same checker twice has to keep
    // the reference.
    InternetChecker& Checker() {
        auto& checker = Create("Internet").AddComponent<InternetChecker>();
        return checker;
    }

    std::vector<bool> announced;
    uint64_t id = 0;
};

// Ten seconds without a network still give one announcement, because a repeated result is not a
// change.
TEST_F(ServicesConnectivityTest, NoNetworkIsAnnouncedOnceWithoutPinging) {
    connectivity->Reachable = false;
    Checker().Initialize();
    driver.StepSeconds(10);
    EXPECT_EQ(announced, std::vector<bool>{false});
    EXPECT_FALSE(InternetChecker::InternetAvailable());
    EXPECT_EQ(connectivity->Calls.Count("StartPing"), 0u);
}

// Three pings start within Initialize. Nothing is announced after 2.9 seconds, and offline is
// announced by 3.1.
TEST_F(ServicesConnectivityTest, PingsThatNeverAnswerCountAsOfflineAfterTheResponseTime) {
    InternetChecker& checker = Checker();
    checker.Initialize();
    ASSERT_EQ(connectivity->Calls.Count("StartPing"), 3u);
    driver.StepSeconds(2.9);
    EXPECT_TRUE(announced.empty());
    driver.StepSeconds(0.2);
    EXPECT_EQ(announced, std::vector<bool>{false});
}

TEST_F(ServicesConnectivityTest, ComingBackOnlineIsAnnouncedAndStayingOnlineIsNot) {
    connectivity->Reachable = false;
    Checker().Initialize();
    driver.Step(2);
    connectivity->Reachable = true;
    // One answering address out of three is enough to count as online.
    connectivity->Answering = {"8.8.8.8"};
    driver.StepSeconds(5);
    EXPECT_EQ(announced, (std::vector<bool>{false, true}));
    driver.StepSeconds(20);
    EXPECT_EQ(announced.size(), 2u);
    EXPECT_TRUE(InternetChecker::InternetAvailable());
}

// An empty variable counts as not set and keeps the defaults, while a filled one replaces all
// three addresses. The addresses are read in Initialize, so each case needs its variable set
// before that call and a new checker.
TEST_F(ServicesConnectivityTest, TheResolverAddressesAreBuildSettingsThatAHarnessCanKeepOnThisMachine) {
    struct Case {
        const char* Variable; // null: not set
        std::vector<std::string> Addresses;
    };
    const std::vector<Case> cases = {
        {nullptr, {"1.1.1.1", "8.8.8.8", "9.9.9.9"}},
        {"", {"1.1.1.1", "8.8.8.8", "9.9.9.9"}},
        {"127.0.0.1", {"127.0.0.1", "127.0.0.1", "127.0.0.1"}},
    };
    for (const Case& c : cases) {
        if (c.Variable != nullptr) ::setenv(InternetChecker::ProbeAddressVariable, c.Variable, 1);
        else ::unsetenv(InternetChecker::ProbeAddressVariable);
        InternetChecker& checker = Checker();
        checker.Initialize();
        EXPECT_EQ((std::vector<std::string>{checker.IP1, checker.IP2, checker.IP3}), c.Addresses)
            << (c.Variable ? c.Variable : "unset");
        ::unsetenv(InternetChecker::ProbeAddressVariable);
    }
    // The probe asks the addresses it holds.
    EXPECT_EQ(connectivity->Calls.Last("StartPing").Args["address"], "127.0.0.1");
}

// The second Initialize must not queue a second start; the log count proves it.
TEST_F(ServicesConnectivityTest, InAppMessagingStartsOnceWhenFirebaseIsReady) {
    auto& fiam = Create("Fiam").AddComponent<FIAMIntegration>();
    fiam.Initialize();
    fiam.Initialize();
    driver.Step(3);
    EXPECT_FALSE(fiam.HasStarted());
    FirebaseManager::IsFirebaseReady = true;
    driver.Step();
    EXPECT_TRUE(fiam.HasStarted());
    EXPECT_EQ(log.Count("[FIAMIntegration] Start init FIAM"), 1u);
}

} // namespace
