#pragma once

#include "offers/package/Flow/IOfferCondition.h"

namespace Pemrak::ExternalOffers::Flow {

// Holds back a popup until the configured seconds have passed since the last one.
class TimeCondition final : public IOfferCondition {
public:
    std::string Id() const override { return "time"; }
    bool Applies(const OfferConditionContext& context) const override {
        return context.Config.TimeBetweenOffersSeconds > 0;
    }
    bool IsOpen(const OfferConditionContext& context) const override {
        return context.SecondsSinceLastShow >= context.Config.TimeBetweenOffersSeconds;
    }
};

} // namespace Pemrak::ExternalOffers::Flow
