#pragma once

#include "engine/core/HookSlot.h"

#include <functional>

namespace Corvend {

// What the profile reaches above foundation: analytics of the settings switches,
// the gems sound and the vibration service. The shell and services install
// these; the defaults do nothing.
class ProfileHooks {
public:
    static inline engine::HookSlot<void(bool enabled)> OnSettingSound{"ProfileHooks::OnSettingSound", "services"};
    static inline engine::HookSlot<void(bool enabled)> OnSettingVibration{"ProfileHooks::OnSettingVibration",
                                                                          "services"};
    static inline engine::HookSlot<void()> PlayGemsSound{"ProfileHooks::PlayGemsSound", "shell"};
    static inline engine::HookSlot<void()> StartHaptics{"ProfileHooks::StartHaptics", "shell"};
    static inline engine::HookSlot<void()> StopHaptics{"ProfileHooks::StopHaptics", "shell"};

    static void Reset();

    static void CallOnSettingSound(bool enabled);
    static void CallOnSettingVibration(bool enabled);
    static void CallPlayGemsSound();
    static void CallStartHaptics();
    static void CallStopHaptics();
};

} // namespace Corvend
