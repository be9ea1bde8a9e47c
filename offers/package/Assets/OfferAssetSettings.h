#pragma once

#include <string>

namespace Pemrak::ExternalOffers::Assets {

// Settings shared with the tool that builds the publisher's catalogs
// (settings/offers.json): the placeholder prefix of remote locations and the
// git host's raw-file endpoint.
struct OfferAssetSettings {
    std::string CatalogPlaceholderPrefix = "https://pemrak-offers.invalid/";
    std::string GitHubRawEndpoint = "https://raw.githubusercontent.com/";

    // Read once from the settings asset; the defaults above when it has none.
    static const OfferAssetSettings& Shared();
};

} // namespace Pemrak::ExternalOffers::Assets
