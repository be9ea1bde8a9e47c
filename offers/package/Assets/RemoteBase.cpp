/*
 * Compares and rewrites locations by plain, case-sensitive text prefixes, with the placeholder
 * prefix taken from the shared settings at each call.
 */
#include "offers/package/Assets/RemoteBase.h"

#include "offers/package/Assets/OfferAssetSettings.h"

namespace Pemrak::ExternalOffers::Assets {

std::string RemoteBase::PathPart(const std::string& basePath) {
    const size_t first = basePath.find_first_not_of('/');
    if (first == std::string::npos) return "";
    // Inner slashes stay: "//a/b/" becomes "a/b/".
    return basePath.substr(first, basePath.find_last_not_of('/') - first + 1) + "/";
}

bool RemoteBase::Owns(const std::string& base, const std::string& url) {
    if (url.empty()) return false;
    return url.starts_with(OfferAssetSettings::Shared().CatalogPlaceholderPrefix) || url.starts_with(base);
}

std::string RemoteBase::Transform(const std::string& base, const std::string& url) {
    const std::string& prefix = OfferAssetSettings::Shared().CatalogPlaceholderPrefix;
    // A location without the placeholder, such as one already under the base, passes through
    // unchanged.
    if (!url.starts_with(prefix)) return url;
    return base + url.substr(prefix.size());
}

} // namespace Pemrak::ExternalOffers::Assets
