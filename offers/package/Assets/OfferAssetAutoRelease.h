#pragma once

#include "engine/scene/Component.h"
#include "offers/package/Assets/OfferAssetHandle.h"

#include <optional>

namespace Pemrak::ExternalOffers::Assets {

// Keeps the template an instance was made from loaded exactly as long as the instance lives.
class OfferAssetAutoRelease : public engine::Component {
public:
    void Bind(OfferAssetHandle handle) { _handle = std::move(handle); }
    bool IsBound() const { return _handle.has_value(); }

protected:
    void OnDestroy() override;

private:
    std::optional<OfferAssetHandle> _handle;
};

} // namespace Pemrak::ExternalOffers::Assets
