#include "sdk/SdkTestFixture.h"

#include "sdk/analytics/LocalByteBrew.h"
#include "sdk/analytics/LocalFirebaseAnalytics.h"
#include "sdk/analytics/LocalGameAnalytics.h"
#include "sdk/attribution/LocalAdjust.h"
#include "sdk/core/SecretFingerprint.h"
#include "sdk/crash/LocalCrashlytics.h"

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
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["sink"], "firebase");
    EXPECT_EQ(lines[0]["name"], "journey_level_win");
    EXPECT_EQ(lines[0]["params"]["level_id"], 12);
    EXPECT_EQ(lines[0]["order"], nlohmann::json::parse(R"(["level_id","mode"])"));
    EXPECT_EQ(lines[1]["kind"], "user_property");
    EXPECT_EQ(lines[2]["sink"], "gameanalytics");
    EXPECT_EQ(lines[3]["value"], "level_id=12;");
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
    const std::string text = JournalText("attribution.jsonl");
    EXPECT_EQ(text.find("apptoken123"), std::string::npos);
    EXPECT_EQ(text.find("evtok456"), std::string::npos);
    auto lines = Journal("attribution.jsonl");
    EXPECT_EQ(lines[1]["token"], sdk::SecretFingerprint::Of("evtok456"));
    EXPECT_EQ(lines[1]["partner_parameters"], nlohmann::json::parse(R"([["level_id","7"]])"));
}

TEST_F(SdkJournalTest, LinesFromManyThreadsAllArriveWhole) {
    std::vector<std::thread> threads;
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
    crashlytics.Log(std::string("bad \xff byte"));
    crashlytics.Log("after");
    auto lines = Journal("breadcrumbs.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["message"], "after");
}

} // namespace
