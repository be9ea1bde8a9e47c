#pragma once

#include "engine/core/HookSlot.h"

#include <functional>

namespace Corvend {

// Opens the settings screen as an overlay. The screen is installed by its own
// code; until then opening does nothing.
class SettingsScreenHook {
public:
    static inline engine::HookSlot<void()> Open{"SettingsScreenHook::Open", "screens"};

    static void Reset() { Open = nullptr; }
    static void CallOpen() {
        if (Open) Open();
    }
};

} // namespace Corvend
