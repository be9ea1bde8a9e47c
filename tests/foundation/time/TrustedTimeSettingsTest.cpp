/*
 * Checks how the time site settings are loaded, which addresses they allow and how bad values are
 * replaced. Parse treats each field separately, so one bad value costs only that field its
 * setting, while unreadable JSON yields the defaults throughout.
 */
#include "engine/core/Log.h"
#include "foundation/time/TrustedTimeSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FoundationTimeSettings, ShippedSettingsUseHttpsAndAShortTimeout) {
    engine::LogCapture log;
    const TrustedTimeSettings settings = TrustedTimeSettings::Load();
    // Parse logs when it replaces a bad value with a default, so an empty log means that the
    // shipped file was used without such a replacement.
    EXPECT_TRUE(log.Lines().empty());
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(settings.StartupUrl.rfind("https://", 0), 0u);
    EXPECT_EQ(settings.RefreshUrl.rfind("https://", 0), 0u);
    EXPECT_GT(settings.TimeoutSeconds, 0);
    EXPECT_LE(settings.TimeoutSeconds, TrustedTimeSettings::MaxTimeoutSeconds);
}

TEST(FoundationTimeSettings, AddressesMustBeHttpsExceptOnThisMachine) {
    struct Case {
        const char* Url;
        bool Allowed;
    };
    const Case cases[] = {
        {"https://time.example.com/", true},
        {"HTTPS://time.example.com/", true},
        {"http://127.0.0.1:8080/time", true},
        {"http://localhost/time", true},
        {"http://[::1]:9000/", true},
        {"http://time.example.com/", false},
        {"http://localhost.example.com/", false},
        {"http://127.0.0.1@example.com/", false},
        {"ftp://time.example.com/", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(TrustedTimeSettings::IsAllowedUrl(c.Url), c.Allowed) << c.Url;
}

TEST(FoundationTimeSettings, BadValuesFallBackToDefaultsWithALog) {
    struct Case {
        const char* Json;
        std::string StartupUrl;
        double Timeout;
        bool Logged;
    };
    const std::string fallback(TrustedTimeSettings::DefaultUrl);
    // A positive timeout outside the range is moved to the nearer limit without a log, as 60 and
    // 0.01 show. A negative one or one of the wrong type is logged and becomes the default.
    const Case cases[] = {
        {R"({"StartupUrl": "https://a.example/", "TimeoutSeconds": 2})", "https://a.example/", 2, false},
        {R"({"StartupUrl": "http://a.example/"})", fallback, TrustedTimeSettings::DefaultTimeoutSeconds, true},
        {R"({"StartupUrl": 5})", fallback, TrustedTimeSettings::DefaultTimeoutSeconds, true},
        {R"({"TimeoutSeconds": 60})", fallback, TrustedTimeSettings::MaxTimeoutSeconds, false},
        {R"({"TimeoutSeconds": 0.01})", fallback, TrustedTimeSettings::MinTimeoutSeconds, false},
        {R"({"TimeoutSeconds": -1})", fallback, TrustedTimeSettings::DefaultTimeoutSeconds, true},
        {R"({"TimeoutSeconds": "3"})", fallback, TrustedTimeSettings::DefaultTimeoutSeconds, true},
        {R"([1, 2])", fallback, TrustedTimeSettings::DefaultTimeoutSeconds, true},
        {R"({"StartupUrl": )", fallback, TrustedTimeSettings::DefaultTimeoutSeconds, true},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        const TrustedTimeSettings settings = TrustedTimeSettings::Parse(c.Json);
        EXPECT_EQ(settings.StartupUrl, c.StartupUrl) << c.Json;
        // No case sets RefreshUrl, so it has to stay at the default even when StartupUrl is
        // accepted.
        EXPECT_EQ(settings.RefreshUrl, fallback) << c.Json;
        EXPECT_DOUBLE_EQ(settings.TimeoutSeconds, c.Timeout) << c.Json;
        EXPECT_EQ(!log.Lines().empty(), c.Logged) << c.Json;
    }
}

} // namespace
