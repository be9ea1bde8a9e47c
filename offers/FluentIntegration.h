#pragma once

#include "offers/AffiliateLinkIntegration.h"

// The Fluent partner's link offer (remote JSON "FluentConfig", members "fluent_...").
class FluentIntegration : public AffiliateLinkIntegration<FluentIntegration> {
public:
    void Init() override;
    bool TryShowPopup() override;
    void ApplyRemoteConfig(std::string_view remoteText) override;
    std::string GetIntegrationId() const override { return "fluent"; }
    bool HasClaimedRewards() const override;
    void MarkRewardIsClaimed() override;
};
