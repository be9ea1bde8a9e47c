#pragma once

#include "engine/core/Event.h"
#include "foundation/core/Corvend/Singleton.h"
#include "shell/localization/LocalizationSettings.h"
#include "shell/localization/LocalizedLanguage.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Corvend {

// Chooses the player's language, loads its text table and answers key lookups.
// It starts 0.1 s of scaled time after it is created ("Initialize").
class LocalizationManager : public Singleton<LocalizationManager> {
public:
    static constexpr std::string_view CurrentLangKey = "currentLang";
    static constexpr double InitializeDelay = 0.1;

    // Process-wide: (current language, isLocalizationSupported) and (new language).
    static inline engine::Event<const LocalizedLanguage&, bool> OnLocalizationInitializedEvent;
    static inline engine::Event<const LocalizedLanguage&> OnLanguageChangedEvent;

    // Unset: read from the asset at start. Tests may set it before the start.
    std::optional<LocalizationSettings> localizationSettings;
    std::optional<LocalizedLanguage> currentLanaguage;
    std::vector<LocalizedLanguage> allLocalizedLanaguages;
    bool hasInitialized = false;
    bool isLocalizationSupported = false;
    bool hasLanguageChanged = false;
    std::unordered_map<std::string, std::string> localizedTags;

    // The key's text in the loaded table; empty when missing or no table is loaded.
    std::string GetTextWithTag(std::string_view key) const;
    bool HasTextWithTag(std::string_view key) const;
    // The chosen language, adopting one on the first call; nullopt when unsupported or none fits.
    std::optional<LocalizedLanguage> GetCurrentLanguage();
    // Sets, loads, stores and announces the language; nothing for nullopt.
    void SetLocalizedLanguage(const std::optional<LocalizedLanguage>& lang);

    // The start itself; runs once (later calls only announce again).
    void Initialize();

    // Listener helpers, matching the events above.
    static engine::Event<const LocalizedLanguage&, bool>::Id AddInitializedListener(
        engine::Event<const LocalizedLanguage&, bool>::Listener listener);
    static void RemoveInitializedListener(engine::Event<const LocalizedLanguage&, bool>::Id id);
    static engine::Event<const LocalizedLanguage&>::Id AddLanguageChangedListener(
        engine::Event<const LocalizedLanguage&>::Listener listener);
    static void RemoveLanguageChangedListener(engine::Event<const LocalizedLanguage&>::Id id);

protected:
    void Awake() override;

private:
    void Adopt(const LocalizedLanguage& lang);
    void LoadTable(const LocalizedLanguage& lang);
    const LocalizedLanguage* FindByCode(std::string_view code) const;
};

} // namespace Corvend
