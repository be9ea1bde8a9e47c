#pragma once

#if TILVARO_DEVELOPER

#include "foundation/time/DateTime.h"

// The multi-tap rule of both hidden buttons: the action runs on the
// `tapsToActive`-th tap of a series whose first tap lies less than `resetTime`
// seconds back. Times are local clock readings handed in by the caller.
class HiddenTrigger {
public:
    int tapsToActive = 5;
    float resetTime = 2.0f;
    bool resetTapsAfterActive = true;
    int currentTaps = 0;
    DateTime lastFirstTapTime;

    // True when this tap runs the action.
    bool Tap(DateTime now);
    // Back to no taps, unless the series has reached the goal while taps reset after it.
    void ResetTaps();

private:
    bool HoldsSeries() const { return currentTaps >= tapsToActive && resetTapsAfterActive; }
};

#endif
