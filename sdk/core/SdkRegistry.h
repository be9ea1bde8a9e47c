#pragma once

#include <memory>

namespace sdk {

class AddressablesSdk;
class AdMediationSdk;
class AdjustSdk;
class AmazonAdsSdk;
class AudioAdsSdk;
class ByteBrewSdk;
class CloudFunctionsSdk;
class ConnectivitySdk;
class CrashlyticsSdk;
class FacebookSdk;
class FirebaseAnalyticsSdk;
class FirebaseAppSdk;
class FirebaseAuthSdk;
class FirebaseMessagingSdk;
class GameAnalyticsSdk;
class GamesServicesSdk;
class InAppMessagingSdk;
class InGameAdsSdk;
class KinoaSdk;
class MistplaySdk;
class RemoteConfigSdk;
class StoreSdk;

// The outside services the game talks to, one per kind. Each starts as the
// local stand-in (made on first use); tests and tools install their own.
// Main thread only, except that an SDK already handed out may be used from
// the threads its own contract names.
class SdkRegistry {
public:
    static FirebaseAnalyticsSdk& FirebaseAnalytics();
    static GameAnalyticsSdk& GameAnalytics();
    static ByteBrewSdk& ByteBrew();
    static CrashlyticsSdk& Crashlytics();
    static AdjustSdk& Adjust();
    static AdMediationSdk& AdMediation();
    static AmazonAdsSdk& AmazonAds();
    static InGameAdsSdk& InGameAds();
    static AudioAdsSdk& AudioAds();
    static StoreSdk& Store();
    static KinoaSdk& Kinoa();
    static FirebaseAppSdk& FirebaseApp();
    static FirebaseAuthSdk& FirebaseAuth();
    static FirebaseMessagingSdk& FirebaseMessaging();
    static GamesServicesSdk& GamesServices();
    static InAppMessagingSdk& InAppMessaging();
    static FacebookSdk& Facebook();
    static MistplaySdk& Mistplay();
    static ConnectivitySdk& Connectivity();
    static RemoteConfigSdk& RemoteConfig();
    static CloudFunctionsSdk& CloudFunctions();
    static AddressablesSdk& Addressables();

    // The same objects, shared, for callbacks on a worker thread: they stay
    // alive until such a callback is done, whatever is installed meanwhile.
    static std::shared_ptr<FirebaseAnalyticsSdk> SharedFirebaseAnalytics();
    static std::shared_ptr<FirebaseAuthSdk> SharedFirebaseAuth();
    static std::shared_ptr<FirebaseMessagingSdk> SharedFirebaseMessaging();

    static void Install(std::shared_ptr<FirebaseAnalyticsSdk> sdk);
    static void Install(std::shared_ptr<GameAnalyticsSdk> sdk);
    static void Install(std::shared_ptr<ByteBrewSdk> sdk);
    static void Install(std::shared_ptr<CrashlyticsSdk> sdk);
    static void Install(std::shared_ptr<AdjustSdk> sdk);
    static void Install(std::shared_ptr<AdMediationSdk> sdk);
    static void Install(std::shared_ptr<AmazonAdsSdk> sdk);
    static void Install(std::shared_ptr<InGameAdsSdk> sdk);
    static void Install(std::shared_ptr<AudioAdsSdk> sdk);
    static void Install(std::shared_ptr<StoreSdk> sdk);
    static void Install(std::shared_ptr<KinoaSdk> sdk);
    static void Install(std::shared_ptr<FirebaseAppSdk> sdk);
    static void Install(std::shared_ptr<FirebaseAuthSdk> sdk);
    static void Install(std::shared_ptr<FirebaseMessagingSdk> sdk);
    static void Install(std::shared_ptr<GamesServicesSdk> sdk);
    static void Install(std::shared_ptr<InAppMessagingSdk> sdk);
    static void Install(std::shared_ptr<FacebookSdk> sdk);
    static void Install(std::shared_ptr<MistplaySdk> sdk);
    static void Install(std::shared_ptr<ConnectivitySdk> sdk);
    static void Install(std::shared_ptr<RemoteConfigSdk> sdk);
    static void Install(std::shared_ptr<CloudFunctionsSdk> sdk);
    static void Install(std::shared_ptr<AddressablesSdk> sdk);

    // Back to fresh local stand-ins for every kind.
    static void ResetAll();
};

} // namespace sdk
