/*
 * Connects the partner offers to the game and disconnects them again. The highlight hook looks the
 * meter up at each call, so without a meter it does nothing.
 */
#include "offers/OffersSeams.h"

#include "offers/ExternalOffersPackageHooks.h"
#include "offers/MisplayHexIntegration.h"
#include "offers/ui/PartnerScreens.h"
#include "play/run/RunServices.h"

void OffersSeams::Install() {
    RunServices::HighlightMisplay = [] {
        if (MisplayHexIntegration* meter = MisplayHexIntegration::Instance()) meter->HighlightMisplay();
    };
    ExternalOffersPackageHooks::Install();
    PartnerScreens::Install();
}

void OffersSeams::Uninstall() {
    RunServices::HighlightMisplay = nullptr;
    ExternalOffersPackageHooks::Uninstall();
    PartnerScreens::Uninstall();
}
