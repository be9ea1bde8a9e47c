#pragma once

#include <cstdint>
#include <string>

// Ads removed until an expiry on trusted time, kept as a date text. The
// device clock is never used: a grant made while trusted time is unknown is
// kept aside and starts at the first look under trusted time, so a clock set
// forward cannot stretch a grant and one set back cannot eat it.
struct NoAdsLimitedTimeData {
    // Empty: never granted. Mutable because a kept-aside grant is started by
    // the first read that has trusted time (reads are const in the record).
    mutable std::string ExpiredDate;
    // Granted seconds waiting for trusted time; 0 for none.
    mutable int64_t PendingSeconds = 0;

    // Extends the grant by `totalSeconds` counted from the later of trusted
    // now and the current expiry. 64-bit: a grant of many days (amount x
    // 86400) must not wrap into the past. A grant only grows: nothing for 0
    // or less.
    void AddLimitedTime(int64_t totalSeconds);
    // True when never granted, when trusted time is unknown, or when trusted
    // now is past the expiry.
    bool IsExpired() const;
    // Trusted time is known and the grant has not expired.
    bool IsActivated() const;

private:
    void StartPendingTime() const;
};
