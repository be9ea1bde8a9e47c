/*
 * Loads one canvas ad for the loading screen and tracks it in CurrentStatus. LoadAd either fails
 * at once or starts the Load routine, which waits until the integration is initialized and then
 * asks the SDK itself, so this ad never enters the integration's per-placement cache. The SDK's
 * answer comes back through weak handles to OnAdLoaded or OnAdFailedToLoad, which set the final
 * status.
 */
#include "shop/GMAImmersiveAdAppLoaderPlacement.h"

#include "engine/core/Log.h"
#include "engine/input/Camera.h"
#include "foundation/time/DeviceClock.h"
#include "foundation/utils/Utils.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/core/SdkSettings.h"
#include "services/AnalyticsManager.h"
#include "shop/GMAImmersiveIntegration.h"

namespace {
constexpr const char* Tag = "[GMAImmersiveAdAppLoaderPlacement]";
}

void GMAImmersiveAdAppLoaderPlacement::Awake() {
    // An ad unit set before Awake wins over the build setting.
    if (AdUnitId.empty()) AdUnitId = sdk::SdkSettings::Text(sdk::SdkSettings::Load("ads"), "AppLoaderAdUnit");
}

void GMAImmersiveAdAppLoaderPlacement::LoadAd() {
    // Only a load in progress blocks a new one; after Loaded or Failed another call starts again.
    if (CurrentStatus == Status::Loading) return;
    engine::Log::Info(std::string(Tag) + " Start loading immersive ad");
    GMAImmersiveIntegration* integration = GMAImmersiveIntegration::Instance();
    if (integration == nullptr || GMAImmersiveIntegration::IsDisabled) {
        CurrentStatus = Status::Failed;
        if (integration == nullptr) engine::Log::Error(std::string(Tag) + " GMAImmersiveIntegration is null");
        return;
    }
    // Set before the routine starts, so a second call is turned away even while Load is still
    // waiting for the SDK.
    CurrentStatus = Status::Loading;
    StartRoutine(Load());
}

engine::Routine GMAImmersiveAdAppLoaderPlacement::Load() {
    for (;;) {
        // The instance is looked up again on each pass, because it can change or go away between
        // frames.
        GMAImmersiveIntegration* integration = GMAImmersiveIntegration::Instance();
        if (integration != nullptr && integration->IsInitialized) break;
        co_await engine::EndOfFrame();
    }
    GMAImmersiveIntegration::Instance()->SetRenderingCam(GetRenderingCamera());
    // The SDK keeps these callbacks and may run them after the loading screen is gone; a weak
    // handle then turns them into no-ops.
    engine::Weak<GMAImmersiveAdAppLoaderPlacement> self = this;
    sdk::InGameAdsSdk::LoadCallbacks callbacks;
    callbacks.OnLoaded = [self](std::shared_ptr<sdk::InGameAd> ad) {
        if (auto* placement = self.Get()) {
            // Stored before OnAdLoaded sets the status, so whoever sees Loaded also finds the ad.
            placement->Ad = std::move(ad);
            placement->OnAdLoaded();
        }
    };
    callbacks.OnImpression = [self] {
        if (auto* placement = self.Get()) placement->OnAdImpression();
    };
    callbacks.OnPaid = [self](const sdk::InGameAdsSdk::AdValue& value) {
        if (auto* placement = self.Get()) placement->OnAdPaidEvent(value);
    };
    callbacks.OnFailed = [self](const std::string& message) {
        if (auto* placement = self.Get()) placement->OnAdFailedToLoad(message);
    };
    sdk::SdkRegistry::InGameAds().LoadAd(AdUnitId, {1, 1}, sdk::InGameAdsSdk::DisplayType::Canvas, true, callbacks);
}

float GMAImmersiveAdAppLoaderPlacement::TimePassed() const {
    return static_cast<float>((DeviceClock::LocalNow() - _startTime).TotalSeconds());
}

engine::Camera* GMAImmersiveAdAppLoaderPlacement::GetRenderingCamera() {
    // The handle empties when the camera is destroyed, and the next call then looks for a new one.
    if (engine::Camera* cached = renderingCam.Get()) return cached;
    renderingCam = Utils::GetRenderingCamera(GetTransform());
    return renderingCam.Get();
}

void GMAImmersiveAdAppLoaderPlacement::OnAdLoaded() {
    CurrentStatus = Status::Loaded;
    _startTime = DeviceClock::LocalNow();
    AnalyticsManager::LogEvent("native_immersive_game_start_ad_shown");
    engine::Log::Info(std::string(Tag) + " Ad loaded");
}

void GMAImmersiveAdAppLoaderPlacement::OnAdFailedToLoad(const std::string& error) {
    CurrentStatus = Status::Failed;
    AnalyticsManager::LogEvent("native_immersive_game_start_ad_not_shown");
    engine::Log::Error(std::string(Tag) + " Ad failed to load: " + error);
}

void GMAImmersiveAdAppLoaderPlacement::OnAdImpression() { engine::Log::Info(std::string(Tag) + " Ad impression"); }

void GMAImmersiveAdAppLoaderPlacement::OnAdPaidEvent(const sdk::InGameAdsSdk::AdValue& value) {
    GMAImmersiveIntegration::RevenueReport(value, Tag);
}
