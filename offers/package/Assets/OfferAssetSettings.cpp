/*
 * Reads the offers settings once, on the first call, and returns that same object from then on.
 */
#include "offers/package/Assets/OfferAssetSettings.h"

#include "sdk/core/SdkSettings.h"

namespace Pemrak::ExternalOffers::Assets {

const OfferAssetSettings& OfferAssetSettings::Shared() {
    static const OfferAssetSettings settings = [] {
        OfferAssetSettings read;
        const nlohmann::json json = sdk::SdkSettings::Load("offers");
        // Each field is taken separately: a missing or empty text keeps its default and leaves the
        // other field alone.
        if (std::string prefix = sdk::SdkSettings::Text(json, "CatalogPlaceholderPrefix"); !prefix.empty())
            read.CatalogPlaceholderPrefix = prefix;
        if (std::string endpoint = sdk::SdkSettings::Text(json, "GitHubRawEndpoint"); !endpoint.empty())
            read.GitHubRawEndpoint = endpoint;
        return read;
    }();
    return settings;
}

} // namespace Pemrak::ExternalOffers::Assets
