/*
 * Checks which links UrlOpener passes on to the desktop, what it writes to the log about them, and
 * how ProcessLauncher starts programs. The fixture replaces the launcher with a recorder, so a
 * test can inspect the argument list and choose the answer Open receives. That launcher is shared
 * static state, so it is put back after each test. The ProcessLauncher tests stand apart from the
 * fixture and call the real launcher directly.
 */
#include "engine/core/Log.h"
#include "engine/platform/PlatformTestSupport.h"
#include "engine/services/HttpUrl.h"
#include "engine/services/ProcessLauncher.h"
#include "engine/services/UrlOpener.h"
#include "ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Every test here records launches instead of starting a browser.
class ServicesUrlOpener : public ::testing::Test {
protected:
    // The recorder holds this, so it must not stay installed once the fixture is gone; TearDown
    // takes it out.
    void SetUp() override {
        UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            launches.push_back(argv);
            return launcherAnswers;
        });
    }
    // An empty function brings back the real launcher.
    void TearDown() override { UrlOpener::SetLauncher({}); }

    std::vector<std::vector<std::string>> launches;
    // What the recorder reports back to Open; false plays a launcher that could not start the
    // program.
    bool launcherAnswers = true;
    LogCapture log;
};

// Url is a std::string so that it can hold a zero byte. Reason is a piece of text the log must
// contain, and it is read only for links that must be refused.
struct UrlCase {
    std::string Url;
    bool Opens;
    const char* Reason = "";
};

TEST_F(ServicesUrlOpener, OpensOnlyWellFormedHttpAndHttpsLinks) {
    // The row with the zero byte gives its length by hand: 20 characters up to the slash, 1 for
    // the zero byte and 4 after it make 25. Without that length the string would end at the zero
    // byte and become a valid link. The last row adds MaxLength characters to a 20 character
    // prefix, so it is over the limit by 20.
    const UrlCase cases[] = {
        {"https://example.com", true},
        {"http://example.com/path?q=1&r=two#top", true},
        {"HTTPS://example.com", true},
        {"HtTp://Example.COM:8080/a", true},
        {"https://user@example.com/", true},
        {"http://[::1]:8080/", true},
        {"https://example.com/%20encoded", true},
        {"file:///etc/passwd", false, "scheme \"file\" is not http or https"},
        {"javascript:alert(1)", false, "scheme \"javascript\""},
        {"JavaScript:alert(1)", false, "scheme \"JavaScript\""},
        {"data:text/html,<script>alert(1)</script>", false, "scheme \"data\""},
        {"ftp://example.com/file", false, "scheme \"ftp\""},
        {"mailto:someone@example.com", false, "scheme \"mailto\""},
        {"httpx://example.com", false, "scheme \"httpx\""},
        {"https:example.com", false, "no \"//\""},
        {"https:///path-only", false, "no host"},
        {"https://:443/", false, "no host"},
        {"http://example.com:80ab/", false, "malformed port"},
        {"http://[::1/", false, "unclosed IPv6 host"},
        {"//example.com/relative", false, "no scheme"},
        {"example.com", false, "no scheme"},
        {"", false, "empty URL"},
        {" https://example.com", false, "whitespace"},
        {"http://exa mple.com", false, "whitespace"},
        {"https://example.com/\nSet-Cookie: x", false, "control character"},
        {"https://example.com/\r", false, "control character"},
        {"https://example.com/\t", false, "control character"},
        {std::string("https://example.com/\0evil", 25), false, "control character"},
        {"https://example.com/\x7F", false, "control character"},
        {"https://ex\xC3\xA4mple.com/", false, "non-ASCII"},
        {"https://example.com/" + std::string(HttpUrl::MaxLength, 'a'), false, "longer than"},
    };
    for (const UrlCase& c : cases) {
        // Launches and log lines are dropped before each case, so neither can satisfy the checks
        // of the next one.
        launches.clear();
        log.Clear();
        EXPECT_EQ(UrlOpener::Open(c.Url), c.Opens) << c.Url;
        if (c.Opens) {
            ASSERT_EQ(launches.size(), 1u) << c.Url;
            EXPECT_EQ(launches[0], (std::vector<std::string>{"xdg-open", c.Url})) << "the URL goes as one argument, unchanged";
        } else {
            EXPECT_TRUE(launches.empty()) << c.Url;
            EXPECT_TRUE(log.Contains("[UrlOpener] Open: refused")) << c.Url;
            EXPECT_TRUE(log.Contains(c.Reason)) << c.Url << " should say " << c.Reason;
        }
    }
}

TEST_F(ServicesUrlOpener, TheLogNeverCarriesQueriesOrRawControlCharacters) {
    EXPECT_TRUE(UrlOpener::Open("https://example.com/offer?token=secret123#frag"));
    // A refused link is logged too, so its text has to be made harmless for a line-based log: the
    // newline becomes the four characters \x0A and everything from the question mark on is
    // replaced by dots.
    EXPECT_FALSE(UrlOpener::Open("javascript:x\nforged log line?token=secret456"));
    for (const LogLine& line : log.Lines()) {
        EXPECT_EQ(line.Text.find("secret"), std::string::npos) << line.Text;
        EXPECT_EQ(line.Text.find('\n'), std::string::npos) << line.Text;
    }
    EXPECT_TRUE(log.Contains("javascript:x\\x0Aforged log line..."));
}

// The link is valid, so the launcher is tried exactly once, and its false becomes the result of
// Open.
TEST_F(ServicesUrlOpener, ALauncherThatCannotStartMakesOpenFail) {
    launcherAnswers = false;
    EXPECT_FALSE(UrlOpener::Open("https://example.com"));
    EXPECT_EQ(launches.size(), 1u);
}

TEST_F(ServicesUrlOpener, WithoutXdgOpenTheRealLauncherSaysSoAndFails) {
    // Takes out the recorder from SetUp, so this test reaches the real launcher.
    UrlOpener::SetLauncher({});
    test::TempFolder emptyPath;
    // With PATH pointing at an empty folder, no xdg-open can be found even on a machine that has
    // it.
    test::EnvGuard path("PATH", emptyPath.Path().string());
    EXPECT_FALSE(UrlOpener::Open("https://example.com"));
    EXPECT_TRUE(log.Contains("[UrlOpener] Open: xdg-open is not installed"));
}

TEST(ServicesProcessLauncher, StartsProgramsWithoutAShell) {
    test::TempFolder folder;
    // Through a shell this name would run a second command and make "pwned".
    std::string name = (folder.Path() / "made; touch pwned").string();
    std::string error;
    ASSERT_TRUE(ProcessLauncher::Start({"touch", name}, &error)) << error;
    // The file is made by a separate process, so it may appear a little after Start has returned.
    ASSERT_TRUE(test::WaitUntil([&] { return std::filesystem::exists(name); }));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "pwned"));
    // A shell would have run the second command in the working directory of the test, so that
    // place is checked as well as the folder.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(ServicesProcessLauncher, AMissingProgramOrNoProgramFails) {
    std::string error;
    EXPECT_FALSE(ProcessLauncher::Start({"tilvaro-no-such-program"}, &error));
    EXPECT_EQ(error, "tilvaro-no-such-program is not installed");
    // The same error string is used again, so the second failure must replace the text of the
    // first.
    EXPECT_FALSE(ProcessLauncher::Start({}, &error));
    EXPECT_EQ(error, "no program given");
}

} // namespace
