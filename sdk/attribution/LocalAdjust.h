#pragma once

#include "sdk/attribution/AdjustSdk.h"

namespace sdk {

// Appends what would be sent to attribution.jsonl (tokens as fingerprints).
// Identity answers come from settings/attribution.json ("LocalDeviceId",
// "LocalGoogleAdId", "LocalNetwork", "LocalCampaign"); without them the SDK has no id and no
// attribution, as on a device the service has not seen yet.
class LocalAdjust final : public AdjustSdk {
public:
    void Start(const Config& config) override;
    void TrackEvent(const Event& event) override;
    void TrackAdRevenue(const AdRevenue& revenue) override;
    void TrackPlayStoreSubscription(const PlayStoreSubscription& subscription) override;
    void GetAdid(std::function<void(const std::string&)> onAnswer) override;
    void GetAttribution(std::function<void(const std::optional<Attribution>&)> onAnswer) override;
    void GetGoogleAdId(std::function<void(const std::string&)> onAnswer) override;
};

} // namespace sdk
