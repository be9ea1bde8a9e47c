#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"
#include "sdk/ads/AdMediationSdk.h"
#include "sdk/analytics/FirebaseParameter.h"
#include "sdk/auth/FirebaseAuthSdk.h"
#include "services/AnalyticsParameters.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Firebase for the game: its start-up (dependency check, messaging handlers,
// anonymous sign-in) and its analytics share, crash breadcrumbs and ad revenue.
// Every Firebase call made before Firebase is ready waits in a routine of its
// own on this object and goes out in the first frame that sees it ready.
class FirebaseManager : public engine::Component {
public:
    // Set from Firebase's worker thread, only ever from false to true; read on
    // the main thread once per frame.
    static inline std::atomic<bool> IsFirebaseReady{false};
    static inline std::atomic<bool> IsAnonymousSignedIn{false};
    static inline std::atomic<bool> IsAnonymousSignInProcessed{false};

    static FirebaseManager* Instance() { return instance.Get(); }

    // Called by the service hub only.
    void Initialize();
    // The sign-in chain; `onComplete` runs once on the main thread at its end.
    static void SignInAnonymously(std::function<void()> onComplete);

    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const std::string& key, const std::string& value);
    static void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters);
    static void SetUserProperty(const std::string& name, const std::string& property);
    static void LogCrashlytics(const std::string& message);
    static void LogAdRevenue(const sdk::AdMediationSdk::AdInfo& adInfo);

    // How a map event's values reach Firebase: 32-bit integers and floats keep
    // their type, none is the text "null", everything else its text form.
    static std::vector<sdk::FirebaseParameter> ToParameters(const AnalyticsParameters& parameters);

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance.Get() == this) instance.Reset();
    }

private:
    static void SignIn(std::shared_ptr<sdk::FirebaseAuthSdk> auth, std::function<void()> onComplete);
    static void LogEventImpl(const std::string& eventName, std::vector<sdk::FirebaseParameter> parameters);
    static void SendNow(const std::string& eventName, const std::vector<sdk::FirebaseParameter>& parameters);
    engine::Routine WaitInitAndTrack(std::string eventName, std::vector<sdk::FirebaseParameter> parameters);
    engine::Routine WaitInitAndSetUserProperty(std::string name, std::string property);
    engine::Routine LogCrashlyticsIE(std::string message);

    inline static engine::Weak<FirebaseManager> instance;
};
