/*
 * Runs the audio-ad SDK for the game: Awake fills the configuration, Start subscribes to the SDK's
 * results and initializes it, and the finished event creates the icon ad. OnGameStarted then
 * counts runs and shows the icon once enough have passed, under a rule that ApplyRemoteConfig can
 * replace. Ad removal is tested both at start and before each show, because it can be bought in
 * between.
 */
#include "shop/OdeeoIntergration.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "foundation/utils/RemoteNumbers.h"
#include "sdk/ads/AudioAdsSdk.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/core/SdkSettings.h"
#include "shop/IAPDataManager.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <limits>
#include <stdexcept>

namespace {
sdk::AudioAdsSdk& Sdk() { return sdk::SdkRegistry::AudioAds(); }
} // namespace

void OdeeoIntergration::Awake() {
    SingletonComponent<OdeeoIntergration>::Awake();
    // The base Awake runs first to settle which component is the instance; a duplicate stops here
    // and neither loads settings nor asks for tracking permission.
    if (Instance() != this) return;
    // Entries already present win over the settings file, which is read only when the list is
    // empty.
    if (configs.empty()) {
        auto settings = sdk::SdkSettings::Load("ads");
        configs.push_back({PlatformType::Android, sdk::SdkSettings::Text(settings, "AudioAppKey"),
                           sdk::SdkSettings::Text(settings, "AudioIconPlacementId")});
    }
    Sdk().RequestTrackingAuthorization();
}

void OdeeoIntergration::Start() {
    if (IAPDataManager::IsDisableAds()) return;
    engine::Weak<OdeeoIntergration> self = this;
    // Both handlers are added before Initialize, so a result raised during that call is heard. The
    // ids are kept because OnDestroy needs them to unsubscribe.
    finishedId = Sdk().OnInitializationFinished.Add([self] {
        OdeeoIntergration* odeeo = self.Get();
        if (odeeo == nullptr) return;
        engine::Log::Info("Odeeo SDK initialized successfully");
        if (odeeo->GetConfig() != nullptr) Sdk().CreateAudioIconAd(odeeo->IconPlacement());
    });
    failedId = Sdk().OnInitializationFailed.Add(
        [](int, const std::string& error) { engine::Log::Error("Odeeo SDK initialization failed: " + error); });
    Sdk().Initialize(GetAppKey());
}

void OdeeoIntergration::OnDestroy() {
    Sdk().OnInitializationFinished.Remove(finishedId);
    Sdk().OnInitializationFailed.Remove(failedId);
    SingletonComponent<OdeeoIntergration>::OnDestroy();
}

void OdeeoIntergration::OnApplicationPause(bool paused) { Sdk().OnApplicationPause(paused); }

// Returns the first Android entry, or null without one. The pointer leads into `configs`, so it
// must not be kept across a change to that vector.
const OdeeoIntergration::Config* OdeeoIntergration::GetConfig() const {
    for (const auto& config : configs)
        if (config.Platform == PlatformType::Android) return &config;
    return nullptr;
}

std::string OdeeoIntergration::GetAppKey() const {
    const Config* config = GetConfig();
    return config ? config->AppKey : std::string();
}

std::string OdeeoIntergration::IconPlacement() const {
    const Config* config = GetConfig();
    return config ? config->IconPlacementId : std::string();
}

void OdeeoIntergration::ApplyRemoteConfig(std::string_view remoteText) {
    if (remoteText.empty()) return;
    try {
        const nlohmann::json json = engine::ReadBoundedJsonOrThrow(remoteText);
        if (!json.is_object()) throw std::runtime_error("OdeeoConfig is not a JSON object");
        // Values are read into a copy that is stored only after both have passed. With a valid
        // "Enable" and a negative "Frequency", the range check throws and neither changes; a key
        // that is absent keeps its current value.
        PresentConfig next = presentConfig;
        if (auto it = json.find("Enable"); it != json.end()) next.Enable = it->get<bool>();
        if (auto it = json.find("Frequency"); it != json.end())
            next.Frequency = RemoteNumbers::RequireInt32(*it, 0, std::numeric_limits<int32_t>::max(), "Frequency");
        presentConfig = next;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[OdeeoIntergartion] ApplyRemoteConfig: ") + e.what());
    }
}

void OdeeoIntergration::OnGameStarted(GameMode) {
    ++gameStartedCount;
    // ShowIconAd stands last because it really shows the ad, so the other conditions must hold
    // first. With Frequency 3, the first two starts only count and the third tries. If no ad is
    // available the count is not reset, so the fourth start tries again.
    if (presentConfig.Enable && !IAPDataManager::IsDisableAds() && gameStartedCount >= presentConfig.Frequency &&
        ShowIconAd()) {
        engine::Log::Info("Odeeo icon ad shown");
        gameStartedCount = 0;
    }
}

// Returns true only when an ad was handed to the SDK to show; the caller relies on this to restart
// its count. An empty placement id is treated like an unavailable ad.
bool OdeeoIntergration::ShowIconAd() {
    const std::string placement = IconPlacement();
    if (!placement.empty() && Sdk().IsAdAvailable(placement)) {
        Sdk().ShowAd(placement);
        return true;
    }
    engine::Log::Info("Odeeo icon ad is not available");
    return false;
}

void OdeeoIntergration::RemoveIconAd() {
    const std::string placement = IconPlacement();
    if (!placement.empty()) Sdk().RemoveAd(placement);
}
