#pragma once

#include <string>

// The starter pack's offer window and purchase, as date texts (empty: not set).
struct StarterPackData {
    std::string ActiveDate;
    std::string ExpiredDate;
    std::string PurchaseDate;

    // Never without an expiry. With one, only trusted time that is up to date
    // can say the window is still open, so a device clock set back cannot keep
    // the offer alive; an expiry that is not a date reads as long past.
    bool IsExpired() const;
    bool IsActivated() const;
    bool IsPurchased() const { return !PurchaseDate.empty(); }
};
