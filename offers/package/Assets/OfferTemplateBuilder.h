#pragma once

#include "offers/package/Assets/OfferTemplate.h"

#include <memory>

namespace engine {
class GameObject;
}

namespace Pemrak::ExternalOffers::Assets {

// Makes the scene objects of a template under a parent: each node an object,
// each component one of the known kinds with its settings, references between
// them resolved by node path. The new root is inactive, so nothing wakes
// before the whole copy exists; the caller activates it.
class OfferTemplateBuilder {
public:
    static engine::GameObject* Build(const std::shared_ptr<const OfferTemplate>& offerTemplate, engine::GameObject& parent);
};

} // namespace Pemrak::ExternalOffers::Assets
