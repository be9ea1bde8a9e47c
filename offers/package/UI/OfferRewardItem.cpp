/*
 * Fills a reward row from its data, handling picture and amount separately, so a row that lacks
 * one component still shows the other.
 */
#include "offers/package/UI/OfferRewardItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Pemrak::ExternalOffers::UI {

void OfferRewardItem::Set(const OfferRewardDisplay& reward) {
    if (engine::Image* icon = _icon.Get()) {
        icon->SetSprite(reward.Icon);
        icon->SetEnabled(!reward.Icon.Empty());
    }
    if (engine::Text* amount = _amountText.Get()) amount->SetText(reward.Amount > 0 ? std::to_string(reward.Amount) : "");
}

} // namespace Pemrak::ExternalOffers::UI
