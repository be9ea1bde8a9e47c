#pragma once

#include "engine/core/Object.h"
#include "sdk/ads/AudioAdsSdk.h"

#include <map>
#include <memory>
#include <set>

namespace sdk {

// Audio ads for one machine: initialising with an app key finishes on the
// next frame (without one it fails); an icon ad is available once created,
// and is available again after it was shown. Showing plays a silent test ad
// for "LocalAudioAdSeconds" (settings/ads.json, default 15) of real time: a
// placeholder icon is drawn in the rectangle the placement is linked to, and
// the play and its end are appended to the journal audio_ads.jsonl.
class LocalAudioAds final : public AudioAdsSdk, public std::enable_shared_from_this<LocalAudioAds> {
public:
    static constexpr const char* IconName = "AudioIconAd";

    LocalAudioAds();
    void RequestTrackingAuthorization() override {}
    void Initialize(const std::string& appKey) override;
    bool IsInitialized() const override { return initialized; }
    void OnApplicationPause(bool paused) override {}
    void CreateAudioIconAd(const std::string& placementId) override;
    bool IsAdAvailable(const std::string& placementId) const override;
    void ShowAd(const std::string& placementId) override;
    void RemoveAd(const std::string& placementId) override;
    void LinkIconToRect(const std::string& placementId, engine::GameObject& rect, IconPosition position,
                        engine::Canvas* canvas, IconSizing sizing) override;

    // The icon now drawn for the placement, or none.
    engine::GameObject* Icon(const std::string& placementId) const;

private:
    void DrawIcon(const std::string& placementId);
    void EndPlay(const std::string& placementId, int play);

    bool initialized = false;
    double playSeconds = 15;
    int plays = 0;
    std::set<std::string> placements;
    std::map<std::string, engine::Weak<engine::GameObject>> links;
    std::map<std::string, engine::Weak<engine::GameObject>> icons;
    std::map<std::string, int> playing;
};

} // namespace sdk
