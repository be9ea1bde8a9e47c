#include "sdk/SdkTestFixture.h"

#include "sdk/analytics/LocalByteBrew.h"
#include "sdk/analytics/LocalFirebaseAnalytics.h"
#include "sdk/analytics/LocalGameAnalytics.h"
#include "sdk/attribution/LocalAdjust.h"
#include "sdk/core/SecretFingerprint.h"
#include "sdk/crash/LocalCrashlytics.h"

#include <sys/stat.h>
#include <thread>

namespace {

using sdk_tests::SdkFixture;

class SdkJournalTest : public SdkFixture {};

TEST_F(SdkJournalTest, EveryAnalyticsSinkAppendsItsShareToTheAnalyticsJournal) {
    sdk::LocalFirebaseAnalytics firebase;
    sdk::LocalGameAnalytics gameAnalytics;
    sdk::LocalByteBrew byteBrew;
    firebase.LogEvent("journey_level_win", {{"level_id", int64_t{12}}, {"mode", std::string("journey")}});
    firebase.SetUserProperty("journey_level", "13");
    nlohmann::ordered_json fields;
    fields["level_id"] = 12;
    gameAnalytics.NewDesignEvent("journey_level_win", 1.0, fields);
    byteBrew.NewCustomEvent("journey_level_win", "level_id=12;");

    auto lines = Journal("analytics.jsonl");
    // Firebase adds two lines, an event and a user property, and the other two sinks add one each.
    // Lines are then picked by index, so the order of the calls above matters.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["sink"], "firebase");
    EXPECT_EQ(lines[0]["name"], "journey_level_win");
    EXPECT_EQ(lines[0]["params"]["level_id"], 12);
    // A plain nlohmann::json object sorts its keys, so the order in which parameters were given is
    // kept in a list of its own.
    EXPECT_EQ(lines[0]["order"], nlohmann::json::parse(R"(["level_id","mode"])"));
    EXPECT_EQ(lines[1]["kind"], "user_property");
    EXPECT_EQ(lines[2]["sink"], "gameanalytics");
    EXPECT_EQ(lines[3]["value"], "level_id=12;");
    // A result of 0 from rfind with start 0 means the text begins with this prefix, so whatever
    // follows the milliseconds is not compared.
    EXPECT_EQ(lines[0]["time"].get<std::string>().rfind("2026-01-01T00:00:00.016", 0), 0u) << "the engine's clock";
}

TEST_F(SdkJournalTest, BreadcrumbsAreKeptInTheirOwnJournalInOrder) {
    sdk::LocalCrashlytics crashlytics;
    crashlytics.Log("[Crashlytics] start_load_scene: Main");
    crashlytics.Log("[Crashlytics] complete_load_scene: Main");
    auto lines = Journal("breadcrumbs.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["message"], "[Crashlytics] complete_load_scene: Main");
}

TEST_F(SdkJournalTest, AttributionTokensAreJournalledAsFingerprintsOnly) {
    sdk::LocalAdjust adjust;
    adjust.Start({"apptoken123", "production", "verbose", true, true});
    adjust.TrackEvent({"evtok456", {{"level_id", "7"}}});
    // Searches the raw text, so a token would be found in whichever field it turned up.
    const std::string text = JournalText("attribution.jsonl");
    EXPECT_EQ(text.find("apptoken123"), std::string::npos);
    EXPECT_EQ(text.find("evtok456"), std::string::npos);
    auto lines = Journal("attribution.jsonl");
    // Index 1 is the event, since Start has already written a line. The token can still be matched
    // by computing the same fingerprint again.
    EXPECT_EQ(lines[1]["token"], sdk::SecretFingerprint::Of("evtok456"));
    EXPECT_EQ(lines[1]["partner_parameters"], nlohmann::json::parse(R"([["level_id","7"]])"));
}

TEST_F(SdkJournalTest, LinesFromManyThreadsAllArriveWhole) {
    std::vector<std::thread> threads;
    // Four threads with 50 lines each make 200. Each thread copies t, because the loop variable
    // changes while the threads run.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i) sdk::JournalWriter::Append("load.jsonl", {{"t", t}, {"i", i}});
        });
    for (auto& thread : threads) thread.join();
    auto lines = Journal("load.jsonl");
    EXPECT_EQ(lines.size(), 200u);
}

TEST_F(SdkJournalTest, TextThatIsNotUtf8DoesNotStopTheJournal) {
    sdk::LocalCrashlytics crashlytics;
    // The byte 0xff never occurs in valid UTF-8, and nlohmann's dump throws on such text by
    // default. The line must still be written, and so must the one after it.
    crashlytics.Log(std::string("bad \xff byte"));
    crashlytics.Log("after");
    auto lines = Journal("breadcrumbs.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["message"], "after");
}

// Something other than a file where a journal belongs is moved aside and a
// fresh journal starts; nothing is written through it, and start-up never
// waits on a FIFO.
TEST_F(SdkJournalTest, ALinkOrFifoInPlaceOfAJournalIsMovedAsideNotWrittenThrough) {
    const std::filesystem::path outside = folder / "outside.txt";
    std::ofstream(outside) << "keep me\n";
    std::filesystem::create_symlink(outside, folder / "breadcrumbs.jsonl");
    // Opening a FIFO for writing normally blocks until someone reads from it, so a writer that
    // opened this one plainly would hang the test.
    ASSERT_EQ(::mkfifo((folder / "analytics.jsonl").c_str(), 0600), 0);

    sdk::JournalWriter::Append("breadcrumbs.jsonl", {{"message", "one"}});
    sdk::JournalWriter::Append("analytics.jsonl", {{"name", "two"}});
    // Waits for the appended lines to be written, so the checks below see the final state of the
    // folder.
    ASSERT_TRUE(sdk::JournalWriter::Flush());

    // If the link had been followed, the journal line would have ended up in this file.
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me\n");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "breadcrumbs.jsonl.notafile-1"));
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "analytics.jsonl.notafile-1"));
    ASSERT_EQ(Journal("breadcrumbs.jsonl").size(), 1u);
    EXPECT_EQ(Journal("analytics.jsonl").at(0)["name"], "two");
}

TEST_F(SdkJournalTest, AJournalOverItsCapIsRotatedKeepingOneOlderGeneration) {
    const std::string filler(64 * 1024, 'x');
    // Each line is longer than the filler, since it also holds the index and the JSON around it,
    // so this many lines per cap is an upper bound. If the cap held 10 fillers, 24 lines would be
    // written, numbered 0 to 23, enough to pass the cap twice.
    const size_t linesPerCap = sdk::JournalWriter::MaxJournalBytes / filler.size();
    for (size_t i = 0; i < 2 * linesPerCap + 4; ++i) sdk::JournalWriter::Append("big.jsonl", {{"i", i}, {"f", filler}});
    ASSERT_TRUE(sdk::JournalWriter::Flush());
    const std::filesystem::path older = folder / "big.jsonl.1";
    ASSERT_TRUE(std::filesystem::exists(older));
    EXPECT_LE(std::filesystem::file_size(folder / "big.jsonl"), sdk::JournalWriter::MaxJournalBytes);
    // The older file may run over the cap by one line: the filler plus up to 100 bytes for the
    // rest of the object.
    EXPECT_LE(std::filesystem::file_size(older), sdk::JournalWriter::MaxJournalBytes + filler.size() + 100);
    // A second rotation replaces the older file instead of numbering further, which bounds the
    // total disk use.
    EXPECT_FALSE(std::filesystem::exists(folder / "big.jsonl.2"));
    // The newest line is in the current journal, whole.
    const std::vector<nlohmann::json> lines = Journal("big.jsonl");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["i"], 2 * linesPerCap + 3);
}

} // namespace
