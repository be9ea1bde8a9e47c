#pragma once

#include "offers/package/UI/OfferPopupBase.h"
#include "offers/package/UI/OfferRewardDisplay.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
}

namespace Pemrak::ExternalOffers::UI {

class OfferRewardItem;

// The standard offer popup: its rewards, a close button and a call to action.
class OfferPopup : public OfferPopupBase {
public:
    engine::Weak<engine::Button> _closeButton;
    engine::Weak<engine::Button> _ctaButton;
    // The pattern row, kept hidden; RowFactory makes a copy of it under a parent.
    engine::Weak<OfferRewardItem> _rewardTemplate;
    std::function<OfferRewardItem*(engine::GameObject& parent)> RowFactory;

    // One row per reward, in order, in place of the rows made before.
    void SetRewards(const std::vector<OfferRewardDisplay>& rewards);
    size_t RewardRowCount() const;

protected:
    void Awake() override { WireButtons(); }
    // Binds the close button to Close and the call to action to the facade's notice, then Close.
    virtual void WireButtons();
    void SetCloseButtonShown(bool shown) override;

private:
    std::vector<engine::Weak<OfferRewardItem>> _rewardItems;
};

} // namespace Pemrak::ExternalOffers::UI
