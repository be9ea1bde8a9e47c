#pragma once

#include <optional>
#include <string>

// The starter-pack offer's time left, shared by its home button and its
// popup: the expiry in the record against trusted time.
class StarterPackCountdown {
public:
    static constexpr const char* Ended = "--:--:--";

    // Seconds from trusted now to the offer's expiry; none without an expiry.
    static std::optional<double> RemainingSeconds();
    // "hh:mm:ss", hours not wrapped at 24; 0 or less reads as 00:00:00.
    static std::string Format(double seconds);
    // The offer runs (an active date, not expired on trusted time) and is not bought.
    static bool IsOnOffer();
};
