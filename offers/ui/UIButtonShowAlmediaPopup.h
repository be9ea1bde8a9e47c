#pragma once

#include "offers/AlmediaIntegration.h"
#include "offers/ui/UIAlmedia.h"
#include "offers/ui/UIButtonShowPartnerPopup.h"

// The Almedia partner's home button.
class UIButtonShowAlmediaPopup final : public UIButtonShowPartnerPopup<AlmediaIntegration, UIAlmedia> {};
