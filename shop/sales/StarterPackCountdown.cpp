/*
 * Works out how long the starter pack offer has left, writes that time as clock text, and tells
 * whether the offer is open, going back to the player record instead of keeping state of its own.
 */
#include "shop/sales/StarterPackCountdown.h"

#include "foundation/time/DateTimeManager.h"
#include "foundation/time/TimeSpan.h"
#include "foundation/time/TimeUtils.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "shop/IAPDataManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::optional<double> StarterPackCountdown::RemainingSeconds() {
    const std::string& expiry = TilvaroUserData::Instance().TrackingData.StarterPack.ExpiredDate;
    if (expiry.empty()) return std::nullopt;
    const TimeSpan left = TimeUtils::ToDateTime(expiry) - DateTimeManager::Now();
    // Negative once the expiry has passed.
    return static_cast<double>(left.Ticks()) / static_cast<double>(TimeSpan::TicksPerSecond);
}

std::string StarterPackCountdown::Format(double seconds) {
    // Whole seconds, truncated; far beyond any offer's length is clamped.
    const long long whole = seconds > 0 ? static_cast<long long>(std::trunc(std::min(seconds, 3.6e9))) : 0;
    char text[32];
    // 93784.9 seconds are cut to 93784, which is 26 hours, 3 minutes and 4 seconds: "26:03:04".
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole % 3600 / 60, whole % 60);
    return text;
}

bool StarterPackCountdown::IsOnOffer() {
    return TilvaroUserData::Instance().TrackingData.StarterPack.IsActivated() && !IAPDataManager::HasBoughtStarterPack();
}
