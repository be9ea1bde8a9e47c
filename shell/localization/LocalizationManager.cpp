/*
 * Builds the list of usable languages from the settings, picks one and keeps its text table in
 * localizedTags, where key lookups are answered. Awake schedules Initialize, which fills the list,
 * has GetCurrentLanguage choose and then announces the result. GetCurrentLanguage tries the
 * device's language on a first start, then the stored or default code, and takes its pick through
 * Adopt, which raises no event. SetLocalizedLanguage serves a later change and does raise one.
 * Both paths write the code to the preferences, so the next start finds it.
 */
#include "shell/localization/LocalizationManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/services/SystemInfo.h"
#include "shell/localization/LanguageChangeAnalytics.h"
#include "shell/localization/LanguageTable.h"

namespace Corvend {
namespace {

void StoreCode(const std::string& code) {
    engine::Preferences& prefs = engine::Preferences::Instance();
    prefs.SetString(LocalizationManager::CurrentLangKey, code);
    prefs.Save();
}

} // namespace

void LocalizationManager::Awake() {
    Singleton<LocalizationManager>::Awake();
    // The base Awake can leave this component or its object marked for destruction, and then no
    // start is scheduled for it.
    if (IsDestroying() || GetGameObject().IsDestroying()) return;
    Invoke("Initialize", InitializeDelay, [this] { Initialize(); });
}

void LocalizationManager::Initialize() {
    if (!hasInitialized) {
        if (!localizationSettings) localizationSettings = LocalizationSettings::Load();
        if (localizationSettings && localizationSettings->useLocalization) {
            allLocalizedLanaguages.clear();
            for (const LocalizedLanguage& lang : localizationSettings->localizedLanguages) {
                if (!lang.isLanguageEnabled || lang.languageCode.empty() || lang.localizedTextFile.empty()) continue;
                // A file that does not parse makes its language unusable, so the next one takes its place.
                if (!LanguageTable::Load(lang.localizedTextFile)) {
                    engine::Log::Error("[LocalizationManager] Initialize: language " + lang.languageCode +
                                       " is skipped, its text file " + lang.localizedTextFile + " cannot be read");
                    continue;
                }
                allLocalizedLanaguages.push_back(lang);
            }
            if (!allLocalizedLanaguages.empty()) {
                // Must be set before the call below, since GetCurrentLanguage returns nullopt
                // while it is false.
                isLocalizationSupported = true;
                currentLanaguage = GetCurrentLanguage();
            }
        }
    }
    // Reached when the settings are missing or off, no language is usable, or none has the wanted
    // code. The plain EN record gives the event a language to pass on, but no table is loaded for
    // it.
    if (!currentLanaguage) {
        LocalizedLanguage plain;
        plain.languageCode = "EN";
        currentLanaguage = plain;
    }
    OnLocalizationInitializedEvent.Invoke(*currentLanaguage, isLocalizationSupported);
    hasInitialized = true;
}

std::string LocalizationManager::GetTextWithTag(std::string_view key) const {
    auto found = localizedTags.find(std::string(key));
    return found == localizedTags.end() ? std::string() : found->second;
}

bool LocalizationManager::HasTextWithTag(std::string_view key) const {
    return localizedTags.find(std::string(key)) != localizedTags.end();
}

std::optional<LocalizedLanguage> LocalizationManager::GetCurrentLanguage() {
    if (!isLocalizationSupported) return std::nullopt;
    if (currentLanaguage) return currentLanaguage;

    engine::Preferences& prefs = engine::Preferences::Instance();
    // Adopting or setting a language writes this key, so the device's language is considered only
    // until a first one is stored.
    bool firstStart = !prefs.HasKey(CurrentLangKey);
    if (firstStart && localizationSettings && localizationSettings->localizeToSystemDetectedLanguage) {
        std::string system = engine::SystemInfo::Language().Name;
        // "Unknown" is what the platform reports when it cannot tell; it names no language.
        if (!system.empty() && system != "Unknown") {
            for (const LocalizedLanguage& lang : allLocalizedLanaguages) {
                // A substring match: a system name of "English" also fits a languageName of
                // "English (US)". The first fit in list order wins.
                if (lang.languageName.find(system) == std::string::npos) continue;
                Adopt(lang);
                return currentLanaguage;
            }
        }
    }

    std::string defaultCode;
    int index = localizationSettings ? localizationSettings->defaultLangauge : 0;
    // The index counts usable languages: with A disabled and B and C usable, 1 means C.
    if (index >= 0 && static_cast<size_t>(index) < allLocalizedLanaguages.size()) {
        defaultCode = allLocalizedLanaguages[static_cast<size_t>(index)].languageCode;
    } else {
        engine::Log::Error("[LocalizationManager] GetCurrentLanguage: default language index " + std::to_string(index) +
                           " is out of range");
    }
    // The default code serves only when none is stored; a stored code that no usable language has
    // ends in the warning below.
    std::string code = prefs.GetString(CurrentLangKey, defaultCode);
    if (const LocalizedLanguage* lang = FindByCode(code)) {
        Adopt(*lang);
        return currentLanaguage;
    }
    engine::Log::Warning("[LocalizationManager] GetCurrentLanguage: no usable language has the code \"" + code + "\"");
    return std::nullopt;
}

void LocalizationManager::SetLocalizedLanguage(const std::optional<LocalizedLanguage>& lang) {
    if (!lang) return;
    // Loaded before any member changes, so an unreadable file leaves the old language, table and
    // stored code in place and raises no event.
    std::optional<LanguageTable::Map> table = LanguageTable::Load(lang->localizedTextFile);
    if (!table) {
        engine::Log::Error("[LocalizationManager] SetLocalizedLanguage: " + lang->languageCode +
                           " is skipped, its text file cannot be read");
        return;
    }
    currentLanaguage = *lang;
    localizedTags = std::move(*table);
    StoreCode(lang->languageCode);
    hasLanguageChanged = true;
    // A copy: listeners may change the language again.
    LocalizedLanguage announced = *lang;
    // Raised after the table and the flag are set, so listeners that look up their keys now get
    // the new texts.
    OnLanguageChangedEvent.Invoke(announced);
    LanguageChangeAnalytics::CallOnChangeLanguage(announced.languageName);
}

void LocalizationManager::Adopt(const LocalizedLanguage& lang) {
    currentLanaguage = lang;
    hasLanguageChanged = true;
    LoadTable(lang);
    StoreCode(lang.languageCode);
}

void LocalizationManager::LoadTable(const LocalizedLanguage& lang) {
    std::optional<LanguageTable::Map> table = LanguageTable::Load(lang.localizedTextFile);
    if (table) {
        localizedTags = std::move(*table);
    } else {
        // Cleared so that the texts of the language before do not show under the new one.
        localizedTags.clear();
    }
}

// The pointer refers into allLocalizedLanaguages and lasts only until that list changes. With
// duplicate codes the first entry is found.
const LocalizedLanguage* LocalizationManager::FindByCode(std::string_view code) const {
    for (const LocalizedLanguage& lang : allLocalizedLanaguages)
        if (lang.languageCode == code) return &lang;
    return nullptr;
}

engine::Event<const LocalizedLanguage&, bool>::Id LocalizationManager::AddInitializedListener(
    engine::Event<const LocalizedLanguage&, bool>::Listener listener) {
    return OnLocalizationInitializedEvent.Add(std::move(listener));
}

void LocalizationManager::RemoveInitializedListener(engine::Event<const LocalizedLanguage&, bool>::Id id) {
    OnLocalizationInitializedEvent.Remove(id);
}

engine::Event<const LocalizedLanguage&>::Id LocalizationManager::AddLanguageChangedListener(
    engine::Event<const LocalizedLanguage&>::Listener listener) {
    return OnLanguageChangedEvent.Add(std::move(listener));
}

void LocalizationManager::RemoveLanguageChangedListener(engine::Event<const LocalizedLanguage&>::Id id) {
    OnLanguageChangedEvent.Remove(id);
}

} // namespace Corvend
