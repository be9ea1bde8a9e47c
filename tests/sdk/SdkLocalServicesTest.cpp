#include "sdk/SdkTestFixture.h"

#include "sdk/analytics/FakeFirebaseAnalytics.h"
#include "sdk/analytics/LocalFirebaseAnalytics.h"
#include "sdk/auth/LocalFirebaseApp.h"
#include "sdk/auth/LocalFirebaseAuth.h"
#include "sdk/liveops/LocalKinoa.h"
#include "sdk/social/LocalGamesServices.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using sdk_tests::SdkFixture;

class SdkLocalServicesTest : public SdkFixture {
protected:
    template <class T>
    T Await(const engine::Task<T>& task) {
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) driver.Step();
        EXPECT_TRUE(task.Succeeded());
        return task.Result();
    }
    // Waits for a worker's answer without sleeping as the check.
    static bool WaitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        return done();
    }
};

TEST_F(SdkLocalServicesTest, LiveOpsFeatureSettingsComeFromTheBuildsSettings) {
    auto kinoa = std::make_shared<sdk::LocalKinoa>();
    auto answer = Await(kinoa->SmartDownloadAsync({{"shop_items", "1"}, {"unknown", "1"}}, {}, nullptr));
    ASSERT_TRUE(answer.IsSuccessful());
    ASSERT_EQ(answer.Data->Settings.size(), 2u);
    EXPECT_EQ(answer.Data->Settings[0].Status, sdk::KinoaSdk::FeatureSettingsStatus::Ok);
    EXPECT_EQ(answer.Data->Settings[0].Source, sdk::KinoaSdk::FeatureSettingsSource::BuiltIn);
    EXPECT_TRUE(answer.Data->Settings[0].Data.is_array());
    EXPECT_EQ(answer.Data->Settings[1].Status, sdk::KinoaSdk::FeatureSettingsStatus::KeyMissing);
}

TEST_F(SdkLocalServicesTest, TheLiveOpsServerRemembersThePlayersStateBetweenLaunches) {
    sdk::PlayerState state;
    state.SetLevel(6);
    {
        auto kinoa = std::make_shared<sdk::LocalKinoa>();
        EXPECT_FALSE(Await(kinoa->InitializeAsync({})).IsSuccessful()) << "no game id or token";
        Await(kinoa->InitializeAsync({"game", "token"}));
        kinoa->SetPlayerId("p-1");
        EXPECT_TRUE(Await(kinoa->GetStateAsync("p-1")).IsResponseFailed());
        EXPECT_TRUE(Await(kinoa->OpenSessionAsync(state, {})).IsSuccessful());
    }
    auto next = std::make_shared<sdk::LocalKinoa>();
    Await(next->InitializeAsync({"game", "token"}));
    auto stored = Await(next->GetStateAsync("p-1"));
    ASSERT_TRUE(stored.IsSuccessful());
    EXPECT_EQ((*stored.Data)["Level"], 6);
    std::string currency;
    EXPECT_TRUE(next->TryConvertCurrency("EUR", currency));
    EXPECT_FALSE(next->TryConvertCurrency("eur", currency));
}

TEST_F(SdkLocalServicesTest, TheAnonymousUserIsMadeOnceAndRestoredOnTheNextLaunch) {
    auto auth = std::make_shared<sdk::LocalFirebaseAuth>();
    EXPECT_FALSE(auth->CurrentUser());
    std::mutex mutex;
    std::optional<std::string> id;
    std::thread::id answeredOn;
    auth->SignInAnonymouslyAsync([&](bool ok, const std::optional<sdk::FirebaseAuthSdk::User>& user, const std::string&) {
        std::lock_guard lock(mutex);
        answeredOn = std::this_thread::get_id();
        id = ok && user ? user->UserId : std::string();
    });
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard lock(mutex);
        return id.has_value();
    }));
    EXPECT_EQ(id->size(), 28u);
    EXPECT_NE(answeredOn, std::this_thread::get_id()) << "Firebase answers on a worker";
    auto next = std::make_shared<sdk::LocalFirebaseAuth>();
    ASSERT_TRUE(next->CurrentUser());
    EXPECT_EQ(next->CurrentUser()->UserId, *id);
}

TEST_F(SdkLocalServicesTest, FirebasesDependenciesAreAvailableFromAWorker) {
    sdk::LocalFirebaseApp app;
    std::atomic<bool> available{false};
    app.CheckAndFixDependenciesAsync(
        [&available](sdk::FirebaseAppSdk::DependencyStatus s) { available = s == sdk::FirebaseAppSdk::DependencyStatus::Available; });
    EXPECT_TRUE(WaitFor([&available] { return available.load(); }));
}

TEST_F(SdkLocalServicesTest, GamesServicesSignInFailsCleanlyWhenTheBuildDoesNotAllowIt) {
    auto games = std::make_shared<sdk::LocalGamesServices>();
    std::string error;
    games->Authenticate([&error](bool, const std::string& e) { error = e; });
    driver.Step();
    EXPECT_FALSE(games->IsAuthenticated());
    EXPECT_EQ(error, "Games services are not available on this device");
    bool reported = true;
    games->ReportScore(10, "board", [&reported](bool ok) { reported = ok; });
    driver.Step();
    EXPECT_FALSE(reported);
}

TEST_F(SdkLocalServicesTest, TheRegistryHandsOutLocalStandInsUntilOthersAreInstalled) {
    auto* local = dynamic_cast<sdk::LocalFirebaseAnalytics*>(&sdk::SdkRegistry::FirebaseAnalytics());
    EXPECT_NE(local, nullptr);
    auto fake = std::make_shared<sdk::FakeFirebaseAnalytics>();
    sdk::SdkRegistry::Install(fake);
    sdk::SdkRegistry::FirebaseAnalytics().LogEvent("open_app");
    EXPECT_EQ(fake->Calls.Count("LogEvent"), 1u);
    sdk::SdkRegistry::ResetAll();
    EXPECT_NE(dynamic_cast<sdk::LocalFirebaseAnalytics*>(&sdk::SdkRegistry::FirebaseAnalytics()), nullptr);
}

} // namespace
