#include "sdk/core/SdkRegistry.h"

#include "sdk/ads/LocalAdMediation.h"
#include "sdk/assets/LocalAddressables.h"
#include "sdk/ads/LocalAmazonAds.h"
#include "sdk/ads/LocalAudioAds.h"
#include "sdk/ads/LocalInGameAds.h"
#include "sdk/analytics/LocalByteBrew.h"
#include "sdk/analytics/LocalFirebaseAnalytics.h"
#include "sdk/analytics/LocalGameAnalytics.h"
#include "sdk/attribution/LocalAdjust.h"
#include "sdk/auth/LocalFirebaseApp.h"
#include "sdk/auth/LocalFirebaseAuth.h"
#include "sdk/crash/LocalCrashlytics.h"
#include "sdk/functions/LocalCloudFunctions.h"
#include "sdk/liveops/LocalKinoa.h"
#include "sdk/messaging/LocalFirebaseMessaging.h"
#include "sdk/messaging/LocalInAppMessaging.h"
#include "sdk/network/LocalConnectivity.h"
#include "sdk/offers/LocalMistplay.h"
#include "sdk/remoteconfig/LocalRemoteConfig.h"
#include "sdk/social/LocalFacebook.h"
#include "sdk/social/LocalGamesServices.h"
#include "sdk/store/LocalStore.h"

namespace sdk {
namespace {

// One installed SDK of a kind, made as its local stand-in on first use.
template <class Interface, class Local>
struct Slot {
    // Each Interface and Local pair gets its own static pointer, created on first use, so it does
    // not depend on the order in which globals are initialised. It is returned by reference
    // because Shared and Set must change the same pointer.
    static std::shared_ptr<Interface>& Held() {
        static std::shared_ptr<Interface> held;
        return held;
    }
    // The reference does not keep the object alive. It is good only while the slot or another
    // owner holds the SDK, so callers should fetch it again after an Install or ResetAll rather
    // than store it.
    static Interface& Get() { return *Shared(); }
    // Returns a copy of the pointer, which makes the caller an owner too: the object then outlives
    // its replacement in the slot.
    static std::shared_ptr<Interface> Shared() {
        auto& held = Held();
        if (!held) held = std::make_shared<Local>();
        return held;
    }
    static void Set(std::shared_ptr<Interface> sdk) { Held() = std::move(sdk); }
};

using FirebaseAnalyticsSlot = Slot<FirebaseAnalyticsSdk, LocalFirebaseAnalytics>;
using GameAnalyticsSlot = Slot<GameAnalyticsSdk, LocalGameAnalytics>;
using ByteBrewSlot = Slot<ByteBrewSdk, LocalByteBrew>;
using CrashlyticsSlot = Slot<CrashlyticsSdk, LocalCrashlytics>;
using AdjustSlot = Slot<AdjustSdk, LocalAdjust>;
using AdMediationSlot = Slot<AdMediationSdk, LocalAdMediation>;
using AmazonAdsSlot = Slot<AmazonAdsSdk, LocalAmazonAds>;
using InGameAdsSlot = Slot<InGameAdsSdk, LocalInGameAds>;
using AudioAdsSlot = Slot<AudioAdsSdk, LocalAudioAds>;
using StoreSlot = Slot<StoreSdk, LocalStore>;
using KinoaSlot = Slot<KinoaSdk, LocalKinoa>;
using FirebaseAppSlot = Slot<FirebaseAppSdk, LocalFirebaseApp>;
using FirebaseAuthSlot = Slot<FirebaseAuthSdk, LocalFirebaseAuth>;
using FirebaseMessagingSlot = Slot<FirebaseMessagingSdk, LocalFirebaseMessaging>;
using GamesServicesSlot = Slot<GamesServicesSdk, LocalGamesServices>;
using InAppMessagingSlot = Slot<InAppMessagingSdk, LocalInAppMessaging>;
using FacebookSlot = Slot<FacebookSdk, LocalFacebook>;
using MistplaySlot = Slot<MistplaySdk, LocalMistplay>;
using ConnectivitySlot = Slot<ConnectivitySdk, LocalConnectivity>;
using RemoteConfigSlot = Slot<RemoteConfigSdk, LocalRemoteConfig>;
using CloudFunctionsSlot = Slot<CloudFunctionsSdk, LocalCloudFunctions>;
using AddressablesSlot = Slot<AddressablesSdk, LocalAddressables>;

} // namespace

// The getters can return a reference without a null check, since Get fills an empty slot first,
// even after an Install with a null pointer.
FirebaseAnalyticsSdk& SdkRegistry::FirebaseAnalytics() { return FirebaseAnalyticsSlot::Get(); }
std::shared_ptr<FirebaseAnalyticsSdk> SdkRegistry::SharedFirebaseAnalytics() { return FirebaseAnalyticsSlot::Shared(); }
// Take the pointer on the main thread and capture it in the callback; calling this from the worker
// would touch the unlocked slot.
std::shared_ptr<FirebaseAuthSdk> SdkRegistry::SharedFirebaseAuth() { return FirebaseAuthSlot::Shared(); }
std::shared_ptr<FirebaseMessagingSdk> SdkRegistry::SharedFirebaseMessaging() { return FirebaseMessagingSlot::Shared(); }
GameAnalyticsSdk& SdkRegistry::GameAnalytics() { return GameAnalyticsSlot::Get(); }
ByteBrewSdk& SdkRegistry::ByteBrew() { return ByteBrewSlot::Get(); }
CrashlyticsSdk& SdkRegistry::Crashlytics() { return CrashlyticsSlot::Get(); }
AdjustSdk& SdkRegistry::Adjust() { return AdjustSlot::Get(); }
AdMediationSdk& SdkRegistry::AdMediation() { return AdMediationSlot::Get(); }
AmazonAdsSdk& SdkRegistry::AmazonAds() { return AmazonAdsSlot::Get(); }
InGameAdsSdk& SdkRegistry::InGameAds() { return InGameAdsSlot::Get(); }
AudioAdsSdk& SdkRegistry::AudioAds() { return AudioAdsSlot::Get(); }
StoreSdk& SdkRegistry::Store() { return StoreSlot::Get(); }
KinoaSdk& SdkRegistry::Kinoa() { return KinoaSlot::Get(); }
FirebaseAppSdk& SdkRegistry::FirebaseApp() { return FirebaseAppSlot::Get(); }
// Reads the same slot as SharedFirebaseAuth, so both give the same object until another one is
// installed.
FirebaseAuthSdk& SdkRegistry::FirebaseAuth() { return FirebaseAuthSlot::Get(); }
FirebaseMessagingSdk& SdkRegistry::FirebaseMessaging() { return FirebaseMessagingSlot::Get(); }
GamesServicesSdk& SdkRegistry::GamesServices() { return GamesServicesSlot::Get(); }
InAppMessagingSdk& SdkRegistry::InAppMessaging() { return InAppMessagingSlot::Get(); }
FacebookSdk& SdkRegistry::Facebook() { return FacebookSlot::Get(); }
MistplaySdk& SdkRegistry::Mistplay() { return MistplaySlot::Get(); }
ConnectivitySdk& SdkRegistry::Connectivity() { return ConnectivitySlot::Get(); }
RemoteConfigSdk& SdkRegistry::RemoteConfig() { return RemoteConfigSlot::Get(); }
CloudFunctionsSdk& SdkRegistry::CloudFunctions() { return CloudFunctionsSlot::Get(); }
AddressablesSdk& SdkRegistry::Addressables() { return AddressablesSlot::Get(); }

// The overload is chosen by the pointer's type: a shared_ptr to a class derived from StoreSdk
// lands in the store slot. A bare nullptr fits every overload and does not compile, so a typed
// null pointer is needed to empty one slot.
void SdkRegistry::Install(std::shared_ptr<FirebaseAnalyticsSdk> sdk) { FirebaseAnalyticsSlot::Set(std::move(sdk)); }
void SdkRegistry::Install(std::shared_ptr<GameAnalyticsSdk> sdk) { GameAnalyticsSlot::Set(std::move(sdk)); }
void SdkRegistry::Install(std::shared_ptr<ByteBrewSdk> sdk) { ByteBrewSlot::Set(std::move(sdk)); }
void SdkRegistry::Install(std::shared_ptr<CrashlyticsSdk> sdk) { CrashlyticsSlot::Set(std::move(sdk)); }
void SdkRegistry::Install(std::shared_ptr<AdjustSdk> sdk) { AdjustSlot::Set(std::move(sdk)); }
void SdkRegistry::Install(std::shared_ptr<AdMediationSdk> sdk) { AdMediationSlot::Set(std::move(sdk)); }
void SdkRegistry::Install(std::shared_ptr<AmazonAdsSdk> sdk) { AmazonAdsSlot::Set(std::move(sdk)); }
void SdkRegistry::Install(std::shared_ptr<InGameAdsSdk> sdk) { InGameAdsSlot::Set(std::move(sdk)); }
void SdkRegistry::Install(std::shared_ptr<AudioAdsSdk> sdk) { AudioAdsSlot::Set(std::move(sdk)); }
void SdkRegistry::Install(std::shared_ptr<StoreSdk> sdk) { StoreSlot::Set(std::move(sdk)); }
void SdkRegistry::Install(std::shared_ptr<KinoaSdk> sdk) { KinoaSlot::Set(std::move(sdk)); }
void SdkRegistry::Install(std::shared_ptr<FirebaseAppSdk> sdk) { FirebaseAppSlot::Set(std::move(sdk)); }
// A worker still holding the pointer from SharedFirebaseAuth goes on with the old object, while
// later getters see the new one.
void SdkRegistry::Install(std::shared_ptr<FirebaseAuthSdk> sdk) { FirebaseAuthSlot::Set(std::move(sdk)); }
void SdkRegistry::Install(std::shared_ptr<FirebaseMessagingSdk> sdk) { FirebaseMessagingSlot::Set(std::move(sdk)); }
void SdkRegistry::Install(std::shared_ptr<GamesServicesSdk> sdk) { GamesServicesSlot::Set(std::move(sdk)); }
void SdkRegistry::Install(std::shared_ptr<InAppMessagingSdk> sdk) { InAppMessagingSlot::Set(std::move(sdk)); }
void SdkRegistry::Install(std::shared_ptr<FacebookSdk> sdk) { FacebookSlot::Set(std::move(sdk)); }
void SdkRegistry::Install(std::shared_ptr<MistplaySdk> sdk) { MistplaySlot::Set(std::move(sdk)); }
void SdkRegistry::Install(std::shared_ptr<ConnectivitySdk> sdk) { ConnectivitySlot::Set(std::move(sdk)); }
void SdkRegistry::Install(std::shared_ptr<RemoteConfigSdk> sdk) { RemoteConfigSlot::Set(std::move(sdk)); }
void SdkRegistry::Install(std::shared_ptr<CloudFunctionsSdk> sdk) { CloudFunctionsSlot::Set(std::move(sdk)); }
void SdkRegistry::Install(std::shared_ptr<AddressablesSdk> sdk) { AddressablesSlot::Set(std::move(sdk)); }

void SdkRegistry::ResetAll() {
    FirebaseAnalyticsSlot::Set(nullptr);
    GameAnalyticsSlot::Set(nullptr);
    ByteBrewSlot::Set(nullptr);
    CrashlyticsSlot::Set(nullptr);
    AdjustSlot::Set(nullptr);
    AdMediationSlot::Set(nullptr);
    AmazonAdsSlot::Set(nullptr);
    InGameAdsSlot::Set(nullptr);
    AudioAdsSlot::Set(nullptr);
    StoreSlot::Set(nullptr);
    KinoaSlot::Set(nullptr);
    FirebaseAppSlot::Set(nullptr);
    // Drops the object only; the auth.json that LocalFirebaseAuth keeps is not removed by this
    // call.
    FirebaseAuthSlot::Set(nullptr);
    FirebaseMessagingSlot::Set(nullptr);
    GamesServicesSlot::Set(nullptr);
    InAppMessagingSlot::Set(nullptr);
    FacebookSlot::Set(nullptr);
    MistplaySlot::Set(nullptr);
    ConnectivitySlot::Set(nullptr);
    RemoteConfigSlot::Set(nullptr);
    CloudFunctionsSlot::Set(nullptr);
    AddressablesSlot::Set(nullptr);
}

} // namespace sdk
