/*
 * Builds every address from one raw base put together in the constructor, and leaves matching and
 * rewriting of URLs to RemoteBase with that base.
 */
#include "offers/package/Assets/GitHubAssetSource.h"

#include "offers/package/Assets/OfferAssetSettings.h"
#include "offers/package/Assets/RemoteBase.h"

namespace Pemrak::ExternalOffers::Assets {

GitHubAssetSource::GitHubAssetSource(const std::string& owner, const std::string& repo, const std::string& branch,
                                     const std::string& basePath, const std::string& catalogFileName,
                                     const std::string& token)
    : _token(token) {
    // The endpoint must end in a slash, as the owner follows it directly: owner "o", repo "r" and
    // branch "main" add "o/r/main/" before the base path.
    _rawBase = OfferAssetSettings::Shared().GitHubRawEndpoint + owner + "/" + repo + "/" + branch + "/" +
               RemoteBase::PathPart(basePath);
    // Without a file name the URL stays empty and the service skips the catalog load.
    if (!catalogFileName.empty()) _catalogUrl = _rawBase + catalogFileName;
}

bool GitHubAssetSource::Owns(const std::string& url) const { return RemoteBase::Owns(_rawBase, url); }

std::string GitHubAssetSource::TransformId(const std::string& url) const { return RemoteBase::Transform(_rawBase, url); }

void GitHubAssetSource::Authorize(engine::WebRequestOptions& request) const {
    // With no token the request goes out without the header.
    if (!_token.empty()) request.Headers.emplace_back("Authorization", "token " + _token);
}

} // namespace Pemrak::ExternalOffers::Assets
