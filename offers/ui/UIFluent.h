#pragma once

#include "offers/FluentIntegration.h"
#include "offers/ui/UIPartnerLink.h"

// The Fluent partner's link popup.
class UIFluent final : public UIPartnerLink<FluentIntegration> {};
