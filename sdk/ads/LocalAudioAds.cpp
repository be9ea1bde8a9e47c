#include "sdk/ads/LocalAudioAds.h"

#include "engine/core/Log.h"
#include "sdk/core/SdkScheduler.h"

namespace sdk {

void LocalAudioAds::Initialize(const std::string& appKey) {
    std::weak_ptr<LocalAudioAds> self = weak_from_this();
    const bool hasKey = !appKey.empty();
    SdkScheduler::Soon([self, hasKey] {
        auto sdk = self.lock();
        if (!sdk) return;
        if (!hasKey) {
            sdk->OnInitializationFailed.Invoke(1, "No app key is set");
            return;
        }
        sdk->initialized = true;
        sdk->OnInitializationFinished.Invoke();
    });
}

void LocalAudioAds::CreateAudioIconAd(const std::string& placementId) {
    if (initialized && !placementId.empty()) placements.insert(placementId);
}

bool LocalAudioAds::IsAdAvailable(const std::string& placementId) const {
    return initialized && placements.count(placementId) > 0;
}

void LocalAudioAds::ShowAd(const std::string& placementId) {
    if (IsAdAvailable(placementId)) engine::Log::Info("[LocalAudioAds] ShowAd: icon ad shown");
}

} // namespace sdk
