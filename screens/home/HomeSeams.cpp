/*
 * Fills two function slots owned by other modules with functions from the home screen, and empties
 * them again. Those modules can then call the home screen without including its headers.
 */
#include "screens/home/HomeSeams.h"

#include "offers/PemrakExternalOffersIntegration.h"
#include "play/goals/GoalHooks.h"
#include "screens/home/GameBackgroundImage.h"
#include "screens/home/OfferRewardsNotice.h"

void HomeSeams::Install() {
    GoalHooks::GetRandomBgID = &GameBackgroundImage::GetRandomBgID;
    PemrakExternalOffersIntegration::ShowRewards = &OfferRewardsNotice::Show;
}

void HomeSeams::Reset() {
    GoalHooks::GetRandomBgID = nullptr;
    PemrakExternalOffersIntegration::ShowRewards = nullptr;
    OfferRewardsNotice::Reset();
}
