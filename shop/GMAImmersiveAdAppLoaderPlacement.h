#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"
#include "foundation/time/DateTime.h"
#include "sdk/ads/InGameAdsSdk.h"

#include <memory>
#include <string>

namespace engine {
class Camera;
}

// The loading screen's own in-game ad. The ad unit is a build setting
// (settings/ads.json "AppLoaderAdUnit").
class GMAImmersiveAdAppLoaderPlacement : public engine::Component {
public:
    enum class Status { None = 0, Loading = 1, Loaded = 2, Failed = 3 };

    std::string AdUnitId;
    Status CurrentStatus = Status::None;
    std::shared_ptr<sdk::InGameAd> Ad;

    // Nothing while loading; fails at once without the integration or with it disabled.
    void LoadAd();
    // Seconds on the device clock since the ad loaded.
    float TimePassed() const;
    engine::Camera* GetRenderingCamera();

    void OnAdLoaded();
    void OnAdFailedToLoad(const std::string& error);
    void OnAdImpression();
    void OnAdPaidEvent(const sdk::InGameAdsSdk::AdValue& value);

protected:
    void Awake() override;

private:
    engine::Routine Load();

    engine::Weak<engine::Camera> renderingCam;
    DateTime _startTime = DateTime::MinValue();
};
