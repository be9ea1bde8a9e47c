/*
 * Maps locations onto an object storage base and adds the bearer header to requests. The token
 * arrives separately through SetToken; until then requests go out without the header.
 */
#include "offers/package/Assets/R2AssetSource.h"

#include "offers/package/Assets/RemoteBase.h"

namespace Pemrak::ExternalOffers::Assets {

R2AssetSource::R2AssetSource(const std::string& baseUrl, const std::string& basePath, const std::string& catalogFileName) {
    std::string base = baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // The base ends in "/" either way, so names can be appended directly: "host//" with "/a/b/"
    // gives "host/a/b/".
    _base = base + "/" + RemoteBase::PathPart(basePath);
    if (!catalogFileName.empty()) _catalogUrl = _base + catalogFileName;
}

bool R2AssetSource::Owns(const std::string& url) const { return RemoteBase::Owns(_base, url); }

std::string R2AssetSource::TransformId(const std::string& url) const { return RemoteBase::Transform(_base, url); }

void R2AssetSource::Authorize(engine::WebRequestOptions& request) const {
    if (_token && !_token->empty()) request.Headers.emplace_back("Authorization", "Bearer " + *_token);
}

} // namespace Pemrak::ExternalOffers::Assets
