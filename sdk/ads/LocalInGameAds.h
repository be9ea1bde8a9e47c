#pragma once

#include "sdk/ads/InGameAdsSdk.h"

#include <memory>

namespace sdk {

// In-game ads for one machine: both start-ups finish on the next frame; a
// load with an ad unit gives an ad after "LocalLoadDelaySeconds" of real time
// (settings/ads.json), whose first show reports an impression and the paid
// value "LocalInGameAdValueMicros" in "LocalCurrency" (default USD).
class LocalInGameAds final : public InGameAdsSdk, public std::enable_shared_from_this<LocalInGameAds> {
public:
    LocalInGameAds();
    void Initialize(std::function<void()> onComplete) override;
    void InitializeInGameAds(std::function<void()> onComplete) override;
    void SetRenderingCamera(engine::Camera* camera) override {}
    void LoadAd(const std::string& adUnit, AspectRatio ratio, DisplayType type, bool immersiveVideo,
                LoadCallbacks callbacks) override;

private:
    double loadDelaySeconds = 1;
    int64_t valueMicros = 0;
    std::string currency = "USD";
};

} // namespace sdk
