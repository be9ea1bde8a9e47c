/*
 * Checks what the game learns about its system: the language behind a locale name, which
 * environment variable decides it, the text describing the operating system, and the request to
 * quit. Language names are tested twice, first from given strings and then through the
 * environment, so a failure in the second alone points at the lookup order. Quit works on the
 * runtime alive at that moment.
 */
#include "engine/core/Log.h"
#include "engine/platform/PlatformTestSupport.h"
#include "engine/services/SystemInfo.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <optional>
#include <string>

using namespace engine;

namespace {

TEST(ServicesSystemInfo, NamesTheLanguageOfALocale) {
    struct Case {
        const char* Locale;
        const char* Name;
        const char* Code;
    };
    // The code is the part before the first separator, in lower case, so "de_DE@euro" gives "de"
    // and "EN_us" gives "en"; the old code "iw" becomes "he". For Chinese, a script outranks the
    // region: "zh_HK" is traditional but "zh_Hans_HK" simplified, and with neither it is plain
    // "Chinese". Unrecognised names give "Unknown" with an empty code.
    const Case cases[] = {
        {"en_US.UTF-8", "English", "en"},
        {"en_GB", "English", "en"},
        {"fr_FR.UTF-8", "French", "fr"},
        {"de_DE@euro", "German", "de"},
        {"es", "Spanish", "es"},
        {"es_MX.utf8", "Spanish", "es"},
        {"pt_BR.UTF-8", "Portuguese", "pt"},
        {"it_IT", "Italian", "it"},
        {"ja_JP.eucJP", "Japanese", "ja"},
        {"ko_KR.UTF-8", "Korean", "ko"},
        {"ru_RU.KOI8-R", "Russian", "ru"},
        {"tr_TR", "Turkish", "tr"},
        {"nb_NO.UTF-8", "Norwegian", "nb"},
        {"iw_IL", "Hebrew", "he"},
        {"fil_PH", "Filipino", "fil"},
        {"EN_us", "English", "en"},
        {"zh_CN.UTF-8", "ChineseSimplified", "zh"},
        {"zh_SG", "ChineseSimplified", "zh"},
        {"zh_TW.Big5", "ChineseTraditional", "zh"},
        {"zh_HK", "ChineseTraditional", "zh"},
        {"zh-Hant-TW", "ChineseTraditional", "zh"},
        {"zh_Hans_HK", "ChineseSimplified", "zh"},
        {"zh", "Chinese", "zh"},
        {"zh.UTF-8", "Chinese", "zh"},
        {"C", "Unknown", ""},
        {"C.UTF-8", "Unknown", ""},
        {"POSIX", "Unknown", ""},
        {"", "Unknown", ""},
        {"xx_YY", "Unknown", ""},
        {"_US", "Unknown", ""},
    };
    for (const Case& c : cases) {
        SystemLanguage language = SystemInfo::LanguageOf(c.Locale);
        EXPECT_EQ(language.Name, c.Name) << c.Locale;
        EXPECT_EQ(language.Code, c.Code) << c.Locale;
    }
}

TEST(ServicesSystemInfo, ReadsTheLocaleVariablesInTheCLibrarysOrder) {
    struct Case {
        // Unset and empty are kept apart here, since a variable can be present without a value.
        std::optional<std::string> All, Messages, Lang;
        const char* Name;
    };
    // LC_ALL wins over LC_MESSAGES, and that over LANG. "C" counts as a set value: in LC_ALL it
    // hides the French in LANG and gives "Unknown".
    const Case cases[] = {
        {std::nullopt, std::nullopt, "fr_FR.UTF-8", "French"},
        {std::nullopt, "de_DE.UTF-8", "fr_FR.UTF-8", "German"},
        {"es_ES.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "Spanish"},
        {"", "", "it_IT", "Italian"}, // empty means unset
        {"C", std::nullopt, "fr_FR.UTF-8", "Unknown"},
        {std::nullopt, std::nullopt, std::nullopt, "Unknown"},
    };
    for (const Case& c : cases) {
        // All three variables are covered in every pass, so the locale of the machine running the
        // test cannot decide the result.
        test::EnvGuard all("LC_ALL", c.All);
        test::EnvGuard messages("LC_MESSAGES", c.Messages);
        test::EnvGuard lang("LANG", c.Lang);
        EXPECT_EQ(SystemInfo::Language().Name, c.Name) << c.All.value_or("-") << " " << c.Messages.value_or("-") << " "
                                                       << c.Lang.value_or("-");
    }
}

TEST(ServicesSystemInfo, DescribesTheOperatingSystem) {
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    std::string description = SystemInfo::OsDescription();
    // Looks for system name and release joined by a space anywhere in the text, so the description
    // may hold more around them.
    EXPECT_NE(description.find(std::string(names.sysname) + " " + names.release), std::string::npos) << description;
    EXPECT_EQ(description, SystemInfo::OsDescription());
}

TEST(ServicesSystemInfo, QuitAsksTheRunningGameAndNeedsOne) {
    LogCapture log;
    {
        // Lives only in this block, so once it ends there is no running game for the second Quit
        // to find.
        testing_support::FrameDriver driver;
        EXPECT_FALSE(driver.Runtime.IsQuitRequested());
        EXPECT_TRUE(SystemInfo::Quit());
        // Quit only leaves a request on the runtime, which is still there to be asked about it.
        EXPECT_TRUE(driver.Runtime.IsQuitRequested());
    }
    EXPECT_FALSE(SystemInfo::Quit());
    EXPECT_TRUE(log.Contains("[SystemInfo] Quit: no running game"));
}

} // namespace
