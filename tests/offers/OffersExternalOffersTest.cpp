/*
 * Tests the external offers feature from the player's identity to the granted reward.
 * IdentityIdsHelper collects the attribution ids, the integration waits for them before it starts
 * the package, and grants that arrive later are added, shown in a popup and confirmed. The second
 * fixture replaces the package and the popup with hooks that store their arguments, and the tests
 * compare these lists. A confirmation depends on the outcome of a save, which is posted to the
 * main thread, so tests that check confirmations hand their grants in through Receive.
 */
#include "services/SeamsTestFixture.h"

#include "engine/tasks/MainThread.h"
#include "foundation/utils/RemoteNumbers.h"
#include "offers/IdentityIdsHelper.h"
#include "offers/PemrakExternalOffersIntegration.h"
#include "services/AdjustManager.h"
#include "shop/AppLovinManager.h"

namespace {

using Pemrak::ExternalOffers::OfferRewardEntry;
using Pemrak::ExternalOffers::OfferRewardGrant;
using seams_tests::SeamsFixture;

class OffersIdentityTest : public SeamsFixture {
protected:
    // Call this after the fake's answers are set up, since the helper asks for them from its first
    // frame on.
    IdentityIdsHelper& Helper() { return Create("Identity").AddComponent<IdentityIdsHelper>(); }
};

TEST_F(OffersIdentityTest, AnswersInTheFirstFrameMakeItReadyByTheEndOfThatFrame) {
    adjust->Adid = "adid-7";
    adjust->GoogleAdId = "gaid-7";
    adjust->InstallAttribution = sdk::AdjustSdk::Attribution{"Meta", "spring", {}, {}};
    auto& helper = Helper();
    driver.Step();
    EXPECT_TRUE(helper.IsReady());
    EXPECT_EQ(helper.Adid, "adid-7");
    EXPECT_TRUE(helper.IsIdsReady());
    EXPECT_EQ(helper.Attribution->Network, "Meta");
}

TEST_F(OffersIdentityTest, WithoutAnAttributionIdTheRecordsIdStandsIn) {
    Record().UserId = "record-7";
    auto& helper = Helper();
    driver.Step();
    EXPECT_EQ(helper.Adid, "record-7");
    EXPECT_TRUE(log.Contains("[IdentityIdsHelper] UserData Adid: record-7"));
    // The record's id fills in for the Adid but does not make up for the advertising id, which the
    // fake was not given.
    EXPECT_FALSE(helper.IsIdsReady()) << "no advertising id";
}

TEST_F(OffersIdentityTest, WithoutAnswersItIsReadyAfterTwentySecondsOfGameTime) {
    // A default answer holds for each call of the operation, where Next scripts a single one. With
    // none of the three answered, just the time budget can end the wait.
    for (const char* op : {"GetAdid", "GetAttribution", "GetGoogleAdId"})
        adjust->Script.SetDefault(op, sdk::FakeScript::Answer::NoAnswer());
    auto& helper = Helper();
    // At scale 0 game time stands still, so these 30 s do not count. Afterwards 19.9 s is short of
    // the 20 s budget and 19.9 + 0.2 = 20.1 s is past it.
    driver.Runtime.Time().SetTimeScale(0);
    driver.StepSeconds(30);
    EXPECT_FALSE(helper.IsReady()) << "a paused game does not run the budget down";
    driver.Runtime.Time().SetTimeScale(1);
    driver.StepSeconds(19.9);
    EXPECT_FALSE(helper.IsReady());
    driver.StepSeconds(0.2);
    EXPECT_TRUE(helper.IsReady());
}

class OffersExternalOffersTest : public SeamsFixture {
protected:
    OffersExternalOffersTest() {
        // AppLovinManager keeps static state, so it is reset before and after each test of this
        // fixture.
        Darvost::Services::AppLovinManager::ResetForTests();
        integration = &Create("Offers").AddComponent<PemrakExternalOffersIntegration>();
        // Grants are collected in the order they are made, which lets a test compare the whole
        // list.
        PlayerRecordOperations::AddItem = [this](const Design::Item& item, float) { granted.push_back(item); };
        PemrakExternalOffersIntegration::ShowRewards = [this](const std::vector<Design::Item>& items) { popups.push_back(items); };
        // Returning true reports a successful start. The parameters are copied into an optional,
        // which stays empty if no start was asked for; the time-out test relies on that.
        PemrakExternalOffersIntegration::PackageHooks.Start = [this](const auto& params) {
            started = params;
            return true;
        };
        // The data is kept as it came, so a test can see both how often a popup was asked for and
        // whether a level was sent along.
        PemrakExternalOffersIntegration::PackageHooks.TryShowOfferPopup = [this](const std::map<std::string, int>& data) {
            requests.push_back(data);
            return true;
        };
        PemrakExternalOffersIntegration::PackageHooks.ConfirmRewardGranted = [this](const OfferRewardGrant& g) {
            // The id joins source and event id with a dot: "tapjoy" and "e7" give "tapjoy.e7".
            confirmed.push_back(g.RewardId());
        };
        Create("Firebase").AddComponent<FirebaseManager>();
        FirebaseManager::IsFirebaseReady = true;
        driver.Step();
    }
    ~OffersExternalOffersTest() override {
        // These hooks hold lambdas that capture this fixture, so they are emptied before it goes
        // away.
        PemrakExternalOffersIntegration::PackageHooks = {};
        PemrakExternalOffersIntegration::ShowRewards = nullptr;
        Darvost::Services::AppLovinManager::ResetForTests();
    }

    // The attribution manager and a ready identity, then the package's start.
    void StartPackage() {
        Create("Adjust").AddComponent<AdjustManager>();
        adjust->Adid = "adid-1";
        // The Adid is already in the fake at this point, so one frame makes the identity ready and
        // Initialize finds it without a wait. The second step lets the start run to its end.
        Create("Identity").AddComponent<IdentityIdsHelper>();
        driver.Step();
        integration->Initialize();
        driver.Step();
    }

    // The grants arrive, then the main thread runs what their save's outcome posted:
    // a grant is acknowledged only once it is saved.
    void Receive(const std::vector<OfferRewardGrant>& grants) {
        integration->OnOfferRewardsReceived(grants);
        engine::MainThread::Drain();
    }

    PemrakExternalOffersIntegration* integration = nullptr;
    std::vector<Design::Item> granted;
    std::vector<std::vector<Design::Item>> popups;
    // Empty until the package's start hook has been called.
    std::optional<Pemrak::ExternalOffers::ExternalOffersInitParams> started;
    std::vector<std::map<std::string, int>> requests;
    std::vector<std::string> confirmed;
};

TEST_F(OffersExternalOffersTest, ThePackageStartsWithTheIdentityAndUnknownAttribution) {
    // The date is midnight in local time. With an offset of 120 minutes, 2025-12-30 00:00 becomes
    // 2025-12-29 22:00 in UTC, so the day changes as well.
    Record().TrackingData.FirstOpenDate = DateTime::FromParts(2025, 12, 30).Ticks();
    driver.Clock.SetLocalOffset(std::chrono::minutes(120));
    StartPackage();
    ASSERT_TRUE(started);
    EXPECT_EQ(started->Adid, "adid-1");
    EXPECT_EQ(started->AppId, "quellin_android");
    EXPECT_FALSE(started->AppToken.empty());
    // No attribution was given to the fake, so network and campaign are sent as the text "unknown"
    // rather than left blank.
    EXPECT_EQ(started->NetworkName, "unknown");
    EXPECT_EQ(started->Campaign, "unknown");
    EXPECT_EQ(started->InstallDate, DateTime::FromParts(2025, 12, 29, 22)) << "the local midnight in UTC";
    EXPECT_TRUE(integration->HasPackage());
}

TEST_F(OffersExternalOffersTest, WithoutTheIdentityTheStartGivesUpAfterSixtySeconds) {
    // There is no identity component, so the wait runs to its limit: 59 s is still inside, 59 +
    // 1.5 = 60.5 s is past it. The task then completes without having started the package.
    auto task = integration->Initialize();
    driver.StepSeconds(59);
    EXPECT_FALSE(task.IsCompleted());
    driver.StepSeconds(1.5);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(started);
    // With no package started, the integration turns the request away itself; the hook is not
    // reached and requests stays empty.
    integration->TryShowOfferPopup();
    EXPECT_TRUE(log.Contains("[PemrakExternalOffersIntegration] TryShowOfferPopup() → not shown"));
    EXPECT_TRUE(requests.empty());
}

TEST_F(OffersExternalOffersTest, KnownRewardsAreGrantedUnknownOnesReportedAndTheGrantConfirmed) {
    StartPackage();
    // "Gem" has no item in the game. It is reported as an error but holds back neither the 100
    // coins nor the confirmation of the whole grant.
    Receive({OfferRewardGrant("tapjoy", "e7", {OfferRewardEntry("Coin", 100), OfferRewardEntry("Gem", 5)})});

    EXPECT_EQ(granted, (std::vector<Design::Item>{{Design::ItemId::Coin, 100}}));
    EXPECT_EQ(confirmed, std::vector<std::string>{"tapjoy.e7"});
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0], granted);
    EXPECT_TRUE(Record().PemrakExternalOffers.HasClaimedAnyReward);
    std::vector<nlohmann::json> errors;
    // Other events may be recorded too, so the errors are picked out by name before they are
    // counted.
    for (const auto& call : firebase->Calls.Calls("LogEvent"))
        if (call.Args["name"] == "offers_error") errors.push_back(call.Args["params"]);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], nlohmann::json::parse(
                             R"([["reason","reward_config_missing"],["reward_id","tapjoy.e7"],["error_types","Gem"]])"));
    // Sent as the claimed flag turns true, with the value as the text "True".
    auto rewarded = firebase->Calls.Calls("SetUserProperty");
    ASSERT_EQ(rewarded.size(), 1u);
    EXPECT_EQ(rewarded[0].Args["value"], "True");
}

struct AmountCase {
    int64_t Amount;
    // What reaches the record; none is nothing granted.
    std::optional<int32_t> Granted;
};

TEST_F(OffersExternalOffersTest, RewardAmountsArePositiveAndStopAtTheRecordsBound) {
    StartPackage();
    // 4294967297 is 2^32 + 1, which would become 1 if cut to 32 bits; it has to come out as the
    // bound instead. 0 and -5 grant nothing.
    const std::vector<AmountCase> cases{
        {100, 100}, {4294967297, RemoteNumbers::RecordBound}, {0, std::nullopt}, {-5, std::nullopt}};
    for (const AmountCase& c : cases) {
        SCOPED_TRACE(c.Amount);
        // The fixture and its log live through the whole loop, so the list is emptied and the
        // refusals are counted anew for each case.
        granted.clear();
        const size_t refusals = log.Count("[RemoteNumbers] RewardAmount:");
        // The same "tapjoy" "e1" comes in for each case and the second one must still grant: these
        // grants carry no reward ids, which are what the record keeps to recognize a repeat.
        integration->OnOfferRewardsReceived({OfferRewardGrant("tapjoy", "e1", {OfferRewardEntry("Coin", c.Amount)})});
        if (c.Granted) {
            EXPECT_EQ(granted, (std::vector<Design::Item>{{Design::ItemId::Coin, *c.Granted}}));
        } else {
            EXPECT_TRUE(granted.empty());
            EXPECT_EQ(log.Count("[RemoteNumbers] RewardAmount:"), refusals + 1) << "one line per refusal";
        }
    }
}

TEST_F(OffersExternalOffersTest, TwoGrantsAreSavedOnceShownTogetherAndConfirmedEach) {
    StartPackage();
    // Marks the player as having claimed before, so these grants must not send the user property
    // again.
    Record().PemrakExternalOffers.HasClaimedAnyReward = true;
    // The item is spelled "coins" here and "Coin" in other tests; both spellings lead to a grant.
    Receive({OfferRewardGrant("a", "1", {OfferRewardEntry("coins", 10)}),
                                         OfferRewardGrant("b", "2", {OfferRewardEntry("hammer", 2)})});
    EXPECT_EQ(confirmed, (std::vector<std::string>{"a.1", "b.2"}));
    // Two grants share one popup with two items, while each is confirmed under its own id.
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].size(), 2u);
    EXPECT_EQ(firebase->Calls.Count("SetUserProperty"), 0u) << "only the first reward ever sets it";
}

TEST_F(OffersExternalOffersTest, APartnerPageKeepsAppOpenAdsAwayUntilTheGameHasFocusAgain) {
    // Ads are switched on first; otherwise the next check could be false for a reason that has
    // nothing to do with the partner page.
    Darvost::Services::AppLovinManager::IsAppOpenAdEnabled = true;
    integration->OnOfferPopupCtaClicked("tapjoy", "e1");
    EXPECT_FALSE(Darvost::Services::AppLovinManager::IsAppOpenAdAllowedToShow());
    EXPECT_EQ(FirebaseEvents(), std::vector<std::string>{"external_offer_link_tapped"});
    driver.Runtime.SendApplicationFocus(true);
    // Time has to run after the focus returns before the ads are expected back; the test allows
    // 2.1 s.
    driver.StepSeconds(2.1);
    EXPECT_TRUE(Darvost::Services::AppLovinManager::IsAppOpenAdAllowedToShow());
    EXPECT_FALSE(integration->IsAppOpenBlocked());
}

TEST_F(OffersExternalOffersTest, ComingBackToTheMapFromPlayAsksForAPopupWithTheNewLevel) {
    StartPackage();
    driver.Runtime.Scenes().LoadScene("_Tilvaro/Scenes/Gameplay");
    driver.Step();
    // Changed between the two loads, so the request made on the way back to the map has a new
    // level to carry. Each load needs its own step, so that the integration sees play being left
    // and the map being entered.
    Record().SecuredData.JourneyLevel = 6;
    driver.Runtime.Scenes().LoadScene("_Tilvaro/Scenes/LevelMap");
    driver.Step();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], (std::map<std::string, int>{{"level", 6}}));

    driver.Runtime.Scenes().LoadScene("_Tilvaro/Scenes/Main");
    driver.Step();
    EXPECT_EQ(requests.size(), 1u) << "from the map to home asks nothing";
}

TEST_F(OffersExternalOffersTest, TheLaunchIntoHomeAlwaysAsksOnceTheSceneIsActive) {
    StartPackage();
    // The task ends without a step and the request is made at once, with no data in it.
    auto task = integration->SetupAfterAppLaunchComplete("_Tilvaro/Scenes/Main");
    EXPECT_TRUE(task.IsCompleted());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].empty()) << "the level did not change";

    // This scene does not become active. The wait ends by itself within 10.5 s and asks for
    // nothing, so the count stays at 1.
    auto late = integration->SetupAfterAppLaunchComplete("_Tilvaro/Scenes/Elsewhere");
    driver.StepSeconds(10.5);
    EXPECT_TRUE(late.IsCompleted());
    EXPECT_EQ(requests.size(), 1u);
}

TEST_F(OffersExternalOffersTest, PackageEventsBecomeAnalyticsEventsWithSourceAndEventId) {
    StartPackage();
    integration->OnOfferPopupOpened("tapjoy", "e1");
    integration->OnOfferWidgetClicked("tapjoy", "e2");
    // Gives the fetch time something to measure between the package's start and the fetched
    // events.
    driver.StepSeconds(1.25);
    integration->OnActiveEventsFetched();
    integration->OnErrorOccurred("backend_unreachable", "timeout");
    EXPECT_EQ(FirebaseEvents(), (std::vector<std::string>{"external_offer_popup_shown", "external_offers_widget_tap",
                                                          "external_offers_fetch_time", "offers_error"}));
    auto calls = firebase->Calls.Calls("LogEvent");
    EXPECT_EQ(calls[0].Args["params"], nlohmann::json::parse(R"([["source","tapjoy"],["event_id","e1"]])"));
    const std::string fetch = calls[2].Args["params"][0][1];
    // Four characters fit a number such as 1.25. Checking the length leaves room for the frame
    // time that may be added to the 1.25 s.
    EXPECT_EQ(fetch.size(), 4u) << fetch;
    EXPECT_TRUE(log.Contains("[PemrakExternalOffersIntegration] Offers error [backend_unreachable]: timeout"));
}

TEST_F(OffersExternalOffersTest, AGrantIsNotedWithItsItemsAndOnlyAcknowledgedAgainWhenOfferedOnceMore) {
    StartPackage();
    // The last argument lists the reward ids behind the grant. The record notes these, while the
    // confirmation goes by "q.e1".
    const OfferRewardGrant grant("q", "e1", {OfferRewardEntry("Coin", 50)}, {"rw-1", "rw-2"});
    Receive({grant});
    EXPECT_EQ(Record().PemrakExternalOffers.GrantedRewardIds, (std::vector<std::string>{"rw-1", "rw-2"}));
    EXPECT_EQ(confirmed, std::vector<std::string>{"q.e1"});

    // The acknowledgement was lost: the backend offers the same reward on the next start.
    Receive({grant});
    EXPECT_EQ(granted.size(), 1u) << "granted once";
    EXPECT_EQ(popups.size(), 1u);
    EXPECT_EQ(confirmed, (std::vector<std::string>{"q.e1", "q.e1"})) << "acknowledged again";
}

TEST_F(OffersExternalOffersTest, RewardAmountsFromOutsideNeverTakeAndStopAtTheRecordsBound) {
    StartPackage();
    Receive({OfferRewardGrant(
        "q", "e2", {OfferRewardEntry("Coin", 4294967297), OfferRewardEntry("undo", 0), OfferRewardEntry("hammer", -5)}, {"rw-3"})});
    // Three entries give one item: the first amount stops at INT32_MAX, and 0 and -5 add nothing.
    // The grant is still confirmed once as a whole, since the backend offers an unconfirmed one
    // again.
    EXPECT_EQ(granted, (std::vector<Design::Item>{{Design::ItemId::Coin, INT32_MAX}}));
    EXPECT_EQ(confirmed, std::vector<std::string>{"q.e2"}) << "acknowledged even for the entries that grant nothing";
}

} // namespace
