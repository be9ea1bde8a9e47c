/*
 * Checks how configuration text is read as typed values, and how the local remote config moves a
 * document from its source to its readers. A fetch only brings the document in; its values show up
 * in GetValue after ActivateAsync. A key is then looked up among the activated values first, then
 * among the defaults, and otherwise reports Static. The source is a file in the data folder or a
 * URL, and both go through the same fetch and activate helper. A failed fetch must leave the
 * values already active untouched.
 */
#include "sdk/SdkTestFixture.h"

#include "engine/core/Log.h"
#include "engine/net/WebClient.h"
#include "sdk/remoteconfig/ConfigValue.h"
#include "sdk/remoteconfig/LocalRemoteConfig.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

using sdk::ConfigValue;
using sdk::LocalRemoteConfig;
using sdk::RemoteConfigSdk;
using Source = sdk::ConfigValue::ValueSource;
using sdk_tests::SdkFixture;

// Each reader is strict and independent: a text may be valid for one type and give nullopt for
// another.
TEST(SdkRemoteConfigValueTest, TypedReadersTakeOnlyWhatTheTextSays) {
    struct Case {
        const char* Text;
        std::optional<bool> Flag;
        std::optional<int64_t> Long;
        std::optional<double> Double;
    };
    // The whole text has to be a number, so "12abc" yields nothing, while blanks around 42 are
    // ignored. "1e3" is a double but not a long. The smallest int64_t still fits a long;
    // 9223372036854775808 is one above the largest, so only the double reader accepts it. Of the
    // numbers here, only 1 and 0 double as flags.
    const Case cases[] = {
        {"", false, std::nullopt, std::nullopt},
        {"true", true, std::nullopt, std::nullopt},
        {"YES", true, std::nullopt, std::nullopt},
        {"off", false, std::nullopt, std::nullopt},
        {"1", true, 1, 1.0},
        {"0", false, 0, 0.0},
        {" 42 ", std::nullopt, 42, 42.0},
        {"+7", std::nullopt, 7, 7.0},
        {"-9223372036854775808", std::nullopt, INT64_MIN, -9223372036854775808.0},
        {"9223372036854775808", std::nullopt, std::nullopt, 9223372036854775808.0},
        {"2.5", std::nullopt, std::nullopt, 2.5},
        {"1e3", std::nullopt, std::nullopt, 1000.0},
        {"12abc", std::nullopt, std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt, std::nullopt},
        {"maybe", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        ConfigValue value(c.Text, Source::Remote);
        EXPECT_EQ(value.BooleanValue(), c.Flag) << c.Text;
        EXPECT_EQ(value.LongValue(), c.Long) << c.Text;
        // Exact comparison works because the expected doubles, such as 2.5 and 2 to the power of
        // 63, have exact binary forms.
        EXPECT_EQ(value.DoubleValue(), c.Double) << c.Text;
    }
}

// The local stand-in on a fresh data folder, with the shipped setting unless a source is given.
class SdkRemoteConfigTest : public SdkFixture {
protected:
    // The temporary stream is closed at the end of the statement, so the whole text is on disk
    // before a fetch can start. Opening it this way also replaces an earlier document.
    void WriteDocument(const std::string& text) const { std::ofstream(folder / "remote_config.json") << text; }

    // Fetches and activates; the fetch's outcome.
    RemoteConfigSdk::FetchStatus FetchAndActivate(RemoteConfigSdk& remote) {
        auto fetch = remote.FetchAsync(std::chrono::seconds(0));
        // The pending state has to be checked before Finish lets the fetch complete. These are
        // EXPECT checks because ASSERT returns without a value and cannot be used in a method that
        // returns one.
        EXPECT_FALSE(fetch.IsCompleted()) << "the answer comes later, as the service's does";
        EXPECT_EQ(remote.Info().LastFetchStatus, RemoteConfigSdk::FetchStatus::Pending);
        EXPECT_TRUE(Finish(fetch));
        const auto status = remote.Info().LastFetchStatus;
        // Activation is tried only after a successful fetch, and it must report true. So every
        // successful fetch counts as something new to activate, even when the document is the same
        // as before or there is no file.
        if (status == RemoteConfigSdk::FetchStatus::Success) {
            EXPECT_TRUE(fetch.Succeeded());
            auto activate = remote.ActivateAsync();
            EXPECT_TRUE(Finish(activate));
            EXPECT_TRUE(activate.Succeeded() && activate.Result());
        } else {
            EXPECT_TRUE(fetch.Failed());
            EXPECT_EQ(remote.Info().LastFetchFailureReason, RemoteConfigSdk::FetchFailureReason::Error);
        }
        return status;
    }
};

TEST_F(SdkRemoteConfigTest, TheDataFoldersFileIsTheDefaultSource) {
    // The document mixes JSON types because values are handed out as text: a string without its
    // quotes, anything else as compact JSON.
    WriteDocument(R"({"interstitialFrequency": "45", "flag": true, "number": 12, "list": [1, {"a": null}], "none": null})");
    LocalRemoteConfig remote;
    EXPECT_EQ(remote.GetValue("interstitialFrequency").Source(), Source::Static);

    auto fetch = remote.FetchAsync(std::chrono::seconds(0));
    ASSERT_TRUE(Finish(fetch));
    EXPECT_EQ(remote.GetValue("interstitialFrequency").Source(), Source::Static) << "fetched is not yet active";
    auto activate = remote.ActivateAsync();
    ASSERT_TRUE(Finish(activate));
    EXPECT_TRUE(activate.Result());

    struct Expected {
        const char* Key;
        const char* Text;
        Source From;
    };
    // A null in the document is a published value with the text "null", which is different from a
    // key the document lacks: that one stays Static.
    const Expected expected[] = {
        {"interstitialFrequency", "45", Source::Remote}, {"flag", "true", Source::Remote},
        {"number", "12", Source::Remote},              {"list", R"([1,{"a":null}])", Source::Remote},
        {"none", "null", Source::Remote},              {"missing", "", Source::Static},
    };
    for (const Expected& e : expected) {
        EXPECT_EQ(remote.GetValue(e.Key).StringValue(), e.Text) << e.Key;
        EXPECT_EQ(remote.GetValue(e.Key).Source(), e.From) << e.Key;
    }

    // The first activation used up the fetched document, and no fetch has come since.
    auto again = remote.ActivateAsync();
    ASSERT_TRUE(Finish(again));
    EXPECT_FALSE(again.Result()) << "nothing new to activate";

    // Defaults may be set after activation and take effect at once, but only for keys without a
    // remote value: "missing" becomes 7, while "number" stays 12 and not 1.
    remote.SetDefaults({{"missing", "7"}, {"number", "1"}});
    EXPECT_EQ(remote.GetValue("missing").Source(), Source::Default);
    EXPECT_EQ(remote.GetValue("missing").LongValue(), 7);
    EXPECT_EQ(remote.GetValue("number").StringValue(), "12") << "a remote value wins over the default";
}

// Each case makes the fetch fail for another reason and expects one log line and unchanged values.
// The first five rows spoil the file itself; the last three give a source that is refused although
// the file in the folder is good.
TEST_F(SdkRemoteConfigTest, AFileThatCannotBeUsedFailsCleanlyAndKeepsTheValues) {
    struct Case {
        const char* Name;
        std::optional<std::string> Document; // nullopt: no file
        std::optional<std::string> Source;   // nullopt: the shipped setting
        const char* Logged;
    };
    // The brackets balance, so the depth alone is the reason for refusing this text.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const Case cases[] = {
        {"a folder in its place", std::nullopt, std::nullopt, "remote_config.json is not configuration"},
        {"malformed", R"({"a": )", std::nullopt, "remote_config.json: the document is not JSON"},
        {"not an object", R"(["a", "b"])", std::nullopt, "not a JSON object"},
        {"bare text", R"("a")", std::nullopt, "not a JSON object"},
        {"nested too deeply", "{\"a\":" + deep + "}", std::nullopt, "nested too deeply"},
        {"no source", R"({"a": "x"})", std::string(), "no source is set"},
        {"other scheme", R"({"a": "x"})", std::string("ftp://example.com/config.json"), "only http and https"},
        {"plain http elsewhere", R"({"a": "x"})", std::string("http://example.com/config.json"), "use https"},
    };
    for (const Case& c : cases) {
        WriteDocument(R"({"a": "before"})");
        auto remote = std::make_shared<LocalRemoteConfig>(c.Source);
        // With the file as source, a good document is activated first, so there is a value to
        // keep. The refused sources can never fetch, so for them "a" has to stay Static.
        if (!c.Source) {
            ASSERT_EQ(FetchAndActivate(*remote), RemoteConfigSdk::FetchStatus::Success) << c.Name;
            EXPECT_EQ(remote->GetValue("a").StringValue(), "before");
        }
        // The good file has to go first, or no folder could be created under its name. A folder
        // there is an error, unlike a path where nothing exists, which the next test shows to be a
        // success.
        std::filesystem::remove(folder / "remote_config.json");
        if (c.Document) WriteDocument(*c.Document);
        else std::filesystem::create_directory(folder / "remote_config.json");

        // The capture starts after the good fetch, so only lines from the failing one are counted.
        engine::LogCapture log;
        EXPECT_EQ(FetchAndActivate(*remote), RemoteConfigSdk::FetchStatus::Failure) << c.Name;
        EXPECT_EQ(log.Lines().size(), 1u) << c.Name;
        EXPECT_TRUE(log.Contains(c.Logged)) << c.Name;
        EXPECT_EQ(remote->GetValue("a").StringValue(), c.Source ? "" : "before") << c.Name << ": nothing changed";
        EXPECT_EQ(remote->GetValue("a").Source(), c.Source ? Source::Static : Source::Remote) << c.Name;
        // remove_all copes with what the case left here: a file, a folder, or nothing when a
        // damaged document was moved aside.
        std::filesystem::remove_all(folder / "remote_config.json");
    }
}

TEST_F(SdkRemoteConfigTest, NoFileMeansNothingIsPublished) {
    // As the service with no values set: the fetch succeeds and every key reads its default.
    auto remote = std::make_shared<LocalRemoteConfig>(std::nullopt);
    // This key is the sign that defaults still show through after an empty set has been activated.
    remote->SetDefaults({{"BoosterConfig", "[]"}});
    ASSERT_EQ(FetchAndActivate(*remote), RemoteConfigSdk::FetchStatus::Success);
    EXPECT_EQ(remote->GetValue("BoosterConfig").Source(), Source::Default);

    WriteDocument(R"({"a": "published"})");
    ASSERT_EQ(FetchAndActivate(*remote), RemoteConfigSdk::FetchStatus::Success);
    EXPECT_EQ(remote->GetValue("a").StringValue(), "published");
    // Activation replaces the whole set of values and does not merge, so "a" must vanish once its
    // document is gone.
    std::filesystem::remove(folder / "remote_config.json");
    ASSERT_EQ(FetchAndActivate(*remote), RemoteConfigSdk::FetchStatus::Success);
    EXPECT_EQ(remote->GetValue("a").Source(), Source::Static) << "a value taken back is gone at the next fetch";
}

// A damaged document is renamed, not deleted, so its content can still be examined.
TEST_F(SdkRemoteConfigTest, ADamagedFileIsKeptAsideSoTheNextLaunchStartsCleanAndItIsToldOnce) {
    WriteDocument(R"({"a": )");
    LocalRemoteConfig remote;
    engine::LogCapture log;
    EXPECT_EQ(FetchAndActivate(remote), RemoteConfigSdk::FetchStatus::Failure);
    EXPECT_TRUE(log.Contains("kept as remote_config.json.damaged-1"));
    std::ifstream aside(folder / "remote_config.json.damaged-1");
    // Reading through stream buffer iterators keeps whitespace, so the trailing blank of the
    // document is compared too.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), R"({"a": )");
    // With the damaged file aside, nothing is published any more: no second word of damage.
    log.Clear();
    // The rename left no file at the usual path, and a missing file counts as a successful fetch
    // with no values.
    EXPECT_EQ(FetchAndActivate(remote), RemoteConfigSdk::FetchStatus::Success);
    EXPECT_FALSE(log.Contains("damaged"));
}

// The web source: a local server, and a client of the test's own so no other test's requests mix in.
class SdkRemoteConfigWebTest : public SdkRemoteConfigTest {
protected:
    LocalHttpServer server;
    engine::WebClient client; // after the server: shut down before it stops
};

// The number 60 is unquoted in the answer and still reads as a long, since values are turned into
// text first and parsed on request.
TEST_F(SdkRemoteConfigWebTest, AnHttpSourceAnswersLikeTheFile) {
    server.Get("/config", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"interstitialFrequency": 60, "BoostersInUse": "[]"})", "application/json");
    });
    LocalRemoteConfig remote(server.Url("/config"), &client);
    ASSERT_EQ(FetchAndActivate(remote), RemoteConfigSdk::FetchStatus::Success);
    EXPECT_EQ(remote.GetValue("interstitialFrequency").LongValue(), 60);
    EXPECT_EQ(remote.GetValue("BoostersInUse").StringValue(), "[]");
    // One fetch and one activation make one request: activating works on what was already fetched.
    EXPECT_EQ(server.RequestCount(), 1u);

    ASSERT_EQ(FetchAndActivate(remote), RemoteConfigSdk::FetchStatus::Success);
    EXPECT_EQ(server.RequestCount(), 2u) << "every fetch goes to the source";
}

TEST_F(SdkRemoteConfigWebTest, AnUnusableAnswerOrNoAnswerFailsCleanly) {
    server.Get("/good", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"a": "before"})", "application/json");
    });
    server.Get("/page", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<html>maintenance</html>", "text/html");
    });
    // The body is a usable document on purpose: the HTTP status alone must make the fetch fail,
    // and "a" must not be taken from it.
    server.Get("/error", [](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content(R"({"a": "from an error page"})", "application/json");
    });
    struct Case {
        std::string Url;
        const char* Logged;
    };
    // No route is registered for /missing, so the server itself answers 404. The last URL is on
    // loopback, where plain HTTP is accepted, so the failure comes from connecting and not from
    // the URL check.
    const Case cases[] = {
        {server.Url("/missing?key=secret"), "answered HTTP 404"},
        {server.Url("/error"), "answered HTTP 500"},
        {server.Url("/page"), "the document is not JSON"},
        {"http://127.0.0.1:1/config?key=secret", "could not be reached"},
    };
    for (const Case& c : cases) {
        // One client object for both sources, as the game has: the good answer first, then the failing one.
        LocalRemoteConfig good(server.Url("/good"), &client);
        ASSERT_EQ(FetchAndActivate(good), RemoteConfigSdk::FetchStatus::Success);
        LocalRemoteConfig failing(c.Url, &client);
        engine::LogCapture log;
        EXPECT_EQ(FetchAndActivate(failing), RemoteConfigSdk::FetchStatus::Failure) << c.Url;
        // This has to be an ASSERT, because the next line reads the first log entry.
        ASSERT_EQ(log.Lines().size(), 1u) << c.Url;
        EXPECT_TRUE(log.Contains(c.Logged)) << log.Lines()[0].Text;
        EXPECT_FALSE(log.Contains("secret")) << "the URL may carry a key; it is never logged";
        // The good object shares the client but not its values: the failing one has never
        // activated anything, so "a" is Static.
        EXPECT_EQ(failing.GetValue("a").Source(), Source::Static);
    }
}

// The config object is destroyed while its fetch is still open. The task must nevertheless
// complete, as cancelled, so that whoever waits for it is not left hanging.
TEST_F(SdkRemoteConfigWebTest, AnAnswerForAStandInThatIsGoneIsDropped) {
    server.Get("/config", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"a": "x"})", "application/json");
    });
    // Declared outside the block so that the task outlives the object that started it.
    engine::Task<engine::Unit> fetch;
    {
        LocalRemoteConfig remote(server.Url("/config"), &client);
        fetch = remote.FetchAsync(std::chrono::seconds(0));
    }
    ASSERT_TRUE(Finish(fetch));
    EXPECT_TRUE(fetch.IsCancelled());
}

// The pointer form of dynamic_cast gives null for another type instead of throwing, so a different
// implementation shows up as a plain test failure.
TEST_F(SdkRemoteConfigTest, TheRegistryStartsWithTheLocalStandIn) {
    EXPECT_NE(dynamic_cast<LocalRemoteConfig*>(&sdk::SdkRegistry::RemoteConfig()), nullptr);
}

} // namespace
