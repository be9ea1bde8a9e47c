#pragma once

#include "offers/package/Assets/IRemoteAssetSource.h"

namespace Pemrak::ExternalOffers::Assets {

// A repository's raw files on the git host, read with the configuration's token.
class GitHubAssetSource final : public IRemoteAssetSource {
public:
    GitHubAssetSource(const std::string& owner, const std::string& repo, const std::string& branch,
                      const std::string& basePath, const std::string& catalogFileName, const std::string& token);

    std::optional<std::string> CatalogUrl() const override { return _catalogUrl; }
    bool Owns(const std::string& url) const override;
    std::string TransformId(const std::string& url) const override;
    void Authorize(engine::WebRequestOptions& request) const override;
    // The repository token comes from the configuration, not from the backend.
    void SetToken(const std::string&) override {}

    const std::string& RawBase() const { return _rawBase; }

private:
    std::string _rawBase;
    std::string _token;
    std::optional<std::string> _catalogUrl;
};

} // namespace Pemrak::ExternalOffers::Assets
