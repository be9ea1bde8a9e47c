#pragma once

#include "offers/VybsIntegration.h"
#include "offers/ui/UIPartnerLink.h"

// The Vybs partner's link popup.
class UIVybs final : public UIPartnerLink<VybsIntegration> {};
