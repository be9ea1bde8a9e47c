#pragma once

#include "offers/package/Flow/OfferConditionContext.h"

#include <string>

namespace Pemrak::ExternalOffers::Flow {

// A rule that may hold back an offer popup.
class IOfferCondition {
public:
    virtual ~IOfferCondition() = default;
    virtual std::string Id() const = 0;
    virtual bool Applies(const OfferConditionContext& context) const = 0;
    virtual bool IsOpen(const OfferConditionContext& context) const = 0;
};

} // namespace Pemrak::ExternalOffers::Flow
