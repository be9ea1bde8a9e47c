/*
 * Keeps an object's members in a vector for their order and in a hash map from name to vector
 * position for lookup.
 */
#include "offers/package/Configs/OffersJsonObject.h"

namespace Pemrak::ExternalOffers::Configs {

void OffersJsonObject::Set(std::string name, OffersJsonValue value) {
    if (auto found = index.find(name); found != index.end()) {
        members[found->second].second = std::move(value);
        return;
    }
    // The position is the size before the append, so the first member gets 0.
    index.emplace(name, members.size());
    members.emplace_back(std::move(name), std::move(value));
}

const OffersJsonValue* OffersJsonObject::Find(std::string_view name) const {
    auto found = index.find(std::string(name));
    return found == index.end() ? nullptr : &members[found->second].second;
}

} // namespace Pemrak::ExternalOffers::Configs
