/*
 * Answers in-game ad calls by script, recording each call first. Impressions and paid values are
 * not scripted; a test raises them through the callbacks kept in Loads.
 */
#include "sdk/ads/FakeInGameAds.h"

namespace sdk {

void FakeInGameAds::Initialize(std::function<void()> onComplete) {
    Calls.Record("Initialize");
    // The interface offers no failure callback for this step, so none is given.
    Script.Respond("Initialize", std::move(onComplete), nullptr);
}

void FakeInGameAds::InitializeInGameAds(std::function<void()> onComplete) {
    Calls.Record("InitializeInGameAds");
    Script.Respond("InitializeInGameAds", std::move(onComplete), nullptr);
}

void FakeInGameAds::SetRenderingCamera(engine::Camera* camera) {
    RenderingCamera = camera;
    // The record says only whether a camera was given; the pointer itself is in RenderingCamera.
    Calls.Record("SetRenderingCamera", {{"set", camera != nullptr}});
}

void FakeInGameAds::LoadAd(const std::string& adUnit, AspectRatio ratio, DisplayType, bool immersiveVideo,
                           LoadCallbacks callbacks) {
    Calls.Record("LoadAd", {{"unit", adUnit}, {"ratio", {ratio.Width, ratio.Height}}, {"immersive", immersiveVideo}});
    // Stored before the script responds, so the entry is there even if the answer comes at once,
    // and for failed loads too.
    Loads.push_back(callbacks);
    Script.Respond(
        "LoadAd",
        [this, adUnit, callbacks] {
            auto ad = std::make_shared<InGameAd>(adUnit);
            Ads.push_back(ad);
            if (callbacks.OnLoaded) callbacks.OnLoaded(ad);
        },
        [callbacks](const std::string& reason) { if (callbacks.OnFailed) callbacks.OnFailed(reason); });
}

} // namespace sdk
