/*
 * Gives localization tests a world of their own: a temporary folder for preferences and assets, a
 * locale taken from environment variables, a stepped clock and a recorder for analytics. Much of
 * this is state of the whole process, so the constructor saves or clears it and the destructor
 * puts it back or empties it. A test first writes its files and sets the locale, then calls
 * StartManager, which reads both. What happened is read from the manager, the stored language code
 * and the recorded names.
 */
#pragma once

#include "engine/platform/Assets.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "shell/input/InputManager.h"
#include "shell/localization/LanguageChangeAnalytics.h"
#include "shell/localization/LocalizationManager.h"
#include "support/FrameDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace shell_localization_tests {

// A scene on a manual clock, its own preference file, an assets root with the
// language files a test writes, a system language set through the locale, and
// the analytics hook recorded.
class LocalizationFixture : public ::testing::Test {
protected:
    LocalizationFixture() {
        // The three variables are removed so that the language of the machine running the tests
        // cannot decide the outcome.
        for (const char* name : LocaleVariables) {
            const char* value = std::getenv(name);
            // Copied at once, since the pointer from getenv may not outlast a change of the
            // environment. The empty optional keeps "was not set" apart from a variable set to
            // nothing.
            savedLocale.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        // Opened before DeleteAll, so the deletion hits the file in the temporary folder and not
        // some other preferences.
        engine::Preferences::Open(folder / "prefs.json");
        engine::Preferences::Instance().DeleteAll();
        engine::Assets::SetRoot(folder / "assets");
        std::filesystem::create_directories(folder / "assets" / "settings");
        std::filesystem::create_directories(folder / "assets" / "languages");
        // Must run before the hook is set below, because it resets that hook.
        Clean();
        Corvend::LanguageChangeAnalytics::OnChangeLanguage = [this](const std::string& name) {
            analytics.push_back(name);
        };
        scene = &driver.LoadEmptyScene("Loc");
    }
    ~LocalizationFixture() override {
        // Handlers and hook hold references to this fixture or to locals of the test, so they go
        // first, while the members still exist.
        Clean();
        engine::Preferences::Instance().DeleteAll();
        engine::Assets::SetRoot("");
        for (size_t i = 0; i < std::size(LocaleVariables); ++i) {
            // The last argument allows overwriting, which is needed when the test itself has set
            // the variable.
            if (savedLocale[i]) ::setenv(LocaleVariables[i], savedLocale[i]->c_str(), 1);
            else ::unsetenv(LocaleVariables[i]);
        }
    }

    // The events, the hook and the touch flag are static and outlive a test, so this runs at both
    // ends of the fixture.
    static void Clean() {
        Corvend::LanguageChangeAnalytics::Reset();
        Corvend::LocalizationManager::OnLocalizationInitializedEvent.Clear();
        Corvend::LocalizationManager::OnLanguageChangedEvent.Clear();
        Corvend::InputManager::isTouchAvailable = true;
    }

    // LC_ALL takes precedence over the other locale variables. It has to be set before the manager
    // starts, as the language is chosen then.
    static void SetSystemLocale(const std::string& locale) { ::setenv("LC_ALL", locale.c_str(), 1); }

    void WriteAsset(const std::string& name, const std::string& content) {
        folder.Write("assets/" + name, content);
    }
    // A language file with one "string" element per pair.
    void WriteLanguage(const std::string& file, const std::vector<std::pair<std::string, std::string>>& texts) {
        // Keys and texts go in unescaped, so they must not contain a double quote, an ampersand or
        // a less-than sign. The apostrophe in "D'accord" is allowed inside double quotes.
        std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n";
        for (const auto& [key, text] : texts) xml += "  <string name=\"" + key + "\" text=\"" + text + "\"/>\n";
        WriteAsset("languages/" + file, xml + "</resources>\n");
    }
    // English, a disabled French and Spanish: the usable list is EN, ES.
    void WriteStandardLanguages(int defaultIndex = 0, bool detect = true) {
        WriteLanguage("en.xml", {{"txtOk", "OK"}, {"txtHello", "Hello {0}"}});
        WriteLanguage("fr.xml", {{"txtOk", "D'accord"}});
        WriteLanguage("es.xml", {{"txtOk", "Aceptar"}, {"txtHello", "Hola {0}"}});
        // French comes first in the array but is disabled, so positions differ: English is entry 1
        // of the array and index 0 of the usable list. The default index counts in the usable
        // list.
        WriteSettings(defaultIndex, detect,
                      R"([{"languageName":"French","isLanguageEnabled":false,"langaugeDisplayName":"Français","languageCode":"FR","localizedTextFile":"languages/fr.xml"},
                          {"languageName":"English","langaugeDisplayName":"English","languageCode":"EN","localizedTextFile":"languages/en.xml"},
                          {"languageName":"Spanish","langaugeDisplayName":"Español","languageCode":"ES","localizedTextFile":"languages/es.xml"}])");
    }
    // The languages text is inserted as it stands and has to be a complete JSON array.
    void WriteSettings(int defaultIndex, bool detect, const std::string& languages) {
        WriteAsset("settings/LocalizationSettings.json",
                   "{\"useLocalization\":true,\"defaultLangauge\":" + std::to_string(defaultIndex) +
                       ",\"localizeToSystemDetectedLanguage\":" + (detect ? "true" : "false") +
                       ",\"localizedLanguages\":" + languages + "}");
    }

    // A manager on its own object, started by its delayed call.
    Corvend::LocalizationManager& StartManager() {
        // The component does not initialize when it is added but after InitializeDelay, so the
        // clock is stepped by that much before the manager is handed out.
        auto& manager = scene->CreateObject("Localization").AddComponent<Corvend::LocalizationManager>();
        driver.StepSeconds(Corvend::LocalizationManager::InitializeDelay);
        return manager;
    }

    // Sets the text as if it came from the scene's design, so a test can tell a translated label
    // from an untouched one.
    engine::Text& MakeText(const std::string& name, const std::string& designed) {
        engine::GameObject& object = scene->CreateObject(name);
        auto& text = object.AddComponent<engine::Text>();
        text.SetText(designed);
        return text;
    }

    // The marker tells a key that was never written from one holding a code.
    static std::string StoredLang() {
        return engine::Preferences::Instance().GetString(Corvend::LocalizationManager::CurrentLangKey, "<none>");
    }

    // Entry i of savedLocale belongs to name i here, so both loops have to run in this order.
    static constexpr const char* LocaleVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> savedLocale;
    // Declared before the driver and so destroyed after it: the files are still there while the
    // scene is torn down.
    testing_support::TempFolder folder{"tilvaro-loc"};
    testing_support::FrameDriver driver;
    // Set by the constructor. A test that loads another scene has to point it there, since the
    // helpers create their objects in it.
    engine::Scene* scene = nullptr;
    std::vector<std::string> analytics;
};

} // namespace shell_localization_tests
