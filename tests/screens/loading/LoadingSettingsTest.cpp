/*
 * Feeds JSON texts to LoadingSettings::Parse and checks the resulting fields together with whether
 * a complaint was logged. A value that cannot be used gives way to its default, such as 5 s or
 * version 1.0.0, and the parse still returns usable settings. The last test holds the settings
 * that ship with the game to the same standard.
 */
#include "screens/loading/LoadingSettings.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

// Complains is compared in both directions: an absent key takes its default silently, while a
// present but unusable one must be logged.
struct SettingsCase {
    const char* Name;
    const char* Json;
    float MaxLoadingTime;
    const char* Version;
    const char* StorePageUrl;
    bool Complains;
};

class LoadingSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(LoadingSettingsTest, ReadsWhatItCanAndRefusesWhatIsUnsafeOrUnusable) {
    // Has to exist before Parse runs, or the lines Parse writes would not be captured.
    engine::LogCapture log;
    const SettingsCase& c = GetParam();
    LoadingSettings settings = LoadingSettings::Parse(c.Json);
    EXPECT_FLOAT_EQ(settings.MaxLoadingTime, c.MaxLoadingTime);
    EXPECT_EQ(settings.BuildVersion, c.Version);
    EXPECT_EQ(settings.StorePageUrl, c.StorePageUrl);
    EXPECT_EQ(log.Contains("[LoadingSettings]"), c.Complains);
}

// BoundAsText carries the default 5 as text, so the resulting number cannot show the refusal; only
// the expected complaint does.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadingSettingsTest,
    ::testing::Values(
        SettingsCase{"Complete",
                     R"({"MaxLoadingTime":7.5,"BuildVersion":"3.1.0","StorePageUrl":"https://store.example/a?id=1"})", 7.5f,
                     "3.1.0", "https://store.example/a?id=1", false},
        SettingsCase{"Empty", "{}", 5.f, "1.0.0", "", false},
        SettingsCase{"NotAnObject", "[1,2]", 5.f, "1.0.0", "", true},
        SettingsCase{"NoBoundAtAll", R"({"MaxLoadingTime":0})", 5.f, "1.0.0", "", true},
        SettingsCase{"EndlessBound", R"({"MaxLoadingTime":3600})", 5.f, "1.0.0", "", true},
        SettingsCase{"BoundAsText", R"({"MaxLoadingTime":"5"})", 5.f, "1.0.0", "", true},
        SettingsCase{"ScriptAddress", R"json({"StorePageUrl":"javascript:alert(1)"})json", 5.f, "1.0.0", "", true},
        SettingsCase{"LocalFile", R"({"StorePageUrl":"file:///etc/passwd"})", 5.f, "1.0.0", "", true},
        SettingsCase{"SplitByWhitespace", R"({"StorePageUrl":"https://a.example/x --new-window"})", 5.f, "1.0.0", "",
                     true},
        SettingsCase{"VersionNotText", R"({"BuildVersion":3})", 5.f, "1.0.0", "", true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LoadingShippedSettingsTest, TheShippedSettingsAreCleanAndPointAtAWebPage) {
    engine::LogCapture log;
    LoadingSettings settings = LoadingSettings::Load();
    EXPECT_FALSE(log.Contains("[LoadingSettings]"));
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the address begins with https.
    EXPECT_EQ(settings.StorePageUrl.rfind("https://", 0), 0u);
    EXPECT_GE(settings.MaxLoadingTime, LoadingSettings::MinMaxLoadingTime);
}

} // namespace
