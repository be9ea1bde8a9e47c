#pragma once

#include "engine/core/Object.h"
#include "foundation/core/SingletonComponent.h"
#include "sdk/ads/InGameAdsSdk.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
class Transform;
} // namespace engine

// In-game display ads drawn inside the game's own screens: one loaded ad kept
// per placement ("level_map", "level_complete", "retry") for the next screen,
// laid out over a screen's reference rectangle when shown. The ad units per
// placement are build settings (settings/ads.json "InGameAdUnits").
class GMAImmersiveIntegration : public SingletonComponent<GMAImmersiveIntegration> {
public:
    struct AdUnitData {
        std::string Id;
        std::string AndroidAdUnitId;
        std::string IosAdUnitId;
        const std::string& GetAdUnitId() const { return AndroidAdUnitId; }
    };
    struct AdHolderData {
        std::shared_ptr<sdk::InGameAd> Ad;
        // A holder made without an ad counts as shown.
        bool IsShown = false;
        explicit AdHolderData(std::shared_ptr<sdk::InGameAd> ad) : Ad(std::move(ad)), IsShown(Ad == nullptr) {}
        void ShowAd() {
            if (Ad) Ad->Show();
            IsShown = true;
        }
        void Destroy() {
            if (Ad) Ad->Destroy();
            Ad.reset();
        }
    };
    struct RemoteConfigData {
        int LevelEndScreenFrequency = 0;
    };
    using Holder = std::shared_ptr<AdHolderData>;

    // Switches every in-game ad off: no start-up, every request answers with no ad.
    static inline bool IsDisabled = false;

    std::vector<AdUnitData> _adUnits;
    RemoteConfigData RemoteConfig;
    bool IsInitialized = false;

    engine::Camera* RenderingCam() const { return renderingCam.Get(); }
    void SetRenderingCam(engine::Camera* camera);

    // The remote JSON "GMAImmersiveAdConfig"; empty keeps the values, a broken text is logged.
    void ApplyRemoteConfig(std::string_view remoteText);

    // How long a show waits for its ad to load before it counts as failed;
    // an ad that comes later stays for the next show.
    static constexpr double ShowTimeOutSeconds = 5;

    // Keeps a loaded ad of the placement that was not shown yet; otherwise drops
    // a shown one and loads a new one. Without an ad unit the load fails at once.
    void RequestCanvasAd(const std::string& placementId, std::function<void(Holder)> onAdLoaded,
                         std::function<void()> onAdLoadFailed);
    // Exactly one of `onShowed` and `onFailed` runs, once: failed without an
    // ad unit, when the load fails or yields no ad, when the screen closed
    // meanwhile, and after ShowTimeOutSeconds without an answer.
    void ShowCanvasAd(const std::string& placementId, engine::Transform* reference, engine::Camera* renderingCam,
                      std::function<void()> onShowed, std::function<void()> onFailed);
    void RequestCanvasAd(const std::string& adUnit, sdk::InGameAdsSdk::AspectRatio ratio,
                         std::function<void(std::shared_ptr<sdk::InGameAd>)> onAdLoaded,
                         std::function<void(const std::string&)> onAdLoadFailed);
    void RequestAd(const std::string& adUnit, sdk::InGameAdsSdk::AspectRatio ratio, sdk::InGameAdsSdk::DisplayType type,
                   std::function<void(std::shared_ptr<sdk::InGameAd>)> onAdLoaded,
                   std::function<void(const std::string&)> onAdLoadFailed);
    static void SetAdLayoutInfo(sdk::InGameAd* ad, const engine::Transform* reference);

    // The loaded entry of a placement; null when there is none.
    Holder Entry(const std::string& placementId) const;
    static void RevenueReport(const sdk::InGameAdsSdk::AdValue& value, const char* tag);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Weak<engine::Camera> renderingCam;
    std::map<std::string, Holder> _inGameAds;
};
