#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "offers/package/UI/OfferRewardDisplay.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace Pemrak::ExternalOffers::UI {

// One reward row of an offer popup.
class OfferRewardItem : public engine::Component {
public:
    engine::Weak<engine::Image> _icon;
    engine::Weak<engine::Text> _amountText;

    // The picture (the image is switched off without one) and the amount (empty when not above 0).
    void Set(const OfferRewardDisplay& reward);
};

} // namespace Pemrak::ExternalOffers::UI
