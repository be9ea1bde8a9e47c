/*
 * Checks which events and parameters AnalyticController produces for game actions, as seen by the
 * recording fakes. The fixture marks Firebase ready at once, so events arrive within the call and
 * no frame has to be stepped. Player data reaches the controller from two sides: a balance hook
 * that the fixture fills, and the secured record that a test edits. Parameters are compared as
 * arrays of pairs, which makes their order part of the expectation.
 */
#include "services/SeamsTestFixture.h"

#include "services/AnalyticController.h"
#include "services/AnalyticsManager.h"
#include "services/FirebaseManager.h"
#include "services/UserProperty.h"

namespace {

using seams_tests::SeamsFixture;

class ServicesAnalyticControllerTest : public SeamsFixture {
protected:
    ServicesAnalyticControllerTest() {
        Create("Firebase").AddComponent<FirebaseManager>();
        FirebaseManager::IsFirebaseReady = true;
        // Replaces the balance lookup with two fixed entries, so the expected event can name them
        // and their order exactly.
        PlayerRecordOperations::GetUserBalanceForAnalytics = [] {
            return std::vector<std::pair<std::string, int32_t>>{{"skip_ad_ticket", 4}, {"booster_undo", 2}};
        };
    }
    AnalyticController& Analytics() { return *AnalyticController::Instance(); }
    // Covers just the latest event, so a test that sends several must read this after each one or
    // index the recorded calls.
    nlohmann::json LastParams() const { return firebase->Calls.Last("LogEvent").Args["params"]; }
};

// The arguments 12, 7 and 3 become level_id, puzzle_id and difficulty, placed after the two
// balance entries.
TEST_F(ServicesAnalyticControllerTest, AJourneyWinSendsTheBalanceFirstAndEveryNumberAsAnInteger) {
    Analytics().OnJourneyLevelWin(12, 7, 3);
    EXPECT_EQ(FirebaseEvents(), std::vector<std::string>{"journey_level_win"});
    EXPECT_EQ(LastParams(), nlohmann::json::parse(
                                R"([["skip_ad_ticket",4],["booster_undo",2],["level_id",12],["puzzle_id",7],["difficulty",3]])"));
    // JSON comparison treats 3 and 3.0 as equal, so the check above would accept a floating-point
    // value. Looking at the variant itself proves the type.
    for (const auto& p : firebase->Parameters.back()) EXPECT_TRUE(std::holds_alternative<int64_t>(p.Value)) << p.Name;
}

TEST_F(ServicesAnalyticControllerTest, PurchasesAndRewardsCarryTheNextJourneyLevel) {
    // Neither call below is given a level, so the 9 in both events can come only from this record.
    Record().SecuredData.JourneyLevel = 9;
    Analytics().OnIAPPurchased("no_ads", "shop", "");
    EXPECT_EQ(LastParams(), nlohmann::json::parse(R"([["iap_name","no_ads"],["coupon_id",""],["screen","shop"],["level_id",9]])"));
    // With the hook set, the mode Mode9X9LevelBase is reported as "journey".
    AnalyticController::RunningGameMode = [] { return std::optional<GameMode>(GameMode::Mode9X9LevelBase); };
    Analytics().OnRewardedAdShown();
    EXPECT_EQ(LastParams(), nlohmann::json::parse(R"([["game_mode","journey"],["level_id",9]])"));
}

// ResetServices left the RunningGameMode hook null. The event is still sent, with an empty mode
// and without a level_id entry.
TEST_F(ServicesAnalyticControllerTest, AnInterstitialOutsideThePlaySceneHasAnEmptyGameMode) {
    Analytics().OnInterstitialAdShown();
    EXPECT_EQ(LastParams(), nlohmann::json::parse(R"([["game_mode",""]])"));
}

// An empty Event means that the coupon must produce no report at all.
struct CouponCase {
    std::string CouponId;
    std::string Event;
};

class ServicesAnalyticControllerCouponTest : public ServicesAnalyticControllerTest,
                                              public ::testing::WithParamInterface<CouponCase> {};

TEST_P(ServicesAnalyticControllerCouponTest, OnlyTheThreeKnownCouponsAreReportedMatchedExactly) {
    Analytics().OnClaimCoupon(GetParam().CouponId, 5);
    // Unknown coupons are checked at GameAnalytics too, so an event that skipped Firebase alone
    // would still fail the test.
    if (GetParam().Event.empty()) {
        EXPECT_TRUE(FirebaseEvents().empty());
        EXPECT_EQ(gameAnalytics->Calls.Count("NewDesignEvent"), 0u);
    } else {
        EXPECT_EQ(FirebaseEvents(), std::vector<std::string>{GetParam().Event});
        EXPECT_EQ(LastParams(), nlohmann::json::parse(R"([["level_id",5]])"));
    }
}

// "Discount_40_percent" differs from a known id by its capital letter alone, which pins the
// comparison as case-sensitive.
INSTANTIATE_TEST_SUITE_P(Services, ServicesAnalyticControllerCouponTest,
                         ::testing::Values(CouponCase{"more_50_percent_values", "coupon_offer_claim_50"},
                                           CouponCase{"more_100_percent_values", "coupon_offer_claim_100"},
                                           CouponCase{"discount_40_percent", "coupon_discount_claim"},
                                           CouponCase{"Discount_40_percent", ""}, CouponCase{"free_coins", ""}));

TEST_F(ServicesAnalyticControllerTest, SpendingTheLastTicketsOnAReviveReportsTheSpendThenZero) {
    Analytics().OnSkipAdTicketsUsed(3, "revive");
    Analytics().OnSkipAdTicketDownToZero(4);
    EXPECT_EQ(FirebaseEvents(), (std::vector<std::string>{"skipi_used", "skipi_currency_zero"}));
    // Index 0 is the spend, because calls are recorded in order. LastParams() would return the
    // parameters of the zero event instead.
    EXPECT_EQ(firebase->Calls.Calls("LogEvent")[0].Args["params"],
              nlohmann::json::parse(R"([["amount",3],["item_name","revive"]])"));
}

// Nine calls are made and two events come out. The counts at GameAnalytics and ByteBrew show that
// the other seven reach neither of those.
TEST_F(ServicesAnalyticControllerTest, SettingsTogglesArePlainEventsAndTheSilentOperationsSendNothing) {
    Analytics().OnSettingVibration(true);
    Analytics().OnSettingSound(false);
    Analytics().OnTapVipOfferButton();
    Analytics().OnTapNoAdsButton();
    Analytics().OnLevelUp(3, 2);
    Analytics().OnTapMoreGamesButton();
    Analytics().OnTapCloseInReviewPopup();
    Analytics().OnTapNoInReviewPopup();
    Analytics().OnTapYesInReviewPopup();
    EXPECT_EQ(FirebaseEvents(), (std::vector<std::string>{"vibration_enabled", "sound_disabled"}));
    EXPECT_TRUE(firebase->Calls.Calls("LogEvent")[0].Args["plain"]);
    EXPECT_EQ(gameAnalytics->Calls.Count("NewDesignEvent"), 2u);
    EXPECT_EQ(byteBrew->Calls.Count("NewCustomEvent"), 2u);
}

// Name, key and value are joined with colons into one design event.
TEST_F(ServicesAnalyticControllerTest, TheReviveTapUsesTheKeyValueForm) {
    Analytics().OnTapRewardedAdReviveButton("classic");
    EXPECT_EQ(gameAnalytics->Calls.Last("NewDesignEvent").Args["name"], "rv_revive_tap:game_mode:classic");
}

// Both values arrive as text: the number 14 as "14" and the boolean as "False" with a capital
// letter.
TEST_F(ServicesAnalyticControllerTest, UserPropertiesOfTheJourneyLevelAndExternalOffers) {
    UserProperty::SetJourneyLevel(14);
    UserProperty::SetExternalOfferUserRewarded(false);
    auto properties = firebase->Calls.Calls("SetUserProperty");
    ASSERT_EQ(properties.size(), 2u);
    EXPECT_EQ(properties[0].Args, (nlohmann::json{{"name", "journey_level"}, {"value", "14"}}));
    EXPECT_EQ(properties[1].Args, (nlohmann::json{{"name", "external_offer_user_rewarded"}, {"value", "False"}}));
    EXPECT_EQ(byteBrew->Calls.Count("SetCustomUserDataAttribute"), 0u) << "Firebase only";
}

} // namespace
