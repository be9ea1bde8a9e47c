/*
 * Drives FirebaseManager's startup against fake Firebase SDKs and checks what reaches each fake,
 * what is logged and which static flags end up set. A test prepares the fakes first and then calls
 * Initialize, which asks for the dependency check; once that succeeds, analytics is turned on, the
 * messaging handlers are registered and the anonymous sign-in runs. The later tests hold that
 * check back, answer it from a worker thread, or start the sign-in without a manager, to pin down
 * ownership and threading.
 */
#include "services/SeamsTestFixture.h"

#include "services/FirebaseManager.h"

#include <chrono>
#include <thread>

namespace {

using seams_tests::SeamsFixture;

class ServicesFirebaseStartupTest : public SeamsFixture {
protected:
    // Each call creates another object with its own manager, so a test that needs the same one
    // again must keep the reference.
    FirebaseManager& Manager() { return Create("Firebase").AddComponent<FirebaseManager>(); }
};

TEST_F(ServicesFirebaseStartupTest, AvailableDependenciesEnableAnalyticsRegisterMessagingAndSignIn) {
    Manager().Initialize();

    EXPECT_TRUE(FirebaseManager::IsFirebaseReady);
    EXPECT_TRUE(FirebaseManager::IsAnonymousSignedIn);
    EXPECT_TRUE(FirebaseManager::IsAnonymousSignInProcessed);
    EXPECT_EQ(firebase->Calls.Count("SetAnalyticsCollectionEnabled"), 1u);
    // The whole call list is compared, so an extra call or a changed order fails too.
    EXPECT_EQ(Names(messaging->Calls), (std::vector<std::string>{"SetTokenReceivedHandler", "SetMessageReceivedHandler"}));
    EXPECT_EQ(Names(auth->Calls), (std::vector<std::string>{"SignInAnonymouslyAsync", "GetIdTokenAsync"}));
    EXPECT_TRUE(auth->Calls.Last("GetIdTokenAsync").Args["force_refresh"]);
    EXPECT_TRUE(log.Contains("[FirebaseManager] Firebase signed in anonymously: fake-user"));
    EXPECT_TRUE(log.Contains("ID token available: True"));
}

TEST_F(ServicesFirebaseStartupTest, TheRegistrationTokenIsNeverLogged) {
    Manager().Initialize();
    // The handler exists only once Initialize has registered it, so the test stops here rather
    // than call an empty one.
    ASSERT_TRUE(messaging->OnToken);
    messaging->OnToken("secret-registration-token");
    messaging->OnMessage({"sender-42", {}});
    EXPECT_FALSE(log.Contains("secret-registration-token"));
    EXPECT_TRUE(log.Contains("[FirebaseManager] OnMessageReceived -> Received a new message from: sender-42"));
}

TEST_F(ServicesFirebaseStartupTest, ARestoredUserSkipsTheSignInAndAnEmptyTokenLeavesItSignedOut) {
    auth->SetCurrentUser(sdk::FirebaseAuthSdk::User{"kept-user"});
    // A restored user alone does not count as signed in: with an empty ID token the attempt ends
    // as processed but not signed in.
    auth->Token = "";
    Manager().Initialize();

    EXPECT_EQ(auth->Calls.Count("SignInAnonymouslyAsync"), 0u);
    EXPECT_TRUE(log.Contains("Restored Firebase user: kept-user"));
    EXPECT_FALSE(FirebaseManager::IsAnonymousSignedIn);
    EXPECT_TRUE(FirebaseManager::IsAnonymousSignInProcessed);
}

TEST_F(ServicesFirebaseStartupTest, AFailedSignInStillEndsTheAttempt) {
    auth->Script.Next("SignInAnonymouslyAsync", sdk::FakeScript::Answer::Fail("network down"));
    Manager().Initialize();
    EXPECT_TRUE(FirebaseManager::IsFirebaseReady);
    EXPECT_FALSE(FirebaseManager::IsAnonymousSignedIn);
    EXPECT_TRUE(FirebaseManager::IsAnonymousSignInProcessed);
    EXPECT_TRUE(log.Contains("[FirebaseManager] Anonymous sign-in failed: network down"));
}

TEST_F(ServicesFirebaseStartupTest, UnavailableDependenciesSetNoFlagAndKeepFirebaseCallsWaiting) {
    firebaseApp->Status = sdk::FirebaseAppSdk::DependencyStatus::UnavailableMissing;
    Manager().Initialize();
    // This event is sent before Firebase is ready. The five frames after it give a waiting call
    // the chance to slip through by mistake.
    FirebaseManager::LogEvent("open_app");
    driver.Step(5);

    EXPECT_FALSE(FirebaseManager::IsFirebaseReady);
    EXPECT_FALSE(FirebaseManager::IsAnonymousSignInProcessed);
    EXPECT_EQ(auth->Calls.Count("SignInAnonymouslyAsync"), 0u);
    EXPECT_TRUE(FirebaseEvents().empty());
    EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: UnavailableMissing"));
}

// At exit the registry lets go of the SDKs while Firebase's worker may still
// be signing in: the continuation keeps what it uses alive until it ends.
TEST_F(ServicesFirebaseStartupTest, AContinuationThatOutlivesTheRegistryStillHasItsSdks) {
    // With Hold set, the fake keeps the continuation in Held, which lets the test choose when it
    // runs.
    firebaseApp->Hold = true;
    Manager().Initialize();
    ASSERT_TRUE(firebaseApp->Held);
    std::function<void(sdk::FirebaseAppSdk::DependencyStatus)> continuation = std::move(firebaseApp->Held);
    // Weak pointers watch the fakes without keeping them alive, so whether they expire depends on
    // the other owners alone.
    std::weak_ptr<sdk::FakeFirebaseAnalytics> analytics = firebase;
    std::weak_ptr<sdk::FakeFirebaseAuth> signIn = auth;
    // The registry and the fixture both give up their references, which leaves the continuation as
    // the owner under test.
    sdk::SdkRegistry::ResetAll();
    firebase.reset();
    auth.reset();
    messaging.reset();
    ASSERT_FALSE(analytics.expired()) << "held by the waiting continuation";

    continuation(sdk::FirebaseAppSdk::DependencyStatus::Available);
    EXPECT_TRUE(FirebaseManager::IsFirebaseReady);
    EXPECT_TRUE(FirebaseManager::IsAnonymousSignInProcessed);
    EXPECT_EQ(analytics.lock()->Calls.Count("SetAnalyticsCollectionEnabled"), 1u);
    // Running the continuation does not release what it captured; destroying the function object
    // does.
    continuation = nullptr;
    EXPECT_TRUE(analytics.expired() && signIn.expired()) << "and let go once it is done";
}

TEST_F(ServicesFirebaseStartupTest, FlagsSetOnAWorkerThreadAreSeenByTheMainThread) {
    firebaseApp->OnWorkerThread = true;
    Manager().Initialize();
    // The limit turns a worker that never finishes into a failed expectation instead of a hanging
    // test run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The sign-in starts before readiness is published, so either flag may come first.
    while (!(FirebaseManager::IsAnonymousSignInProcessed && FirebaseManager::IsFirebaseReady) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_TRUE(FirebaseManager::IsFirebaseReady);
    EXPECT_TRUE(FirebaseManager::IsAnonymousSignedIn);
}

TEST_F(ServicesFirebaseStartupTest, SignInCompletionRunsOnceOnTheMainThread) {
    int completions = 0;
    FirebaseManager::SignInAnonymously([&completions] { ++completions; });
    EXPECT_EQ(completions, 0) << "the completion waits for the main thread's queue";
    driver.Step(2);
    EXPECT_EQ(completions, 1);
}

} // namespace
