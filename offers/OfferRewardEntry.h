#pragma once

#include <cstdint>
#include <string>

namespace Pemrak::ExternalOffers {

// One reward of an offer: the game's item id name and an amount.
struct OfferRewardEntry {
    std::string Type;
    int64_t Amount = 0;

    OfferRewardEntry() = default;
    OfferRewardEntry(std::string type, int64_t amount) : Type(std::move(type)), Amount(amount) {}
};

} // namespace Pemrak::ExternalOffers
