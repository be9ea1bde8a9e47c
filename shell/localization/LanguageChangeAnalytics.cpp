/*
 * Passes a language change to the installed hook, or logs it when none is set; Reset empties the
 * hook and so restores the logging.
 */
#include "shell/localization/LanguageChangeAnalytics.h"

#include "engine/core/Log.h"

namespace Corvend {

void LanguageChangeAnalytics::Reset() { OnChangeLanguage = nullptr; }

void LanguageChangeAnalytics::CallOnChangeLanguage(const std::string& languageName) {
    if (OnChangeLanguage) {
        OnChangeLanguage(languageName);
        return;
    }
    engine::Log::Info("[LanguageChangeAnalytics] OnChangeLanguage: no analytics installed for " + languageName);
}

} // namespace Corvend
