#pragma once

#include <cstdint>
#include <string>

// Ads removed until a trusted-time expiry, kept as a date text.
struct NoAdsLimitedTimeData {
    // Empty: never granted.
    std::string ExpiredDate;

    // Extends the grant by `totalSeconds` counted from the later of trusted
    // now and the current expiry. Seconds are 64-bit: a grant of many days
    // (amount x 86400) must not wrap into the past.
    void AddLimitedTime(int64_t totalSeconds);
    // True when never granted, or trusted now is past the expiry.
    bool IsExpired() const;
    // Trusted time is known and the grant has not expired.
    bool IsActivated() const;
};
