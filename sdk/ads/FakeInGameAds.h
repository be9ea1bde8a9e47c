#pragma once

#include "sdk/ads/InGameAdsSdk.h"
#include "sdk/core/CallRecorder.h"
#include "sdk/core/FakeScript.h"

#include <memory>
#include <vector>

namespace sdk {

// Records "Initialize", "InitializeInGameAds", "SetRenderingCamera" and
// "LoadAd" {unit}; answers them by the script of the same names. A successful
// load hands a new ad (kept in Ads); each load's callbacks are kept in Loads so
// a test can also report impressions and paid values.
class FakeInGameAds final : public InGameAdsSdk {
public:
    void Initialize(std::function<void()> onComplete) override;
    void InitializeInGameAds(std::function<void()> onComplete) override;
    void SetRenderingCamera(engine::Camera* camera) override;
    void LoadAd(const std::string& adUnit, AspectRatio ratio, DisplayType type, bool immersiveVideo,
                LoadCallbacks callbacks) override;

    engine::Camera* RenderingCamera = nullptr;
    std::vector<std::shared_ptr<InGameAd>> Ads;
    std::vector<LoadCallbacks> Loads;
    CallRecorder Calls;
    FakeScript Script;
};

} // namespace sdk
