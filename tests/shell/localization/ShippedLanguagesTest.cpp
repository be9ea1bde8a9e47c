/*
 * Guards the language files the game ships with: the settings list them, and each listed file is
 * loaded and compared with the English table. A key missing from one language, or present there
 * alone, fails the test, as does an empty text.
 */
#include "engine/platform/Assets.h"
#include "shell/localization/LanguageTable.h"
#include "shell/localization/LocalizationSettings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace shell_localization_tests {
namespace {

// Drops the texts and keeps the keys in a set, so two tables compare equal whatever the order of
// their entries.
std::set<std::string> Keys(const Corvend::LanguageTable::Map& table) {
    std::set<std::string> keys;
    for (const auto& [key, text] : table) keys.insert(key);
    return keys;
}

TEST(ShippedLanguages, EveryLanguageHasTheSameKeysAsEnglishAndNoEmptyText) {
    engine::Assets::SetRoot("");
    std::optional<Corvend::LocalizationSettings> settings = Corvend::LocalizationSettings::Load();
    ASSERT_TRUE(settings.has_value());
    ASSERT_TRUE(settings->useLocalization);
    // With a single language the comparison below could do no more than hold English against
    // itself.
    ASSERT_GE(settings->localizedLanguages.size(), 2u);

    std::optional<Corvend::LanguageTable::Map> english = Corvend::LanguageTable::Load("languages/en.xml");
    ASSERT_TRUE(english.has_value());
    for (const char* key : {"txtOk", "txtYes", "txtNo", "txtTutorial1", "txtTutorial3", "txtGameOver_gridfull",
                            "txtGameOver_timeover", "txtGameOver_bombexplode"})
        EXPECT_EQ(english->count(key), 1u) << key;

    std::set<std::string> codes;
    for (const auto& lang : settings->localizedLanguages) {
        SCOPED_TRACE(lang.languageCode);
        // The second member of insert's result is false when the code was already in the set.
        EXPECT_TRUE(codes.insert(lang.languageCode).second) << "codes are unique";
        std::optional<Corvend::LanguageTable::Map> table = Corvend::LanguageTable::Load(lang.localizedTextFile);
        ASSERT_TRUE(table.has_value());
        EXPECT_EQ(Keys(*table), Keys(*english));
        for (const auto& [key, text] : *table) EXPECT_FALSE(text.empty()) << key;
    }
    EXPECT_EQ(codes.count("EN"), 1u);
}

} // namespace
} // namespace shell_localization_tests
