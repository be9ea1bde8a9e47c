/*
 * Tests the two ways a player picks a language, a dropdown and a list of buttons, against a
 * started LocalizationManager whose usable languages are English and Spanish. Either way ends in a
 * change of the manager's current language and a call of the analytics hook; the buttons also have
 * to pass the touch gate. Language files and system locale are set before the manager starts,
 * because it makes its first choice from them.
 */
#include "LocalizationFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "shell/localization/LanguageButton.h"
#include "shell/localization/UIDropdownSelectLanguage.h"

namespace shell_localization_tests {
namespace {

using Corvend::LocalizationManager;

TEST_F(LocalizationFixture, DropdownListsUsableLanguagesAndSetsThePickedOne) {
    WriteStandardLanguages();
    SetSystemLocale("es_ES.UTF-8");
    LocalizationManager& manager = StartManager();

    engine::GameObject& object = scene->CreateObject("Dropdown");
    auto& dropdown = object.AddComponent<engine::Dropdown>();
    // An option left from before must be replaced and not added to, so the list below has two
    // entries and not three.
    dropdown.AddOptions(std::vector<std::string>{"stale"});
    int notified = 0;
    // Counting starts before the select component is added, so a change raised by its preselection
    // would be noticed.
    dropdown.OnValueChanged.Add([&](int) { ++notified; });
    auto& select = object.AddComponent<Corvend::UIDropdownSelectLanguage>();

    ASSERT_EQ(dropdown.Options.size(), 2u);
    EXPECT_EQ(dropdown.Options[0].Text, "English");
    EXPECT_EQ(dropdown.Options[1].Text, "Español");
    EXPECT_EQ(dropdown.Value(), 1) << "the current language is preselected";
    EXPECT_EQ(notified, 0) << "preselecting raises no change";
    EXPECT_TRUE(analytics.empty());

    // Valid indices are 0 and 1, so these are the nearest values on either side. They are passed
    // straight to the handler and must leave Spanish active.
    for (int outside : {-1, 2}) select.OnValueChanged(outside);
    EXPECT_EQ(manager.currentLanaguage->languageCode, "ES");

    // Setting the value raises the dropdown's change event, and the language follows from that
    // without a direct call to the component.
    dropdown.SetValue(0);
    EXPECT_EQ(manager.currentLanaguage->languageCode, "EN");
    EXPECT_EQ(analytics, std::vector<std::string>{"English"});
}

TEST_F(LocalizationFixture, LanguageButtonsShowTheActiveOneAndSwitchBehindTheTouchGate) {
    WriteStandardLanguages();
    // This locale names no language, so the manager takes default index 0, which is English.
    SetSystemLocale("C");
    LocalizationManager& manager = StartManager();

    struct Entry {
        Corvend::LanguageButton* button;
        engine::Text* label;
        engine::GameObject* mark;
    };
    std::vector<Entry> entries;
    for (const auto& lang : manager.allLocalizedLanaguages) {
        engine::GameObject& object = scene->CreateObject(lang.languageName);
        object.AddComponent<engine::Button>();
        engine::Text& label = object.CreateChild("Label").AddComponent<engine::Text>();
        engine::GameObject& mark = object.CreateChild("Check");
        auto& button = object.AddComponent<Corvend::LanguageButton>();
        button.languageNameText = &label;
        button.checkMark = &mark;
        // The label and mark are assigned before this call, which fills them. The active language
        // is recognised by its code.
        button.SetLanaguage(lang, lang.languageCode == manager.currentLanaguage->languageCode);
        entries.push_back({&button, &label, &mark});
    }
    // The label shows the display name, while analytics receives the plain language name,
    // "Spanish", as the last check shows.
    EXPECT_EQ(entries[1].label->GetText(), "Español");
    EXPECT_TRUE(entries[0].mark->ActiveSelf());
    EXPECT_FALSE(entries[1].mark->ActiveSelf());

    entries[0].button->OnPressed();
    EXPECT_TRUE(analytics.empty()) << "pressing the active language does nothing more";

    // Waits out a gate closed by the press above, so that the next press gets through.
    driver.StepSeconds(0.3);
    entries[1].button->OnPressed();
    EXPECT_EQ(manager.currentLanaguage->languageCode, "ES");
    // Only the second button was pressed, so the first one has to drop its mark by following the
    // change of language.
    EXPECT_FALSE(entries[0].mark->ActiveSelf());
    EXPECT_TRUE(entries[1].mark->ActiveSelf());

    // Within 0.25 s the gate is closed: the second press is ignored.
    entries[0].button->OnPressed();
    EXPECT_EQ(manager.currentLanaguage->languageCode, "ES");
    driver.StepSeconds(0.3);
    entries[0].button->OnPressed();
    EXPECT_EQ(manager.currentLanaguage->languageCode, "EN");
    EXPECT_TRUE(entries[0].mark->ActiveSelf());
    // Four presses give two entries: neither the press on the active language nor the one refused
    // by the gate is reported.
    EXPECT_EQ(analytics, (std::vector<std::string>{"Spanish", "English"}));
}

} // namespace
} // namespace shell_localization_tests
