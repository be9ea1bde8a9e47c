#pragma once

#include "offers/package/Assets/IRemoteAssetSource.h"

namespace Pemrak::ExternalOffers::Assets {

// Only the build's own catalog: no remote catalog, no URLs of its own, no tokens.
class LocalAssetSource final : public IRemoteAssetSource {
public:
    std::optional<std::string> CatalogUrl() const override { return std::nullopt; }
    bool Owns(const std::string&) const override { return false; }
    std::string TransformId(const std::string& url) const override { return url; }
    void Authorize(engine::WebRequestOptions&) const override {}
    void SetToken(const std::string&) override {}
};

} // namespace Pemrak::ExternalOffers::Assets
