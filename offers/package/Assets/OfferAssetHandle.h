#pragma once

#include "offers/package/Assets/OfferTemplate.h"
#include "sdk/assets/AddressablesSdk.h"

#include <memory>
#include <string>

namespace Pemrak::ExternalOffers::Assets {

// A loaded popup or widget template and the asset system's handle that keeps it.
struct OfferAssetHandle {
    std::string Address;
    std::shared_ptr<const OfferTemplate> Template;
    sdk::AddressablesSdk::Handle Internal;
};

} // namespace Pemrak::ExternalOffers::Assets
