/*
 * Sends each property to Firebase as text: level 12 becomes "12", and a flag becomes "True" or
 * "False".
 */
#include "services/UserProperty.h"

#include "services/FirebaseManager.h"

#include <string>

void UserProperty::SetJourneyLevel(int level) { FirebaseManager::SetUserProperty("journey_level", std::to_string(level)); }

void UserProperty::SetExternalOfferUserRewarded(bool rewarded) {
    FirebaseManager::SetUserProperty("external_offer_user_rewarded", rewarded ? "True" : "False");
}
