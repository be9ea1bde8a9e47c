#pragma once

#include "offers/AffiliateLinkIntegration.h"

// The Vybs partner's link offer (remote JSON "VybsConfig", members "vybs_...").
class VybsIntegration : public AffiliateLinkIntegration<VybsIntegration> {
public:
    void Init() override;
    bool TryShowPopup() override;
    void ApplyRemoteConfig(std::string_view remoteText) override;
    std::string GetIntegrationId() const override { return "vybs"; }
    bool HasClaimedRewards() const override;
    void MarkRewardIsClaimed() override;
};
