/*
 * Runs the language list against the real localization manager, from the settings screen's button
 * to the retranslated texts. Most checks read the entries back as a list of names with a star on
 * the active one, which covers order, filtering and marking in one comparison. Tests that need
 * other languages replace the fixture's settings before the main scene loads.
 */
#include "screens/settings/SettingsFixture.h"

#include "screens/settings/LangaugeSelection.h"
#include "screens/settings/UISettings.h"
#include "shell/audio/SettingsScreenHook.h"
#include "shell/localization/LanguageButton.h"

namespace settings_tests {
namespace {

using Corvend::LanguageButton;
using Corvend::LocalizationManager;
using Corvend::LocalizedLanguage;

class LanguageSelectionTest : public SettingsFixture {
protected:
    // The event is static and the handler captures this fixture, so a handler left behind would
    // write into a destroyed object at the next language change. Tests that never subscribe pass
    // the initial 0.
    ~LanguageSelectionTest() override { LocalizationManager::OnLanguageChangedEvent.Remove(changes); }

    const engine::GameObject& List() const { return Screens.Languages->GetGameObject(); }
    // The entries as "name" or "name*" for the checked one, in list order.
    std::vector<std::string> Entries() const {
        std::vector<std::string> out;
        for (LanguageButton* entry : Screens.Languages->Entries())
            out.push_back(entry->GetGameObject().Name() + (entry->IsActive() ? "*" : ""));
        return out;
    }
    // Takes the player's route through the settings screen; the step gives that screen a frame
    // before its button is tapped.
    void OpenFromSettings() {
        Corvend::SettingsScreenHook::CallOpen();
        driver.Step();
        Tap(Screens.Settings->GetGameObject(), "BtnLanguage");
    }
    // Records the code from each change event, so a test can tell both which language was chosen
    // and how often the event fired.
    void CountChanges() {
        changes = LocalizationManager::OnLanguageChangedEvent.Add([this](const LocalizedLanguage& lang) {
            Changed.push_back(lang.languageCode);
        });
    }
    static LocalizedLanguage Language(const std::string& name, const std::string& code, const std::string& file,
                                      bool enabled = true) {
        LocalizedLanguage lang;
        lang.languageName = name;
        lang.langaugeDisplayName = name;
        lang.languageCode = code;
        lang.localizedTextFile = file;
        lang.isLanguageEnabled = enabled;
        return lang;
    }

    std::vector<std::string> Changed;
    engine::Event<const LocalizedLanguage&>::Id changes = 0;
};

TEST_F(LanguageSelectionTest, OpeningTheListFromSettingsClosesSettingsAndMarksTheCurrentLanguage) {
    LoadMain();
    OpenFromSettings();
    EXPECT_FALSE(IsOpen(Screens.Settings));
    ASSERT_TRUE(IsOpen(Screens.Languages));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"English*", "Spanish"}));
    EXPECT_EQ(TextIn(*List().FindDeep("Spanish"), "TxtLanguageName"), "Español");
}

TEST_F(LanguageSelectionTest, TappingALanguageSwitchesStoresAndRetranslates) {
    LoadMain();
    CountChanges();
    OpenFromSettings();
    EXPECT_EQ(TextIn(List(), "TxtTitle"), "LANGUAGE");

    Tap(List(), "Spanish");
    EXPECT_EQ(Changed, std::vector<std::string>{"ES"});
    // The choice is stored by language code, not by the name shown in the list.
    EXPECT_EQ(Prefs().GetString(LocalizationManager::CurrentLangKey), "ES");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"English", "Spanish*"}));
    EXPECT_EQ(TextIn(List(), "TxtTitle"), "IDIOMA");

    // The active language again changes nothing.
    Tap(List(), "Spanish");
    EXPECT_EQ(Changed.size(), 1u);

    Tap(List(), "BtnClose");
    EXPECT_FALSE(IsOpen(Screens.Languages));
    // Settings was closed while the language changed, so its texts must be right on reopening as
    // well.
    Corvend::SettingsScreenHook::CallOpen();
    driver.Step();
    EXPECT_EQ(TextIn(Screens.Settings->GetGameObject(), "TxtTitle"), "AJUSTES");
    EXPECT_EQ(TextIn(Screens.Settings->GetGameObject(), "BtnSoundLabel"), "SONIDO");
}

TEST_F(LanguageSelectionTest, TheListIsBuiltOnceAndFollowsChangesMadeElsewhere) {
    LoadMain();
    OpenFromSettings();
    Tap(List(), "BtnClose");
    LocalizationManager& manager = *LocalizationManager::Instance();
    // The change bypasses the list while it is closed. Its entries were already built with English
    // marked, so the next opening has to refresh the marks; index 1 is Spanish, the second entry.
    manager.SetLocalizedLanguage(manager.allLocalizedLanaguages[1]);
    Open<LangaugeSelection>();
    driver.Step();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"English", "Spanish*"}));
}

TEST_F(LanguageSelectionTest, OnlyUsableEnabledLanguagesAreListedInTheirOrder) {
    Corvend::LocalizationSettings settings;
    // German names a usable file and is left out only for being disabled; Missing is enabled but
    // has no file. Spanish stays ahead of English, although English is the active one.
    settings.localizedLanguages = {Language("Spanish", "ES", "languages/es.xml"),
                                   Language("German", "DE", "languages/en.xml", false),
                                   Language("Missing", "XX", ""), Language("English", "EN", "languages/en.xml")};
    Languages = settings;
    LoadMain();
    Open<LangaugeSelection>();
    driver.Step();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Spanish", "English*"}));
}

TEST_F(LanguageSelectionTest, WithoutLocalizationTheListStaysEmpty) {
    Corvend::LocalizationSettings settings;
    settings.useLocalization = false;
    // This language is enabled and has a file, so the empty list can only come from localization
    // being switched off.
    settings.localizedLanguages = {Language("English", "EN", "languages/en.xml")};
    Languages = settings;
    LoadMain();
    Open<LangaugeSelection>();
    driver.Step();
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(TextIn(List(), "TxtTitle"), "LANGUAGE") << "texts keep their designed content";
}

} // namespace
} // namespace settings_tests
