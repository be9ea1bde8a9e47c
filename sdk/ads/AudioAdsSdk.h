#pragma once

#include "engine/core/Event.h"

#include <string>

namespace sdk {

// The audio-ad SDK (Odeeo) as the game calls it.
class AudioAdsSdk {
public:
    virtual ~AudioAdsSdk() = default;

    engine::Event<> OnInitializationFinished;
    engine::Event<int, const std::string&> OnInitializationFailed;

    virtual void RequestTrackingAuthorization() = 0;
    virtual void Initialize(const std::string& appKey) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    virtual void CreateAudioIconAd(const std::string& placementId) = 0;
    virtual bool IsAdAvailable(const std::string& placementId) const = 0;
    virtual void ShowAd(const std::string& placementId) = 0;
    virtual void RemoveAd(const std::string& placementId) = 0;
};

} // namespace sdk
