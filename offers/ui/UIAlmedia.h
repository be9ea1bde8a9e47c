#pragma once

#include "offers/AlmediaIntegration.h"
#include "offers/ui/UIPartnerLink.h"

// The Almedia partner's link popup.
class UIAlmedia final : public UIPartnerLink<AlmediaIntegration> {};
