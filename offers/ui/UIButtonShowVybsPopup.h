#pragma once

#include "offers/VybsIntegration.h"
#include "offers/ui/UIVybs.h"
#include "offers/ui/UIButtonShowPartnerPopup.h"

// The Vybs partner's home button.
class UIButtonShowVybsPopup final : public UIButtonShowPartnerPopup<VybsIntegration, UIVybs> {};
