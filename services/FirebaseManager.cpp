/*
 * Start-up runs as a chain of callbacks: dependency check, analytics and messaging set-up, then
 * sign-in and token fetch. IsFirebaseReady links that chain to the main thread: analytics events,
 * user properties and breadcrumbs go out directly once it is set, and before that each waits in a
 * routine on the live manager. Without a manager they are dropped with a warning. Sign-in reports
 * through its own two flags, so readiness does not mean that a user is signed in.
 */
#include "services/FirebaseManager.h"

#include "engine/core/Log.h"
#include "engine/tasks/MainThread.h"
#include "sdk/analytics/FirebaseAnalyticsSdk.h"
#include "sdk/auth/FirebaseAppSdk.h"
#include "sdk/auth/FirebaseAuthSdk.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/crash/CrashlyticsSdk.h"
#include "sdk/messaging/FirebaseMessagingSdk.h"

#include <exception>
#include <memory>

namespace {
constexpr const char* Tag = "[FirebaseManager]";

// Each way out of the sign-in chain ends here, failures included, so the processed flag means
// finished and not signed in. It is set before the callback is posted, so the callback already
// sees it.
void Finish(const std::function<void()>& onComplete) {
    FirebaseManager::IsAnonymousSignInProcessed = true;
    // Game code runs on the main thread only.
    if (onComplete) engine::MainThread::Post(onComplete);
}

// Last step of the chain, for a restored user and a new one alike. Finish stands after the try
// block, so a failed fetch or an exception still completes the chain.
void FetchToken(const std::shared_ptr<sdk::FirebaseAuthSdk>& auth, std::function<void()> onComplete) {
    auth->GetIdTokenAsync(true, [onComplete](bool success, const std::string& token, const std::string& error) {
        try {
            if (!success) {
                engine::Log::Error(std::string(Tag) + " SignInAnonymously failed: " + error);
            } else {
                // Signed in means that a non-empty token arrived; a user without one leaves the
                // flag false.
                FirebaseManager::IsAnonymousSignedIn = !token.empty();
                engine::Log::Info(std::string("ID token available: ") + (token.empty() ? "False" : "True"));
            }
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(Tag) + " SignInAnonymously failed: " + e.what());
        }
        Finish(onComplete);
    });
}
} // namespace

void FirebaseManager::Initialize() {
    // Cleared before the check starts, so calls made during start-up queue up instead of reaching
    // Firebase too early.
    IsFirebaseReady = false;
    IsAnonymousSignedIn = false;
    IsAnonymousSignInProcessed = false;
    // Taken here, on the main thread, and held by the continuation, which runs
    // on Firebase's worker and may outlive what the registry holds at exit.
    std::shared_ptr<sdk::FirebaseAnalyticsSdk> analytics = sdk::SdkRegistry::SharedFirebaseAnalytics();
    std::shared_ptr<sdk::FirebaseMessagingSdk> messaging = sdk::SdkRegistry::SharedFirebaseMessaging();
    std::shared_ptr<sdk::FirebaseAuthSdk> auth = sdk::SdkRegistry::SharedFirebaseAuth();
    sdk::SdkRegistry::FirebaseApp().CheckAndFixDependenciesAsync(
        [analytics, messaging, auth](sdk::FirebaseAppSdk::DependencyStatus status) {
            // A failed check returns before readiness is set, so calls waiting on it go on
            // waiting.
            if (status != sdk::FirebaseAppSdk::DependencyStatus::Available) {
                engine::Log::Error("Could not resolve all Firebase dependencies: " +
                                   std::string(sdk::FirebaseAppSdk::NameOf(status)));
                return;
            }
            analytics->SetAnalyticsCollectionEnabled(true);
            engine::Log::Info(std::string(Tag) + " InitializeFirebaseMessaging");
            // The token is a credential: only its arrival is logged.
            messaging->SetTokenReceivedHandler(
                [](const std::string&) { engine::Log::Info(std::string(Tag) + " OnTokenReceived: a registration token was received"); });
            messaging->SetMessageReceivedHandler([](const sdk::FirebaseMessagingSdk::Message& message) {
                engine::Log::Info(std::string(Tag) + " OnMessageReceived -> Received a new message from: " + message.From);
            });
            // This only begins the sign-in, whose answer may come later. Readiness follows without
            // waiting for it, so a slow or failed sign-in does not hold back analytics.
            SignIn(auth, nullptr);
            IsFirebaseReady = true;
        });
}

void FirebaseManager::SignInAnonymously(std::function<void()> onComplete) {
    SignIn(sdk::SdkRegistry::SharedFirebaseAuth(), std::move(onComplete));
}

void FirebaseManager::SignIn(std::shared_ptr<sdk::FirebaseAuthSdk> auth, std::function<void()> onComplete) {
    try {
        // A user kept from an earlier session goes straight to the token fetch, so no second
        // anonymous account is asked for.
        if (auto user = auth->CurrentUser()) {
            engine::Log::Info("Restored Firebase user: " + user->UserId);
            FetchToken(auth, onComplete);
            return;
        }
        // Weak: the auth object holds this callback until it answers.
        std::weak_ptr<sdk::FirebaseAuthSdk> weakAuth = auth;
        auth->SignInAnonymouslyAsync([weakAuth, onComplete](bool success, const std::optional<sdk::FirebaseAuthSdk::User>& user,
                                                            const std::string& error) {
            try {
                std::shared_ptr<sdk::FirebaseAuthSdk> signedInWith = weakAuth.lock();
                if (success && user && signedInWith) {
                    engine::Log::Info(std::string(Tag) + " Firebase signed in anonymously: " + user->UserId);
                    FetchToken(signedInWith, onComplete);
                    // FetchToken now owes the call to Finish; falling through would run onComplete
                    // twice.
                    return;
                }
                engine::Log::Error(std::string(Tag) + " Anonymous sign-in failed: " + error);
            } catch (const std::exception& e) {
                engine::Log::Error(std::string(Tag) + " SignInAnonymously failed: " + e.what());
            }
            Finish(onComplete);
        });
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(Tag) + " SignInAnonymously failed: " + e.what());
        Finish(onComplete);
    }
}

std::vector<sdk::FirebaseParameter> FirebaseManager::ToParameters(const AnalyticsParameters& parameters) {
    std::vector<sdk::FirebaseParameter> out;
    out.reserve(parameters.Size());
    for (const auto& [key, value] : parameters.Entries()) {
        // Integers and floats are widened to the 64-bit types without changing their value, though
        // a float 0.1 then reads as about 0.100000001 in double. The int32_t 7 becomes the int64_t
        // 7.
        if (std::holds_alternative<std::monostate>(value)) out.push_back({key, std::string("null")});
        else if (auto* i = std::get_if<int32_t>(&value)) out.push_back({key, static_cast<int64_t>(*i)});
        else if (auto* f = std::get_if<float>(&value)) out.push_back({key, static_cast<double>(*f)});
        else out.push_back({key, AnalyticsParameters::TextOf(value)});
    }
    return out;
}

void FirebaseManager::LogEvent(const std::string& eventName) { LogEventImpl(eventName, {}); }

void FirebaseManager::LogEvent(const std::string& eventName, const std::string& key, const std::string& value) {
    LogEventImpl(eventName, {{key, value}});
}

void FirebaseManager::LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    LogEventImpl(eventName, ToParameters(parameters));
}

void FirebaseManager::SendNow(const std::string& eventName, const std::vector<sdk::FirebaseParameter>& parameters) {
    auto& analytics = sdk::SdkRegistry::FirebaseAnalytics();
    if (parameters.empty()) analytics.LogEvent(eventName);
    else analytics.LogEvent(eventName, parameters);
}

// Shared way out for events. Readiness is tested at the call, so an event logged just before it is
// set takes the waiting path and goes out later than one logged just after.
void FirebaseManager::LogEventImpl(const std::string& eventName, std::vector<sdk::FirebaseParameter> parameters) {
    if (IsFirebaseReady) {
        SendNow(eventName, parameters);
        return;
    }
    if (FirebaseManager* self = Instance()) {
        self->StartRoutine(self->WaitInitAndTrack(eventName, std::move(parameters)));
        return;
    }
    engine::Log::Warning(std::string(Tag) + " LogEvent: no Firebase object to wait on, " + eventName + " is lost");
}

// The name and parameters are taken by value because the routine outlives the call that started
// it; references to the caller's strings could dangle by the time Firebase is ready.
engine::Routine FirebaseManager::WaitInitAndTrack(std::string eventName, std::vector<sdk::FirebaseParameter> parameters) {
    while (!IsFirebaseReady) co_await engine::EndOfFrame();
    SendNow(eventName, parameters);
}

void FirebaseManager::SetUserProperty(const std::string& name, const std::string& property) {
    if (IsFirebaseReady) {
        sdk::SdkRegistry::FirebaseAnalytics().SetUserProperty(name, property);
        return;
    }
    if (FirebaseManager* self = Instance()) {
        self->StartRoutine(self->WaitInitAndSetUserProperty(name, property));
        return;
    }
    engine::Log::Warning(std::string(Tag) + " SetUserProperty: no Firebase object to wait on, " + name + " is lost");
}

// Same wait as for events, written as a condition. Both strings are copies, kept by the routine
// until they are used.
engine::Routine FirebaseManager::WaitInitAndSetUserProperty(std::string name, std::string property) {
    co_await engine::WaitUntil([] { return IsFirebaseReady.load(); });
    sdk::SdkRegistry::FirebaseAnalytics().SetUserProperty(name, property);
}

// A breadcrumb sent directly carries only the "[Crashlytics]" tag; one that had to wait gets
// "[IE]" as well, so the log shows which were delayed and may stand later than the moment they
// describe.
void FirebaseManager::LogCrashlytics(const std::string& message) {
    if (IsFirebaseReady) {
        sdk::SdkRegistry::Crashlytics().Log("[Crashlytics] " + message);
        return;
    }
    if (FirebaseManager* self = Instance()) {
        self->StartRoutine(self->LogCrashlyticsIE(message));
        return;
    }
    engine::Log::Warning(std::string(Tag) + " LogCrashlytics: no Firebase object to wait on, a breadcrumb is lost");
}

engine::Routine FirebaseManager::LogCrashlyticsIE(std::string message) {
    while (!IsFirebaseReady) co_await engine::EndOfFrame();
    sdk::SdkRegistry::Crashlytics().Log("[Crashlytics][IE] " + message);
}

// Goes through LogEventImpl, so revenue reported before readiness waits too. The fields are copied
// into the list, and adInfo need not outlive the call. Revenue is passed as a number, not as text,
// with the currency fixed to USD.
void FirebaseManager::LogAdRevenue(const sdk::AdMediationSdk::AdInfo& adInfo) {
    LogEventImpl("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                   {"ad_source", adInfo.NetworkName},
                                   {"ad_unit_name", adInfo.AdUnitIdentifier},
                                   {"ad_format", adInfo.AdFormat},
                                   {"value", adInfo.Revenue},
                                   {"currency", std::string("USD")}});
}
