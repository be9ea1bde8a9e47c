/*
 * Covers the local services behind the SDK interfaces: LiveOps settings and state, the anonymous
 * Firebase user, the dependency check, games sign-in and the registry that hands them out. Most of
 * the cases are about what is kept in the data folder; a second object over the same folder plays
 * the next launch, and damaged files are written there before the service reads them. Answers that
 * come with frames are awaited by stepping the driver, and answers from a worker by watching the
 * clock with shared values under a mutex or in an atomic.
 */
#include "sdk/SdkTestFixture.h"

#include "engine/platform/FileSystem.h"
#include "engine/platform/SaveWriter.h"
#include "sdk/analytics/FakeFirebaseAnalytics.h"
#include "sdk/analytics/LocalFirebaseAnalytics.h"
#include "sdk/auth/LocalFirebaseApp.h"
#include "sdk/auth/LocalFirebaseAuth.h"
#include "sdk/liveops/LocalKinoa.h"
#include "sdk/social/LocalGamesServices.h"

#include <chrono>
#include <fstream>
#include <sys/stat.h>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using sdk_tests::SdkFixture;

class SdkLocalServicesTest : public SdkFixture {
protected:
    // Steps at most ten frames, and none if the task is already complete. A failure is reported,
    // but the result is still asked for afterwards.
    template <class T>
    T Await(const engine::Task<T>& task) {
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) driver.Step();
        EXPECT_TRUE(task.Succeeded());
        return task.Result();
    }
    // Starts the data folder again, once the writer threads put down what the last case left them.
    void EmptyFolder() {
        engine::SaveWriter::Shared().Flush();
        EXPECT_TRUE(sdk::JournalWriter::Flush());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    // Waits for a worker's answer without sleeping as the check.
    static bool WaitFor(const std::function<bool()>& done) {
        // The driver is not stepped here, so this suits answers that a worker gives by itself. An
        // answer that needs a frame would run into the ten seconds; Await is for those.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        return done();
    }
};

TEST_F(SdkLocalServicesTest, LiveOpsFeatureSettingsComeFromTheBuildsSettings) {
    auto kinoa = std::make_shared<sdk::LocalKinoa>();
    // The settings come back in the order of the request. The unknown key gets a status of its own
    // and does not fail the answer as a whole.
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
        // A refused start does not spoil the object: the same one is initialised with credentials
        // next and then opens a session.
        EXPECT_FALSE(Await(kinoa->InitializeAsync({})).IsSuccessful()) << "no game id or token";
        Await(kinoa->InitializeAsync({"game", "token"}));
        kinoa->SetPlayerId("p-1");
        // The server has nothing for this player yet. Opening the session below is what stores the
        // state, with Level 6, for the next launch to find.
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
    // Currency codes are matched by case, so "EUR" converts and "eur" does not.
    EXPECT_FALSE(next->TryConvertCurrency("eur", currency));
}

TEST_F(SdkLocalServicesTest, TheAnonymousUserIsMadeOnceAndRestoredOnTheNextLaunch) {
    auto auth = std::make_shared<sdk::LocalFirebaseAuth>();
    EXPECT_FALSE(auth->CurrentUser());
    // The callback runs on another thread, so id and answeredOn are touched under this lock for as
    // long as the answer is outstanding.
    std::mutex mutex;
    std::optional<std::string> id;
    std::thread::id answeredOn;
    auth->SignInAnonymouslyAsync([&](bool ok, const std::optional<sdk::FirebaseAuthSdk::User>& user, const std::string&) {
        std::lock_guard lock(mutex);
        answeredOn = std::this_thread::get_id();
        // A refusal stores an empty string, so the wait ends at once and the length check fails,
        // instead of the test waiting out the deadline.
        id = ok && user ? user->UserId : std::string();
    });
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard lock(mutex);
        return id.has_value();
    }));
    EXPECT_EQ(id->size(), 28u);
    EXPECT_NE(answeredOn, std::this_thread::get_id()) << "Firebase answers on a worker";
    auto next = std::make_shared<sdk::LocalFirebaseAuth>();
    // The stored user is there without a new sign-in.
    ASSERT_TRUE(next->CurrentUser());
    EXPECT_EQ(next->CurrentUser()->UserId, *id);
}

// Signs in and waits for the worker's answer: the id, or the error.
std::pair<std::optional<std::string>, std::string> SignIn(sdk::LocalFirebaseAuth& auth) {
    std::mutex mutex;
    bool answered = false;
    std::optional<std::string> id;
    std::string error;
    auth.SignInAnonymouslyAsync([&](bool ok, const std::optional<sdk::FirebaseAuthSdk::User>& user, const std::string& e) {
        std::lock_guard lock(mutex);
        if (ok && user) id = user->UserId;
        error = e;
        answered = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The lock is taken anew in each round, which lets the worker in between. If the time runs
    // out, the result has neither an id nor an error text.
    while (std::chrono::steady_clock::now() < deadline) {
        std::lock_guard lock(mutex);
        if (answered) break;
    }
    // The break has already released the loop's own lock, so taking the mutex again does not
    // deadlock.
    std::lock_guard lock(mutex);
    return {id, error};
}

// Binary mode keeps the bytes as they are, so the result can be compared exactly. A file that
// cannot be opened reads as an empty string.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A damaged file is kept for whoever wants to look, and the player goes on
// with a new user; nothing of what was there is overwritten.
TEST_F(SdkLocalServicesTest, ADamagedAuthFileIsKeptAsideAndANewUserIsMade) {
    // The brackets are balanced, so only the depth is wrong with it; that is why its case expects
    // "is damaged" and not "parse error".
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* Name;
        std::string Content;
        const char* Logged;
    };
    // Each case pairs a file's content with the words its log line must hold. The too large one
    // fills the id alone with MaxFileBytes characters, so the key and quotes around it push the
    // file over the limit.
    const Case cases[] = {
        {"not JSON", "{\"UserId\": ", "parse error"},
        {"100,000 levels deep", "{\"UserId\": " + deep + "}", "is damaged"},
        {"too large", "{\"UserId\": \"" + std::string(sdk::LocalFirebaseAuth::MaxFileBytes, 'a') + "\"}", "over the limit"},
        {"not an object", "[\"abc\"]", "not an object"},
        {"a wrong-typed id", "{\"UserId\": 12}", "no user id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // With a fresh folder the number of the kept file starts at 1 again for every case.
        EmptyFolder();
        // The stream is a temporary and closes at the end of the statement, so the whole content
        // is written before the service looks at it.
        std::ofstream(folder / "auth.json", std::ios::binary) << c.Content;
        engine::LogCapture log;
        auto auth = std::make_shared<sdk::LocalFirebaseAuth>();
        EXPECT_FALSE(auth->CurrentUser());
        EXPECT_TRUE(log.Contains(c.Logged));
        EXPECT_TRUE(log.Contains("kept as auth.json.damaged-1"));
        EXPECT_EQ(ReadBytes(folder / "auth.json.damaged-1"), c.Content);
        auto [id, error] = SignIn(*auth);
        ASSERT_TRUE(id) << error;
        // Another object reads the new id from the folder, which shows that the user was stored by
        // the time the sign-in was answered.
        EXPECT_EQ(sdk::LocalFirebaseAuth().CurrentUser()->UserId, *id);
    }
}

TEST_F(SdkLocalServicesTest, ALinkOrFifoInPlaceOfTheAuthFileIsNeitherFollowedNorWaitedOn) {
    std::ofstream(folder / "elsewhere.json") << R"({"UserId": "someone-else"})";
    // The target holds a well-formed user, so following the link would show up as that user being
    // signed in.
    std::filesystem::create_symlink(folder / "elsewhere.json", folder / "auth.json");
    EXPECT_FALSE(sdk::LocalFirebaseAuth().CurrentUser()) << "the link is not followed";
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "auth.json.damaged-1"));

    // Opening a FIFO for reading normally blocks until somebody opens it for writing. The name
    // ending in 1 is taken by the link, so this one is kept under 2.
    ASSERT_EQ(::mkfifo((folder / "auth.json").c_str(), 0600), 0);
    auto auth = std::make_shared<sdk::LocalFirebaseAuth>();
    EXPECT_FALSE(auth->CurrentUser()) << "a FIFO would have hung here";
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "auth.json.damaged-2"));
    EXPECT_TRUE(SignIn(*auth).first);
    // Making the new user must not have written through the old link into its target.
    EXPECT_EQ(ReadBytes(folder / "elsewhere.json"), R"({"UserId": "someone-else"})");
}

TEST_F(SdkLocalServicesTest, AnAuthFileThatCannotBeReadNowIsNeverReplacedByANewUser) {
    std::ofstream(folder / "auth.json") << R"({"UserId": "the-player"})";
    // The content is sound and only the reading fails, which is a different case from damage: the
    // sign-in has to give an error and leave the file where it is.
    engine::FileSystem::SetReadFailureForTests(folder / "auth.json");
    auto auth = std::make_shared<sdk::LocalFirebaseAuth>();
    auto [id, error] = SignIn(*auth);
    // The failure is set for the whole process, so it is lifted before a new object reads the file
    // below.
    engine::FileSystem::SetReadFailureForTests({});
    EXPECT_FALSE(id);
    EXPECT_EQ(error, "the stored user cannot be read");
    EXPECT_EQ(ReadBytes(folder / "auth.json"), R"({"UserId": "the-player"})");
    EXPECT_EQ(sdk::LocalFirebaseAuth().CurrentUser()->UserId, "the-player");
}

TEST_F(SdkLocalServicesTest, ADamagedLiveOpsStateIsKeptAsideNotSilentlyRewritten) {
    const std::string deep = "{\"p-0\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The first text lacks its last closing brace; the second is balanced but nested too deep.
    for (const std::string& content : {std::string("{\"p-0\": {\"Level\": 3}"), deep}) {
        EmptyFolder();
        std::ofstream(folder / "liveops_state.json", std::ios::binary) << content;
        engine::LogCapture log;
        auto kinoa = std::make_shared<sdk::LocalKinoa>();
        Await(kinoa->InitializeAsync({"game", "token"}));
        kinoa->SetPlayerId("p-1");
        EXPECT_TRUE(Await(kinoa->OpenSessionAsync(sdk::PlayerState(), {})).IsSuccessful());
        // Exactly one report, although several calls work with the state after the file has been
        // set aside.
        EXPECT_EQ(log.Count("liveops_state.json is damaged"), 1u);
        EXPECT_EQ(ReadBytes(folder / "liveops_state.json.damaged-1"), content);
        EXPECT_TRUE(Await(kinoa->GetStateAsync("p-1")).IsSuccessful());
    }
}

TEST_F(SdkLocalServicesTest, FirebasesDependenciesAreAvailableFromAWorker) {
    sdk::LocalFirebaseApp app;
    // Atomic because the callback may set it on a worker while the test's thread reads it.
    std::atomic<bool> available{false};
    app.CheckAndFixDependenciesAsync(
        [&available](sdk::FirebaseAppSdk::DependencyStatus s) { available = s == sdk::FirebaseAppSdk::DependencyStatus::Available; });
    EXPECT_TRUE(WaitFor([&available] { return available.load(); }));
}

TEST_F(SdkLocalServicesTest, GamesServicesSignInFailsCleanlyWhenTheBuildDoesNotAllowIt) {
    auto games = std::make_shared<sdk::LocalGamesServices>();
    games->SignInAllowed = false;
    std::string error;
    games->Authenticate([&error](bool, const std::string& e) { error = e; });
    driver.Step();
    EXPECT_FALSE(games->IsAuthenticated());
    EXPECT_EQ(error, "Games services are not available on this device");
    // Starts as true so that the check below passes only if the callback has really run with
    // false.
    bool reported = true;
    games->ReportScore(10, "board", [&reported](bool ok) { reported = ok; });
    driver.Step();
    EXPECT_FALSE(reported);
}

TEST_F(SdkLocalServicesTest, TheRegistryHandsOutLocalStandInsUntilOthersAreInstalled) {
    // The pointer form of dynamic_cast gives null for another type, so the check tells which
    // implementation the registry holds.
    auto* local = dynamic_cast<sdk::LocalFirebaseAnalytics*>(&sdk::SdkRegistry::FirebaseAnalytics());
    EXPECT_NE(local, nullptr);
    auto fake = std::make_shared<sdk::FakeFirebaseAnalytics>();
    sdk::SdkRegistry::Install(fake);
    sdk::SdkRegistry::FirebaseAnalytics().LogEvent("open_app");
    EXPECT_EQ(fake->Calls.Count("LogEvent"), 1u);
    // The registry is shared by the process, so the fake has to go; afterwards the registry
    // answers with the local implementation again.
    sdk::SdkRegistry::ResetAll();
    EXPECT_NE(dynamic_cast<sdk::LocalFirebaseAnalytics*>(&sdk::SdkRegistry::FirebaseAnalytics()), nullptr);
}

} // namespace
