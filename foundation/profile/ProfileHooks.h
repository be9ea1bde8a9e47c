#pragma once

#include <functional>

namespace Corvend {

// What the profile reaches above foundation: analytics of the settings switches,
// the gems sound and the vibration service. The shell and services install
// these; the defaults do nothing.
class ProfileHooks {
public:
    static inline std::function<void(bool enabled)> OnSettingSound;
    static inline std::function<void(bool enabled)> OnSettingVibration;
    static inline std::function<void()> PlayGemsSound;
    static inline std::function<void()> StartHaptics;
    static inline std::function<void()> StopHaptics;

    static void Reset();

    static void CallOnSettingSound(bool enabled);
    static void CallOnSettingVibration(bool enabled);
    static void CallPlayGemsSound();
    static void CallStartHaptics();
    static void CallStopHaptics();
};

} // namespace Corvend
