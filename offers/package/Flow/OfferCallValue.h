#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace Pemrak::ExternalOffers::Flow {

// One value of the data the game passes with an offer-popup request.
using OfferCallValue = std::variant<std::monostate, int32_t, int64_t, float, double, std::string, bool>;
using OfferCallData = std::map<std::string, OfferCallValue>;

} // namespace Pemrak::ExternalOffers::Flow
