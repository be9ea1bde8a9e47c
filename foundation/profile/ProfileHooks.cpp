/*
 * Tests each hook slot before calling it, so callers need not know whether anything is installed.
 * Reset assigns null to all five slots, after which the hooks have to be installed again to have
 * an effect.
 */
#include "foundation/profile/ProfileHooks.h"

namespace Corvend {

void ProfileHooks::Reset() {
    OnSettingSound = nullptr;
    OnSettingVibration = nullptr;
    PlayGemsSound = nullptr;
    StartHaptics = nullptr;
    StopHaptics = nullptr;
}

void ProfileHooks::CallOnSettingSound(bool enabled) {
    if (OnSettingSound) OnSettingSound(enabled);
}

void ProfileHooks::CallOnSettingVibration(bool enabled) {
    if (OnSettingVibration) OnSettingVibration(enabled);
}

void ProfileHooks::CallPlayGemsSound() {
    if (PlayGemsSound) PlayGemsSound();
}

void ProfileHooks::CallStartHaptics() {
    if (StartHaptics) StartHaptics();
}

void ProfileHooks::CallStopHaptics() {
    if (StopHaptics) StopHaptics();
}

} // namespace Corvend
