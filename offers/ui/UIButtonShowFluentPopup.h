#pragma once

#include "offers/FluentIntegration.h"
#include "offers/ui/UIFluent.h"
#include "offers/ui/UIButtonShowPartnerPopup.h"

// The Fluent partner's home button.
class UIButtonShowFluentPopup final : public UIButtonShowPartnerPopup<FluentIntegration, UIFluent> {};
