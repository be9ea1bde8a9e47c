#pragma once

#include "offers/package/Flow/IOfferCondition.h"

namespace Pemrak::ExternalOffers::Flow {

// Popups open at the configured level placements, then every N levels after the last one.
class LevelCondition final : public IOfferCondition {
public:
    std::string Id() const override { return "level"; }
    bool Applies(const OfferConditionContext& context) const override { return context.HasData("level"); }
    bool IsOpen(const OfferConditionContext& context) const override;
};

} // namespace Pemrak::ExternalOffers::Flow
