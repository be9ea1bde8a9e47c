#pragma once

#include "engine/net/WebRequestOptions.h"

#include <optional>
#include <string>

namespace Pemrak::ExternalOffers::Assets {

// Where downloadable offer assets live: the remote catalog to load, which
// locations it serves, their real URLs and the authorization of its requests.
class IRemoteAssetSource {
public:
    virtual ~IRemoteAssetSource() = default;
    virtual std::optional<std::string> CatalogUrl() const = 0;
    virtual bool Owns(const std::string& url) const = 0;
    virtual std::string TransformId(const std::string& url) const = 0;
    virtual void Authorize(engine::WebRequestOptions& request) const = 0;
    virtual void SetToken(const std::string& token) = 0;
};

} // namespace Pemrak::ExternalOffers::Assets
