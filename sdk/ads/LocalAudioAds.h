#pragma once

#include "sdk/ads/AudioAdsSdk.h"

#include <memory>
#include <set>

namespace sdk {

// Audio ads for one machine: initialising with an app key finishes on the
// next frame (without one it fails); an icon ad is available once created,
// and is available again after it was shown. Playing the audio comes later.
class LocalAudioAds final : public AudioAdsSdk, public std::enable_shared_from_this<LocalAudioAds> {
public:
    void RequestTrackingAuthorization() override {}
    void Initialize(const std::string& appKey) override;
    bool IsInitialized() const override { return initialized; }
    void OnApplicationPause(bool paused) override {}
    void CreateAudioIconAd(const std::string& placementId) override;
    bool IsAdAvailable(const std::string& placementId) const override;
    void ShowAd(const std::string& placementId) override;
    void RemoveAd(const std::string& placementId) override { placements.erase(placementId); }

private:
    bool initialized = false;
    std::set<std::string> placements;
};

} // namespace sdk
