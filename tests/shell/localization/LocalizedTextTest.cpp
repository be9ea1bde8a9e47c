/*
 * Checks that localized text components show the entry for their key in the language the manager
 * has adopted. The fixture tests write the language files before they add the manager, then step
 * past InitializeDelay, since no table is loaded until then. After that a language change reaches
 * the enabled components without a further frame. The formatting rules are tested apart, as plain
 * string work with no scene.
 */
#include "LocalizationFixture.h"

#include "shell/localization/LocalizationExtentions.h"
#include "shell/localization/LocalizedRichText.h"
#include "shell/localization/LocalizedText.h"
#include "shell/localization/LocalizedTextFormatted.h"

namespace shell_localization_tests {
namespace {

using Corvend::LocalizationExtentions;
using Corvend::LocalizationManager;

TEST_F(LocalizationFixture, TextKeepsDesignUntilAdoptedThenFollowsChangesWhileEnabled) {
    WriteStandardLanguages();
    SetSystemLocale("C");
    auto& manager = scene->CreateObject("Localization").AddComponent<LocalizationManager>();
    engine::Text& plain = MakeText("Plain", "Designed");
    auto& localized = plain.GetGameObject().AddComponent<Corvend::LocalizedText>("txtOk", true);
    engine::Text& rich = MakeText("Rich", "Designed");
    rich.GetGameObject().AddComponent<Corvend::LocalizedRichText>("txtOk");
    EXPECT_EQ(plain.GetText(), "Designed") << "no language adopted yet";

    driver.StepSeconds(LocalizationManager::InitializeDelay);
    EXPECT_EQ(plain.GetText(), "OK");
    // Upper case is a flag on the text component, and the stored string stays as the table gives
    // it, which is why "Aceptar" below keeps its small letters.
    EXPECT_TRUE(plain.UpperCase());
    EXPECT_EQ(rich.GetText(), "OK");
    EXPECT_FALSE(rich.UpperCase());

    // With the fixture's files, entry 1 of the list is Spanish and entry 0 is English.
    manager.SetLocalizedLanguage(manager.allLocalizedLanaguages[1]);
    EXPECT_EQ(plain.GetText(), "Aceptar");
    EXPECT_EQ(rich.GetText(), "Aceptar");

    // A disabled text misses the change and catches up when enabled again.
    localized.SetEnabled(false);
    manager.SetLocalizedLanguage(manager.allLocalizedLanaguages[0]);
    EXPECT_EQ(plain.GetText(), "Aceptar");
    EXPECT_EQ(rich.GetText(), "OK");
    localized.SetEnabled(true);
    EXPECT_EQ(plain.GetText(), "OK");

    localized.UpdateLocalizationKey("txtMissing");
    EXPECT_EQ(plain.GetText(), "") << "a key missing from the table shows empty text";
}

// A component added without a key switches itself off, yet UpdateLocalizationKey still writes the
// text directly, with no frame in between.
TEST_F(LocalizationFixture, TextWithoutKeyDisablesItselfAndUpdateKeyAppliesAtOnce) {
    WriteStandardLanguages();
    scene->CreateObject("Localization").AddComponent<LocalizationManager>();
    engine::Text& text = MakeText("Label", "Designed");
    auto& localized = text.GetGameObject().AddComponent<Corvend::LocalizedText>();
    EXPECT_FALSE(localized.Enabled());

    // Before any language: no table, so the text is set to empty at once.
    localized.UpdateLocalizationKey("txtOk");
    EXPECT_EQ(text.GetText(), "");
    driver.StepSeconds(LocalizationManager::InitializeDelay);
    EXPECT_EQ(localized.key, "txtOk");
    // Passing the key it already holds must look the text up again: the first call found no table,
    // this one does.
    localized.UpdateLocalizationKey("txtOk");
    EXPECT_EQ(text.GetText(), "OK");
}

struct FormatCase {
    const char* format;
    const char* value1;
    const char* value2;
    const char* expected;
};

// Empty values are dropped before the rest are numbered, so "" and "5" make "5" the value for {0}
// and leave {1} as it stands. With no values left the format comes back untouched, doubled braces
// included. With a value, {{0}} turns into a literal {0}. A malformed format such as "{2} {0" is
// returned whole.
TEST(LocalizationFormat, ValueRules) {
    const FormatCase cases[] = {
        {"{0} of {1}", "3", "5", "3 of 5"},
        {"{0} of {1}", "3", "", "3 of {1}"},
        {"{0} of {1}", "", "5", "5 of {1}"},
        {"{0} of {1}", "", "", "{0} of {1}"},
        {"{0}+{0}", "2", "", "2+2"},
        {"{1}{0}", "a", "b", "ba"},
        {"{{0}} {0}", "x", "", "{0} x"},
        {"{{0}}", "", "", "{{0}}"},
        {"{2} {0", "x", "y", "{2} {0"},
        {"", "x", "y", ""},
        {"Hola {0}, ¡ñ!", "Ana", "", "Hola Ana, ¡ñ!"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(LocalizationExtentions::Format(c.format, c.value1, c.value2), c.expected);
    }
}

TEST_F(LocalizationFixture, FormattedTextIsEmptyWithoutTableAndFormatsOnceLoaded) {
    WriteStandardLanguages();
    SetSystemLocale("es_ES.UTF-8");
    auto& manager = scene->CreateObject("Localization").AddComponent<LocalizationManager>();
    engine::Text& text = MakeText("Greeting", "Designed");
    // The empty value takes no slot, so "Ana" fills the first placeholder.
    auto& formatted = text.GetGameObject().AddComponent<Corvend::LocalizedTextFormatted>("txtHello", "", "Ana");
    EXPECT_EQ(text.GetText(), "") << "no table loaded yet";

    driver.StepSeconds(LocalizationManager::InitializeDelay);
    EXPECT_EQ(text.GetText(), "Hola Ana");
    // New values show at once and are kept, so the change to English below formats "Luis" again.
    formatted.SetValues("Luis", "");
    EXPECT_EQ(text.GetText(), "Hola Luis");
    manager.SetLocalizedLanguage(manager.allLocalizedLanaguages[0]);
    EXPECT_EQ(text.GetText(), "Hello Luis");

    engine::Text& direct = MakeText("Direct", "Designed");
    // The static helpers write to a bare text that has no localized component on it.
    LocalizationExtentions::SetTextWithTag(direct, "txtOk");
    EXPECT_EQ(direct.GetText(), "OK");
    LocalizationExtentions::SetFormattedTextWithTag(direct, "txtMissing", "1", "2");
    EXPECT_EQ(direct.GetText(), "");
}

} // namespace
} // namespace shell_localization_tests
