/*
 * Measures the time from the first tap of a series, not from the previous one: with five taps in 2
 * seconds, taps at 0, 0.4, 0.8, 1.2 and 1.6 fire on the last.
 */
#include "screens/developer/HiddenTrigger.h"

#if TILVARO_DEVELOPER

bool HiddenTrigger::Tap(DateTime now) {
    const double elapsed = (now - lastFirstTapTime).TotalSeconds();
    if (elapsed >= resetTime) {
        if (!HoldsSeries()) currentTaps = 0;
        lastFirstTapTime = now;
    }
    ++currentTaps;
    if (currentTaps < tapsToActive) return false;
    // Without this reset the count stays at the goal, and further taps within the same window fire
    // as well.
    if (resetTapsAfterActive) currentTaps = 0;
    return true;
}

void HiddenTrigger::ResetTaps() {
    if (!HoldsSeries()) currentTaps = 0;
}

#endif
