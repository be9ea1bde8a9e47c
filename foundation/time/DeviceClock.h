#pragma once

#include "foundation/time/DateTime.h"

// The device's own calendar clock, read through the engine's clock so tests
// can set it. Untrusted: the player may change it. Used where the rules ask
// for the device date (first and last open days) and before network time.
class DeviceClock {
public:
    static DateTime UtcNow();
    static DateTime LocalNow();
    // Local midnight of today.
    static DateTime LocalToday() { return LocalNow().Date(); }
};
