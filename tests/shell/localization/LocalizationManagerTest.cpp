/*
 * Tests how LocalizationManager chooses its language at the start, switches it later and copes
 * with broken or missing files. A table of cases covers the choice between stored code, system
 * locale and default index; the other tests follow a switch into the next scene, early and missing
 * lookups, a language file that does not parse, and settings that leave no usable language.
 * Outcomes are read from the current language, the text table, the stored code, the events and the
 * recorded analytics.
 */
#include "LocalizationFixture.h"

#include "engine/core/Log.h"
#include "shell/localization/LocalizedText.h"

namespace shell_localization_tests {
namespace {

using Corvend::LocalizationManager;
using Corvend::LocalizedLanguage;

// One start of the manager: the first group of fields is what it finds, the rest from expectedCode
// on is what it must end with. When adopted is false, a language is current but has no table, so
// expectedOk is empty.
struct LanguageChoiceCase {
    const char* name;
    const char* locale;
    const char* storedCode; // nullptr: first start
    int defaultIndex;
    bool detect;
    const char* expectedCode;
    bool adopted; // a table was loaded and "currentLang" written
    const char* expectedOk;
};

// Found by gtest through the argument's type, so a failing case is reported by its name and not as
// raw bytes.
void PrintTo(const LanguageChoiceCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LanguageChoiceTest : public LocalizationFixture, public ::testing::WithParamInterface<LanguageChoiceCase> {};

TEST_P(LanguageChoiceTest, ChoosesStoresAndAnnounces) {
    const LanguageChoiceCase& c = GetParam();
    WriteStandardLanguages(c.defaultIndex, c.detect);
    SetSystemLocale(c.locale);
    // Written before the manager exists, because the stored code is read when it starts. Without
    // one, the case stands for a first start.
    if (c.storedCode) engine::Preferences::Instance().SetString(LocalizationManager::CurrentLangKey, c.storedCode);

    std::vector<std::pair<std::string, bool>> announced;
    // Added before the manager is created, so that its announcement cannot be missed.
    LocalizationManager::OnLocalizationInitializedEvent.Add(
        [&](const LocalizedLanguage& lang, bool supported) { announced.emplace_back(lang.languageCode, supported); });

    // Built by hand and not with StartManager, which would step past the delay and hide the moment
    // before the start.
    auto& manager = scene->CreateObject("Localization").AddComponent<LocalizationManager>();
    // Relies on frames of about 1/60 s: five of them make 0.083 s, still short of 0.1 s, and the
    // sixth reaches it.
    driver.Step(5);
    EXPECT_FALSE(manager.hasInitialized) << "starts 0.1 s after it is created";
    driver.Step(1);

    ASSERT_TRUE(manager.hasInitialized);
    ASSERT_TRUE(manager.currentLanaguage.has_value());
    EXPECT_EQ(manager.currentLanaguage->languageCode, c.expectedCode);
    EXPECT_TRUE(manager.isLocalizationSupported);
    EXPECT_EQ(manager.hasLanguageChanged, c.adopted);
    EXPECT_EQ(manager.GetTextWithTag("txtOk"), c.expectedOk);
    // A language that was not adopted is not stored either: a stored "FR" stays "FR", and with
    // nothing stored the key stays absent.
    EXPECT_EQ(StoredLang(), c.adopted ? c.expectedCode : (c.storedCode ? c.storedCode : "<none>"));
    ASSERT_EQ(announced.size(), 1u);
    // The event goes out once and reports localization as supported, even where no table was
    // loaded.
    EXPECT_EQ(announced[0], std::make_pair(std::string(c.expectedCode), true));
    EXPECT_TRUE(analytics.empty()) << "adopting a language sends no analytics";
}

// A stored "EN" wins although both the locale and default index 1 point to Spanish. A stored "FR"
// is disabled by now, so plain English becomes current without a table and the locale is not
// asked. Index 7 lies outside the list of two and ends the same way. The case names become part of
// the test names, so each has to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Localization, LanguageChoiceTest,
    ::testing::Values(
        LanguageChoiceCase{"SystemSpanishAdopted", "es_ES.UTF-8", nullptr, 0, true, "ES", true, "Aceptar"},
        // Index 1 of the usable list (EN, ES), not of the array whose entry 1 is English.
        LanguageChoiceCase{"NoSystemMatchTakesDefaultIndex", "de_DE.UTF-8", nullptr, 1, true, "ES", true, "Aceptar"},
        LanguageChoiceCase{"DetectionOffTakesDefault", "es_ES.UTF-8", nullptr, 0, false, "EN", true, "OK"},
        LanguageChoiceCase{"DisabledLanguageNeverMatches", "fr_FR.UTF-8", nullptr, 0, true, "EN", true, "OK"},
        LanguageChoiceCase{"SavedLanguageBeatsSystem", "es_ES.UTF-8", "EN", 1, true, "EN", true, "OK"},
        LanguageChoiceCase{"StoredCodeNoLongerUsable", "es_ES.UTF-8", "FR", 0, true, "EN", false, ""},
        LanguageChoiceCase{"DefaultIndexOutOfRange", "C", nullptr, 7, true, "EN", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationFixture, SetLanguageLoadsStoresAnnouncesAndIsKeptByTheNextScene) {
    WriteStandardLanguages();
    SetSystemLocale("es_ES.UTF-8");
    LocalizationManager& manager = StartManager();
    ASSERT_EQ(manager.currentLanaguage->languageCode, "ES");

    std::vector<std::string> changed;
    LocalizationManager::OnLanguageChangedEvent.Add([&](const LocalizedLanguage& lang) { changed.push_back(lang.languageCode); });
    // Index 0 of the usable list is English, so this is a real change away from Spanish.
    manager.SetLocalizedLanguage(manager.allLocalizedLanaguages[0]);

    EXPECT_EQ(changed, std::vector<std::string>{"EN"});
    EXPECT_EQ(analytics, std::vector<std::string>{"English"});
    EXPECT_EQ(manager.GetTextWithTag("txtOk"), "OK");
    EXPECT_EQ(StoredLang(), "EN");

    // An empty choice is ignored, so the count stays at one event.
    manager.SetLocalizedLanguage(std::nullopt);
    EXPECT_EQ(changed.size(), 1u);

    // A new instance in the next scene starts again from the stored choice.
    driver.Runtime.Scenes().Register("Next", [](engine::Scene&) {}, 0);
    driver.Runtime.Scenes().LoadScene("Next");
    driver.Step();
    // The fixture still points at the old scene, and StartManager creates its object wherever this
    // points.
    scene = driver.Runtime.Scenes().ActiveScene();
    LocalizationManager& next = StartManager();
    ASSERT_NE(&next, &manager);
    // The locale is still Spanish, so English can only come from the code stored before the load.
    EXPECT_EQ(next.currentLanaguage->languageCode, "EN");
    EXPECT_EQ(next.GetTextWithTag("txtOk"), "OK");
}

TEST_F(LocalizationFixture, MissingKeyAndEarlyLookupsGiveEmptyText) {
    WriteStandardLanguages();
    // Created without StartManager, so that lookups can be made before the delay has passed.
    auto& manager = scene->CreateObject("Localization").AddComponent<LocalizationManager>();
    EXPECT_EQ(manager.GetTextWithTag("txtOk"), "") << "no table before the start";
    EXPECT_FALSE(manager.GetCurrentLanguage().has_value()) << "unsupported until started";
    driver.StepSeconds(LocalizationManager::InitializeDelay);
    EXPECT_EQ(manager.GetTextWithTag("txtOk"), "OK");
    EXPECT_EQ(manager.GetTextWithTag("txtMissing"), "");
    // GetTextWithTag answers a missing key with an empty string, so this is the call that tells a
    // missing key from an empty text.
    EXPECT_FALSE(manager.HasTextWithTag("txtMissing"));
}

TEST_F(LocalizationFixture, BrokenLanguageFileIsSkippedForTheNextLanguage) {
    // The string element is never closed, so the closing resources tag does not match and the file
    // fails to parse.
    WriteAsset("languages/en.xml", "<resources><string name=\"txtOk\" text=\"OK\"></resources>");
    WriteLanguage("es.xml", {{"txtOk", "Aceptar"}});
    // Detection is off and the default index is 0. With English dropped for its broken file,
    // Spanish moves up to index 0 and is chosen.
    WriteSettings(0, false,
                  R"([{"languageName":"English","languageCode":"EN","localizedTextFile":"languages/en.xml"},
                      {"languageName":"Spanish","languageCode":"ES","localizedTextFile":"languages/es.xml"}])");
    // Has to exist before the manager starts, since the broken file is reported during the start.
    engine::LogCapture log;
    LocalizationManager& manager = StartManager();

    EXPECT_TRUE(log.Contains("languages/en.xml"));
    ASSERT_EQ(manager.allLocalizedLanaguages.size(), 1u);
    EXPECT_EQ(manager.currentLanaguage->languageCode, "ES");
    EXPECT_EQ(manager.GetTextWithTag("txtOk"), "Aceptar");

    // Choosing a language whose file does not parse changes nothing.
    LocalizedLanguage broken{"English", true, "English", "EN", "", "languages/en.xml"};
    manager.SetLocalizedLanguage(broken);
    EXPECT_EQ(manager.currentLanaguage->languageCode, "ES");
    // Spanish was stored at the start, so finding it here shows that the failed switch did not
    // write its own code.
    EXPECT_EQ(StoredLang(), "ES");
    EXPECT_TRUE(analytics.empty());
}

TEST_F(LocalizationFixture, NoUsableLanguageLeavesPlainEnglishWithoutTable) {
    struct Case {
        const char* name;
        bool writeSettings;
        const char* settings;
    };
    // Each row fails for a reason of its own. In the fourth, one entry lacks the code and the
    // other the file, and either gap is enough to drop an entry. The last is valid JSON, but an
    // array where an object is needed.
    const Case cases[] = {
        {"missing settings", false, ""},
        {"localization off", true,
         R"({"useLocalization":false,"localizedLanguages":[{"languageName":"English","languageCode":"EN","localizedTextFile":"languages/en.xml"}]})"},
        {"only broken file", true,
         R"({"localizedLanguages":[{"languageName":"English","languageCode":"EN","localizedTextFile":"languages/bad.xml"}]})"},
        {"no code or no file", true,
         R"({"localizedLanguages":[{"languageName":"English","localizedTextFile":"languages/en.xml"},{"languageName":"English","languageCode":"EN"}]})"},
        {"settings not an object", true, "[1,2]"},
    };
    // This file is valid, so the rows that name it fail because of their settings and not because
    // of the file.
    WriteLanguage("en.xml", {{"txtOk", "OK"}});
    WriteAsset("languages/bad.xml", "<resources><string");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous row wrote. On the first row there is nothing to remove, which
        // is not an error.
        std::filesystem::remove(folder.Path() / "assets/settings/LocalizationSettings.json");
        if (c.writeSettings) WriteAsset("settings/LocalizationSettings.json", c.settings);
        // Starts as true, so the check below also fails if the event never comes.
        bool supportedSeen = true;
        // The id is kept because the handler refers to a local of this loop pass and must be
        // removed before the pass ends.
        auto id = LocalizationManager::OnLocalizationInitializedEvent.Add(
            [&](const LocalizedLanguage& lang, bool supported) {
                EXPECT_EQ(lang.languageCode, "EN");
                EXPECT_EQ(lang.localizedTextFile, "");
                supportedSeen = supported;
            });
        engine::GameObject& managerObject = scene->CreateObject("Localization");
        auto& manager = managerObject.AddComponent<LocalizationManager>();
        engine::Text& text = MakeText("Label", "Designed");
        // Attached before the manager starts, so the label is there for the announcement. With a
        // table it would read "OK"; without support the designed text has to stay.
        text.GetGameObject().AddComponent<Corvend::LocalizedText>("txtOk");
        driver.StepSeconds(LocalizationManager::InitializeDelay);

        EXPECT_TRUE(manager.hasInitialized);
        EXPECT_FALSE(manager.isLocalizationSupported);
        EXPECT_FALSE(supportedSeen);
        EXPECT_TRUE(manager.localizedTags.empty());
        EXPECT_EQ(text.GetText(), "Designed");
        // The plain English used as a fallback is not a choice, so it is not stored for the next
        // start.
        EXPECT_EQ(StoredLang(), "<none>");

        LocalizationManager::OnLocalizationInitializedEvent.Remove(id);
        driver.Runtime.Destroy(managerObject);
        driver.Runtime.Destroy(text.GetGameObject());
        // Lets the removal take effect, so that the next row starts with its own manager and label
        // alone.
        driver.Step();
    }
}

} // namespace
} // namespace shell_localization_tests
