#pragma once

#include "engine/core/HookSlot.h"

#include <functional>
#include <string>

namespace Corvend {

// Stands in for AnalyticController.OnChangeLanguage, which lives above the
// shell: the app installs the real call; until then a change is only logged.
class LanguageChangeAnalytics {
public:
    static inline engine::HookSlot<void(const std::string& languageName)> OnChangeLanguage{
        "LanguageChangeAnalytics::OnChangeLanguage", "services"};

    // Restores the default, also used by tests.
    static void Reset();
    static void CallOnChangeLanguage(const std::string& languageName);
};

} // namespace Corvend
