#pragma once

#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"

namespace Pemrak::ExternalOffers::UI {

// Hands its node to the facade as the parent of offer widgets once the facade
// exists, and has the flow forget it again when it goes.
class OfferWidgetRoot : public engine::Component {
public:
    bool Registered() const { return _registered; }

protected:
    void Start() override { StartRoutine(Register()); }
    void OnDestroy() override;

private:
    engine::Routine Register();
    bool _registered = false;
};

} // namespace Pemrak::ExternalOffers::UI
