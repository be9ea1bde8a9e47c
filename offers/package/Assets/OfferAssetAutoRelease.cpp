/*
 * Gives the bound handle back when the instance is destroyed.
 */
#include "offers/package/Assets/OfferAssetAutoRelease.h"

#include "offers/package/Assets/AddressableAssetService.h"
#include "offers/package/PemrakExternalOffers.h"

namespace Pemrak::ExternalOffers::Assets {

void OfferAssetAutoRelease::OnDestroy() {
    PemrakExternalOffers* facade = PemrakExternalOffers::Instance();
    // At shutdown the facade or its service may go first; the handle is then just dropped.
    if (_handle && facade != nullptr && facade->AssetService() != nullptr) facade->AssetService()->Release(&*_handle);
    _handle.reset();
}

} // namespace Pemrak::ExternalOffers::Assets
