/*
 * Replaces the audio-ad SDK in tests: actions are recorded, while the initialised state and
 * availability are public fields set by the test. Creating, showing or removing an ad changes
 * neither of them.
 */
#pragma once

#include "sdk/ads/AudioAdsSdk.h"
#include "sdk/core/CallRecorder.h"

#include <set>
#include <string>

namespace sdk {

// Records every call by method name with {placement} or {app_key}/{paused};
// LinkIconToRect keeps the rectangle it was given.
// Initialisation is answered by the test (SimulateInitialized, or raising
// OnInitializationFailed); availability follows Available.
class FakeAudioAds final : public AudioAdsSdk {
public:
    void RequestTrackingAuthorization() override { Calls.Record("RequestTrackingAuthorization"); }
    void Initialize(const std::string& appKey) override { Calls.Record("Initialize", {{"app_key", appKey}}); }
    bool IsInitialized() const override { return Initialized; }
    void OnApplicationPause(bool paused) override { Calls.Record("OnApplicationPause", {{"paused", paused}}); }
    void CreateAudioIconAd(const std::string& placementId) override { Record("CreateAudioIconAd", placementId); }
    // A placement is available exactly while the test keeps its id in Available; showing it does
    // not use it up.
    bool IsAdAvailable(const std::string& placementId) const override { return Available.count(placementId) > 0; }
    void ShowAd(const std::string& placementId) override { Record("ShowAd", placementId); }
    void RemoveAd(const std::string& placementId) override { Record("RemoveAd", placementId); }
    void LinkIconToRect(const std::string& placementId, engine::GameObject& rect, IconPosition, engine::Canvas*,
                        IconSizing) override {
        // Keeps a plain pointer without owning the object, so it may be read only while that
        // object lives. The position, canvas and sizing are neither kept nor recorded.
        LinkedRect = &rect;
        Record("LinkIconToRect", placementId);
    }

    void SimulateInitialized() {
        // Set before the event, so listeners already see IsInitialized as true. Raising
        // OnInitializationFailed leaves it unchanged.
        Initialized = true;
        OnInitializationFinished.Invoke();
    }

    bool Initialized = false;
    std::set<std::string> Available;
    engine::GameObject* LinkedRect = nullptr;
    CallRecorder Calls;

private:
    void Record(const char* name, const std::string& placement) { Calls.Record(name, {{"placement", placement}}); }
};

} // namespace sdk
