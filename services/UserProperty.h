#pragma once

// The two analytics user properties set from outside the analytics layer (Firebase only).
class UserProperty {
public:
    static void SetJourneyLevel(int level);
    static void SetExternalOfferUserRewarded(bool rewarded);
};
