/*
 * Starts the service components found under one persistent object in a fixed order, then records
 * the first launch and logs the opening of the app. SetAdConfig has to come before Initialize,
 * because the ad flags are read while the mediation manager starts. A component that is absent is
 * skipped and the rest still start. A routine started along the way sends the Adjust ids and
 * attribution onward once Firebase and GameAnalytics are ready.
 */
#include "services/DarvostServices.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "sdk/analytics/ByteBrewSdk.h"
#include "sdk/analytics/FirebaseAnalyticsSdk.h"
#include "sdk/analytics/GameAnalyticsSdk.h"
#include "sdk/attribution/AdjustSdk.h"
#include "sdk/core/SdkRegistry.h"
#include "services/AdjustManager.h"
#include "services/AnalyticsManager.h"
#include "services/ByteBrewManager.h"
#include "services/FacebookManager.h"
#include "services/FirebaseManager.h"
#include "services/GameAnalyticsManager.h"
#include "services/IAdMediationManager.h"
#include "services/IRvController.h"
#include "services/InternetChecker.h"

#include <nlohmann/json.hpp>

namespace {
template <class T>
T* Find(engine::GameObject& root) {
    // Inactive children count too, so a disabled service object is still found.
    return root.GetComponentInChildren<T>(engine::Inactive::Include);
}

std::string OrUnknown(const std::string& value) { return value.empty() ? "unknown" : value; }
} // namespace

void DarvostServices::SetAdConfig(bool appOpen, bool banner, bool interstitial, bool rewarded) {
    adConfigAppOpen = appOpen;
    adConfigBanner = banner;
    adConfigInterstitial = interstitial;
    adConfigRewarded = rewarded;
}

void DarvostServices::Awake() {
    SingletonComponent<DarvostServices>::Awake();
    // Only the object that holds the singleton after the base Awake is kept across scene loads; a
    // duplicate is not.
    if (Instance() == this) GetRuntime().Scenes().KeepAcrossLoads(GetGameObject());
}

void DarvostServices::Initialize() { InitializeServices(); }

void DarvostServices::InitializeServices() {
    engine::GameObject& root = GetGameObject();

    engine::Log::Info("[DarvostServices] Initialize InternetChecker");
    internetChecker = Find<InternetChecker>(root);
    if (internetChecker) internetChecker->Initialize();

    engine::Log::Info("[DarvostServices] Initialize AdjustManager");
    adjustManager = Find<AdjustManager>(root);
    if (adjustManager) adjustManager->Initialize();

    engine::Log::Info("[DarvostServices] Initialize ByteBrewManager");
    byteBrewManager = Find<ByteBrewManager>(root);
    // The SDK is started directly, so events can reach ByteBrew even without the component, which
    // is needed just for waiting user attributes.
    sdk::SdkRegistry::ByteBrew().InitializeByteBrew();

    engine::Log::Info("[DarvostServices] Initialize GameAnalyticsManager");
    gameAnalyticsManager = Find<GameAnalyticsManager>(root);
    if (gameAnalyticsManager) gameAnalyticsManager->Initialize();

    engine::Log::Info("[DarvostServices] Initialize FirebaseManager");
    firebaseManager = Find<FirebaseManager>(root);
    if (firebaseManager) firebaseManager->Initialize();

    engine::Log::Info("[DarvostServices] Initialize FacebookManager");
    facebookManager = Find<FacebookManager>(root);
    if (facebookManager) facebookManager->Initialize();

    engine::Log::Info("[DarvostServices] Initialize AppLovinManager");
    appLovinManager = Find<IAdMediationManager>(root);
    if (appLovinManager)
        appLovinManager->InitializeAds(adConfigAppOpen, adConfigBanner, adConfigInterstitial, adConfigRewarded);

    engine::Log::Info("[DarvostServices] Initialize RvController");
    RvController = Find<IRvController>(root);
    if (RvController) RvController->Initialize();

    StartRoutine(LogAdjustInfoToFirebase());

    auto& prefs = engine::Preferences::Instance();
    // The presence of the key marks an earlier launch, not its value. It is saved at once so that
    // the next start finds it.
    if (prefs.HasKey(FirstOpenKey)) {
        IsFirstOpen = false;
    } else {
        prefs.SetInt(FirstOpenKey, 1);
        prefs.Save();
        IsFirstOpen = true;
        // These calls bypass AnalyticsManager, so first_open goes to ByteBrew and GameAnalytics
        // alone, while Firebase gets the starting level_max property.
        sdk::SdkRegistry::ByteBrew().NewCustomEvent("first_open");
        sdk::SdkRegistry::GameAnalytics().NewDesignEvent("first_open");
        FirebaseManager::SetUserProperty("level_max", "1");
    }
    // Sent last, after the sinks above have been started, and on first and later launches alike.
    AnalyticsManager::LogEvent("open_app");
}

engine::Routine DarvostServices::LogAdjustInfoToFirebase() {
    // Both must be ready because the callbacks below call the two SDKs directly. Until then
    // neither the ids nor the attribution are requested.
    co_await engine::WaitUntil(
        [] { return FirebaseManager::IsFirebaseReady.load() && sdk::SdkRegistry::GameAnalytics().IsInitialized(); });
    auto& adjust = sdk::SdkRegistry::Adjust();
    adjust.GetAdid([](const std::string& adid) {
        FirebaseManager::SetUserProperty("adjust_id", adid);
        // The second request is nested because both ids go into the same event. The inner callback
        // copies adid, since it may run after the outer one has returned.
        sdk::SdkRegistry::Adjust().GetGoogleAdId([adid](const std::string& googleAdId) {
            sdk::SdkRegistry::FirebaseAnalytics().LogEvent(
                "user_adid", {{"adjust_id", adid}, {"custom_firebase_id", googleAdId}});
            nlohmann::ordered_json fields;
            fields["adjust_id"] = adid;
            fields["custom_firebase_id"] = googleAdId;
            sdk::SdkRegistry::GameAnalytics().NewDesignEvent("user_adid", fields);
        });
    });
    adjust.GetAttribution([](const std::optional<sdk::AdjustSdk::Attribution>& attribution) {
        // A missing attribution and an empty field both become "unknown". A network of "Organic"
        // with an empty campaign sends "Organic" and "unknown".
        const std::string network = attribution ? OrUnknown(attribution->Network) : "unknown";
        const std::string campaign = attribution ? OrUnknown(attribution->Campaign) : "unknown";
        FirebaseManager::SetUserProperty("UA_network", network);
        FirebaseManager::SetUserProperty("UA_campaign", campaign);
        // The handler is optional and gets the network after the same replacement, so it never
        // sees an empty name.
        if (UANetworkHandler) UANetworkHandler(network);
    });
}
