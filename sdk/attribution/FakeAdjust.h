#pragma once

#include "sdk/attribution/AdjustSdk.h"
#include "sdk/core/CallRecorder.h"
#include "sdk/core/FakeScript.h"

namespace sdk {

// Records "Start" {app_token}, "TrackEvent" {token, partner_parameters},
// "TrackAdRevenue", "TrackPlayStoreSubscription", "GetAdid", "GetAttribution"
// and "GetGoogleAdId". The three queries answer with the values below as the
// script says (operation names as the methods; a failure answers empty).
class FakeAdjust final : public AdjustSdk {
public:
    void Start(const Config& config) override;
    void TrackEvent(const Event& event) override;
    void TrackAdRevenue(const AdRevenue& revenue) override;
    void TrackPlayStoreSubscription(const PlayStoreSubscription& subscription) override;
    void GetAdid(std::function<void(const std::string&)> onAnswer) override;
    void GetAttribution(std::function<void(const std::optional<Attribution>&)> onAnswer) override;
    void GetGoogleAdId(std::function<void(const std::string&)> onAnswer) override;

    std::string Adid;
    std::optional<Attribution> InstallAttribution;
    std::string GoogleAdId;
    CallRecorder Calls;
    FakeScript Script;
};

} // namespace sdk
