#pragma once

#include "offers/AffiliateLinkIntegration.h"

// The Almedia partner's link offer (remote JSON "AlmediaConfig", members "almedia_...").
class AlmediaIntegration : public AffiliateLinkIntegration<AlmediaIntegration> {
public:
    void Init() override;
    bool TryShowPopup() override;
    void ApplyRemoteConfig(std::string_view remoteText) override;
    std::string GetIntegrationId() const override { return "almedia"; }
    bool HasClaimedRewards() const override;
    void MarkRewardIsClaimed() override;
};
