#pragma once

#include "foundation/core/SceneObjects.h"
#include "offers/ui/UIAffiliateLink.h"
#include "offers/ui/UIButtonShowAffiliateLinkPopup.h"

#include <memory>

// The link popup of one partner, `Integration` being the partner's link offer.
template <class Integration>
class UIPartnerLink : public UIAffiliateLink {
public:
    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override {
        _integration = &Integration::Instance();
        UIAffiliateLink::Show(std::move(data), std::move(onCompleted));
    }
    std::string GetIntegrationId() const override { return Integration::Instance().GetIntegrationId(); }
    bool HasClaimedRewards() const override { return Integration::Instance().HasClaimedRewards(); }
    // The partner's flag, and its home button goes for good.
    void MarkRewardIsClaimed() override {
        Integration::Instance().MarkRewardIsClaimed();
        for (UIButtonShowAffiliateLinkPopup* button : SceneObjects::FindLive<UIButtonShowAffiliateLinkPopup>())
            if (button->IntegrationId() == GetIntegrationId()) button->Hide();
    }
};
