/*
 * Connects the popup's buttons to closing and to the facade, and rebuilds its reward rows on
 * request. Buttons, pattern row and made rows are held weakly, so parts that are missing or
 * already destroyed are skipped.
 */
#include "offers/package/UI/OfferPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "offers/package/PemrakExternalOffers.h"
#include "offers/package/UI/OfferRewardItem.h"

namespace Pemrak::ExternalOffers::UI {

void OfferPopup::WireButtons() {
    // The listeners hold a weak reference, so a click that arrives after the popup has gone does
    // nothing.
    engine::Weak<OfferPopup> self = this;
    if (engine::Button* close = _closeButton.Get())
        close->OnClick.Add([self] {
            if (OfferPopup* popup = self.Get()) popup->Close();
        });
    if (engine::Button* cta = _ctaButton.Get())
        cta->OnClick.Add([self] {
            OfferPopup* popup = self.Get();
            if (popup == nullptr) return;
            if (PemrakExternalOffers* facade = PemrakExternalOffers::Instance()) facade->NotifyPopupCtaClicked(popup);
            // Looked up again because handling the notice may have destroyed the popup.
            if (OfferPopup* still = self.Get()) still->Close();
        });
}

void OfferPopup::SetCloseButtonShown(bool shown) {
    if (engine::Button* close = _closeButton.Get()) close->GetGameObject().SetActive(shown);
}

size_t OfferPopup::RewardRowCount() const {
    size_t count = 0;
    for (const auto& row : _rewardItems) count += row && !row->GetGameObject().IsDestroying() ? 1 : 0;
    return count;
}

void OfferPopup::SetRewards(const std::vector<OfferRewardDisplay>& rewards) {
    OfferRewardItem* pattern = _rewardTemplate.Get();
    if (pattern == nullptr) return;
    for (const auto& row : _rewardItems)
        if (OfferRewardItem* item = row.Get()) {
            // Hidden first, so an old row can't show beside the new ones while its destruction is
            // pending.
            item->GetGameObject().SetActive(false);
            GetRuntime().Destroy(item->GetGameObject());
        }
    _rewardItems.clear();
    pattern->GetGameObject().SetActive(false);
    engine::GameObject* parent = pattern->GetGameObject().Parent();
    // The old rows are already gone here, so without a parent or a factory the popup is left with
    // none.
    if (parent == nullptr || !RowFactory) return;
    for (const OfferRewardDisplay& reward : rewards) {
        OfferRewardItem* row = RowFactory(*parent);
        if (row == nullptr) continue;
        row->Set(reward);
        row->GetGameObject().SetActive(true);
        _rewardItems.emplace_back(row);
    }
}

} // namespace Pemrak::ExternalOffers::UI
