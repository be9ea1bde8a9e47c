#pragma once

#include "offers/package/Assets/IRemoteAssetSource.h"

namespace Pemrak::ExternalOffers::Assets {

// Object storage under a base URL, read with the bearer token the offers backend hands out.
class R2AssetSource final : public IRemoteAssetSource {
public:
    R2AssetSource(const std::string& baseUrl, const std::string& basePath, const std::string& catalogFileName);

    std::optional<std::string> CatalogUrl() const override { return _catalogUrl; }
    bool Owns(const std::string& url) const override;
    std::string TransformId(const std::string& url) const override;
    void Authorize(engine::WebRequestOptions& request) const override;
    void SetToken(const std::string& token) override { _token = token; }

    const std::string& Base() const { return _base; }

private:
    std::string _base;
    std::optional<std::string> _catalogUrl;
    std::optional<std::string> _token;
};

} // namespace Pemrak::ExternalOffers::Assets
