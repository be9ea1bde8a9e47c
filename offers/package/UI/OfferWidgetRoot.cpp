/*
 * Waits frame by frame for the facade, then registers the node, and withdraws it on destruction
 * only if that registration took place.
 */
#include "offers/package/UI/OfferWidgetRoot.h"

#include "offers/package/PemrakExternalOffers.h"

namespace Pemrak::ExternalOffers::UI {

engine::Routine OfferWidgetRoot::Register() {
    while (PemrakExternalOffers::Instance() == nullptr) co_await engine::NextFrame();
    PemrakExternalOffers::Instance()->SetWidgetsRoot(&GetGameObject());
    _registered = true;
}

void OfferWidgetRoot::OnDestroy() {
    PemrakExternalOffers* facade = PemrakExternalOffers::Instance();
    // Without a managed flow, ClearWidgetsRoot would only warn.
    if (_registered && facade != nullptr && facade->ManagedFlow() != nullptr) facade->ClearWidgetsRoot(&GetGameObject());
}

} // namespace Pemrak::ExternalOffers::UI
