/*
 * Covers what reaches Adjust: plain events, partner parameters, purchases, one-time milestones, ad
 * revenue and subscription reports. Most tests call AdjustManager directly and read the fake's
 * recorded calls, while the milestone tests go through an AdjustTrackingData component that
 * remembers in the preferences what was already sent. Tokens identify events throughout, and an
 * empty token means that nothing is tracked.
 */
#include "services/SeamsTestFixture.h"

#include "sdk/core/SecretFingerprint.h"
#include "services/AdjustEventId.h"
#include "services/AdjustManager.h"
#include "services/AdjustTrackingData.h"

namespace {

using seams_tests::SeamsFixture;

class ServicesAttributionTest : public SeamsFixture {
protected:
    std::vector<std::string> TrackedTokens() const {
        std::vector<std::string> out;
        for (const auto& call : adjust->Calls.Calls("TrackEvent")) out.push_back(call.Args["token"]);
        return out;
    }
};

TEST_F(ServicesAttributionTest, AnEmptyTokenIsIgnoredSilentlyAndATokenNeverReachesTheLog) {
    AdjustManager::LogEvent("");
    EXPECT_EQ(adjust->Calls.Count("TrackEvent"), 0u);
    // The capture has been running since before the fixture's setup, so this also requires the
    // setup itself to log nothing.
    EXPECT_TRUE(log.Lines().empty());

    AdjustManager::LogEvent("tok123secret");
    EXPECT_EQ(TrackedTokens(), std::vector<std::string>{"tok123secret"});
    EXPECT_FALSE(log.Contains("tok123secret"));
    // The log line carries a fingerprint instead, so a token can still be recognised without being
    // readable.
    EXPECT_TRUE(log.Contains("[AdjustManager] LogEvent: " + sdk::SecretFingerprint::Of("tok123secret")));
}

struct PartnerCase {
    std::vector<std::string> Parameters;
    nlohmann::json Expected;
    bool Complains;
};

class ServicesAttributionPartnerTest : public ServicesAttributionTest, public ::testing::WithParamInterface<PartnerCase> {};

// The event is sent once in all three cases; an odd parameter list costs the leftover value and a
// log line, not the event.
TEST_P(ServicesAttributionPartnerTest, PartnerParametersAreTakenInCompletePairs) {
    AdjustManager::LogEvent("win", GetParam().Parameters);
    ASSERT_EQ(adjust->Calls.Count("TrackEvent"), 1u);
    EXPECT_EQ(adjust->Calls.Last("TrackEvent").Args["partner_parameters"], GetParam().Expected);
    EXPECT_EQ(log.Contains("Number of parameters much be even"), GetParam().Complains);
}

// With "level_id", "7" and "extra", the first two form a pair, "extra" has no partner and is
// dropped, and the complaint is logged. An empty list is even, so it passes quietly.
INSTANTIATE_TEST_SUITE_P(
    Services, ServicesAttributionPartnerTest,
    ::testing::Values(PartnerCase{{"level_id", "7"}, nlohmann::json::parse(R"([["level_id","7"]])"), false},
                      PartnerCase{{"level_id", "7", "extra"}, nlohmann::json::parse(R"([["level_id","7"]])"), true},
                      PartnerCase{{}, nlohmann::json::array(), false}));

TEST_F(ServicesAttributionTest, SkipBundleDiscountsShareThePlainTokenAndUnknownIdsAreRefused) {
    EXPECT_FALSE(AdjustEventId::GetEventToken("skip_ad_bundle_big_IAP").empty());
    // The discounted bundle maps to the same token as the full-price one, while the no-ads
    // discount on the next line has a token of its own.
    EXPECT_EQ(AdjustEventId::GetEventToken("skip_ad_bundle_big_discount_IAP"), AdjustEventId::GetEventToken("skip_ad_bundle_big_IAP"));
    EXPECT_NE(AdjustEventId::GetEventToken("no_ads_discount_IAP"), AdjustEventId::GetEventToken("no_ads_IAP"));
    EXPECT_EQ(AdjustEventId::GetEventToken("mystery_IAP"), "");

    // An unknown id gives an empty token, and LogPurchase stops on it with a log line before
    // anything reaches Adjust.
    AdjustManager::LogPurchase({}, AdjustEventId::GetEventToken("mystery_IAP"));
    EXPECT_EQ(adjust->Calls.Count("TrackEvent"), 0u);
    EXPECT_TRUE(log.Contains("[AdjustManager] LogPurchase: adjustToken is empty"));
}

// 999 reaches no milestone. 6000 reaches both and sends the higher, t5000. 7000 finds that one
// already sent and does not fall back to t1000. 1200 has 1000 as its highest milestone and sends
// t1000, and 1300 finds that used up as well.
TEST_F(ServicesAttributionTest, OnlyTheHighestReachedScoreMilestoneIsSentOncePerInstall) {
    auto& tracking = Create("Tracking").AddComponent<AdjustTrackingData>();
    tracking.ScoreTrackingData = {{"s1000", "t1000", "", 1000}, {"s5000", "t5000", "", 5000}};

    tracking.LogScoreEvent(999);
    tracking.LogScoreEvent(6000);
    tracking.LogScoreEvent(7000);
    tracking.LogScoreEvent(1200);
    tracking.LogScoreEvent(1300);

    EXPECT_EQ(TrackedTokens(), (std::vector<std::string>{"t5000", "t1000"}));
    // A second Preferences object opened on the same file sees what is on disk, not what the
    // shared instance holds in memory.
    EXPECT_EQ(engine::Preferences(folder / "prefs.json").GetInt("AdjustScoreTracking_s5000"), 1) << "saved at once";
}

// Level 20 reaches j20, which has no token. The three calls together yield a single t10, and no
// key is stored for j20, so it could still be sent once it has a token.
TEST_F(ServicesAttributionTest, JourneyMilestonesWithoutATokenAreSkippedWithoutBeingConsumed) {
    auto& tracking = Create("Tracking").AddComponent<AdjustTrackingData>();
    tracking.JourneyLevelWinTrackingData = {{"j10", "t10", "", 10}, {"j20", "", "", 20}};

    tracking.LogJourneyLevelWinEvent(20);
    tracking.LogJourneyLevelWinEvent(12);
    tracking.LogJourneyLevelWinEvent(12);

    EXPECT_EQ(TrackedTokens(), std::vector<std::string>{"t10"});
    EXPECT_FALSE(Prefs().HasKey("AdjustJourneyLevelWinTracking_j20"));
}

// Adding the component is enough to fill both lists. The strict comparison also rules out two
// score milestones with the same threshold.
TEST_F(ServicesAttributionTest, TheShippedMilestonesLoadInAscendingOrder) {
    auto& tracking = Create("Tracking").AddComponent<AdjustTrackingData>();
    ASSERT_FALSE(tracking.ScoreTrackingData.empty());
    for (size_t i = 1; i < tracking.ScoreTrackingData.size(); ++i)
        EXPECT_LT(tracking.ScoreTrackingData[i - 1].Score, tracking.ScoreTrackingData[i].Score);
    ASSERT_FALSE(tracking.JourneyLevelWinTrackingData.empty());
}

TEST_F(ServicesAttributionTest, AdRevenueOfBothAdKinds) {
    AdjustManager::LogAdRevenue(sdk::AdMediationSdk::AdInfo{"unit", "INTER", "Net", "home", 0.01});
    AdjustManager::LogAdRevenue(sdk::InGameAdsSdk::AdValue{1500, "EUR"});
    auto revenue = adjust->Calls.Calls("TrackAdRevenue");
    ASSERT_EQ(revenue.size(), 2u);
    EXPECT_EQ(revenue[0].Args["source"], "applovin_max_sdk");
    EXPECT_EQ(revenue[0].Args["currency"], "USD");
    EXPECT_EQ(revenue[0].Args["placement"], "home");
    EXPECT_EQ(revenue[1].Args["source"], "admob_sdk");
    EXPECT_EQ(revenue[1].Args["currency"], "EUR");
    EXPECT_NEAR(revenue[1].Args["revenue"].get<double>(), 0.0015, 1e-9);
    // The amount comes in millionths, so 1500 becomes 0.0015. The division is done in float and
    // then widened, which differs slightly from the double 0.0015; the check above allows for that
    // and this one pins the exact result.
    EXPECT_EQ(revenue[1].Args["revenue"].get<double>(), static_cast<double>(1500.f / 1000000.f));
}

TEST_F(ServicesAttributionTest, SubscriptionReportsReadTheNestedReceiptAndSurviveAStrangeOne) {
    sdk::StoreSdk::Product product;
    product.Definition = {"weekly", sdk::StoreSdk::ProductType::Subscription};
    product.Metadata.LocalizedPrice = 4.99;
    product.Metadata.IsoCurrencyCode = "USD";
    product.TransactionId = "GPA.1";
    // The receipt holds JSON inside strings: "Payload" is a dumped object, and its "json" entry is
    // another dumped object with the purchase token. Each level therefore has to be parsed
    // separately.
    nlohmann::json payload{{"json", nlohmann::json{{"purchaseToken", "ptok"}}.dump()}, {"signature", "sig"}};
    product.Receipt = nlohmann::json{{"Payload", payload.dump()}}.dump();
    AdjustManager::LogPurchaseSubscription(product, "1767225600");
    product.Receipt = "not json";
    AdjustManager::LogPurchaseSubscription(product, "1767225600");
    // A receipt, or the payload inside it, nested 100,000 deep is refused before parsing.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    product.Receipt = nlohmann::json{{"Payload", "{\"signature\":" + deep + "}"}}.dump();
    AdjustManager::LogPurchaseSubscription(product, "1767225600");
    product.Receipt = deep;
    AdjustManager::LogPurchaseSubscription(product, "1767225600");

    auto reports = adjust->Calls.Calls("TrackPlayStoreSubscription");
    // Each of the four calls produces a report. An unreadable receipt only empties the fields that
    // would have come from it.
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[2].Args["signature"], "");
    EXPECT_EQ(reports[3].Args["signature"], "");
    EXPECT_EQ(reports[0].Args["signature"], "sig");
    EXPECT_EQ(reports[0].Args["purchase_token"], "ptok");
    EXPECT_EQ(reports[0].Args["price"], "4.99");
    EXPECT_EQ(reports[0].Args["order_id"], "GPA.1");
    EXPECT_EQ(reports[0].Args["purchase_time"], "1767225600");
    EXPECT_EQ(reports[1].Args["signature"], "");
    EXPECT_EQ(reports[1].Args["purchase_token"], "");
}

} // namespace
