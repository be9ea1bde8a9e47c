/*
 * Checks when an interstitial request reaches the mediation SDK and when its close callback runs.
 * The fixture builds the ads on a fake mediation; a test marks a unit as ready, calls the static
 * AppLovinManager and then simulates the hide, failure or reward the SDK would report. A request
 * that is held back is answered inside the call, while one that is shown is answered when the ad
 * ends, and either way once. The cool-down, the design gate, the forced ads switch and an ad
 * already on screen can each hold a request back.
 */
#include "shop/ShopAdsFixture.h"

#include "foundation/design/DesignData.h"

namespace {

using Darvost::Services::AppLovinManager;
using shop_tests::AdsFixture;
using shop_tests::Format;

class ShopInterstitialTest : public AdsFixture {
protected:
    ShopInterstitialTest() { MakeAds(); }
    // The source is a static hook, so a lambda left in it would go on answering in later tests.
    ~ShopInterstitialTest() override { Design::DesignData::IntersAdPlayerStateSource() = nullptr; }

    // Shows one interstitial and closes it, so the cool-down starts now.
    void ShowAndClose() {
        mediation->SetReady(Format::Interstitial, "inter-1", true);
        AppLovinManager::ShowInterstitialAd(nullptr);
        mediation->SimulateHidden(Format::Interstitial, "inter-1");
    }
    std::vector<std::string> Crumbs() const { return crashlytics->Messages(); }
};

// The caller's flow must go on even without an ad, so the callback runs before the call returns.
// Loads are compared with the count before the request, because only the one it adds matters.
TEST_F(ShopInterstitialTest, ANotReadyInterstitialAnswersAtOnceAndRequestsTheNextOne) {
    int closes = 0;
    const size_t loadsBefore = mediation->Calls.Count("LoadInterstitial");
    FirebaseManager::IsFirebaseReady = true;
    AppLovinManager::ShowInterstitialAd([&closes] { ++closes; });
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(mediation->Calls.Count("LoadInterstitial"), loadsBefore + 1);
    EXPECT_EQ(mediation->Calls.Count("ShowInterstitial"), 0u);
    EXPECT_TRUE(log.Contains("[AppLovinManager] Interstitial is not ready yet. Requesting for the next time."));
    EXPECT_EQ(Crumbs(), (std::vector<std::string>{"[Crashlytics] start_interstitial_ad",
                                                  "[Crashlytics] start_interstitial_failed: not_ready"}));
}

TEST_F(ShopInterstitialTest, AShownInterstitialAnswersOnceWhenItCloses) {
    int closes = 0;
    mediation->SetReady(Format::Interstitial, "inter-1", true);
    AppLovinManager::ShowInterstitialAd([&closes] { ++closes; });
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(mediation->Calls.Count("ShowInterstitial"), 1u);
    mediation->SimulateHidden(Format::Interstitial, "inter-1");
    // A repeated hide event must find no callback left to run.
    mediation->SimulateHidden(Format::Interstitial, "inter-1");
    EXPECT_EQ(closes, 1);
}

// The shown time stays at its minimum value, so an ad the player never saw does not hold back the
// next one.
TEST_F(ShopInterstitialTest, ADisplayFailureClosesTheFlowWithoutStartingTheCoolDown) {
    int closes = 0;
    mediation->SetReady(Format::Interstitial, "inter-1", true);
    AppLovinManager::ShowInterstitialAd([&closes] { ++closes; });
    mediation->SimulateDisplayFailed(Format::Interstitial, "inter-1");
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(AppLovinManager::lastInterstitialShownTime, DateTime::MinValue());
}

// At 29 seconds after the close the request is held back and answered at once; at 29 + 2 = 31
// seconds it is shown. The callback count then stays at 1, because the second ad is still open.
TEST_F(ShopInterstitialTest, TheCoolDownHoldsBackOnlyAfterAFullScreenAd) {
    int closes = 0;
    ShowAndClose();
    // Ready again, so only the cool-down can be the reason for holding the request back.
    mediation->SetReady(Format::Interstitial, "inter-1", true);
    driver.StepSeconds(29);
    AppLovinManager::ShowInterstitialAd([&closes] { ++closes; });
    EXPECT_EQ(closes, 1) << "too soon: answered at once";
    EXPECT_EQ(mediation->Calls.Count("ShowInterstitial"), 1u);

    driver.StepSeconds(2);
    AppLovinManager::ShowInterstitialAd([&closes] { ++closes; });
    EXPECT_EQ(mediation->Calls.Count("ShowInterstitial"), 2u);
    EXPECT_EQ(closes, 1);
}

// No interstitial has been shown here, so the reward of the rewarded ad alone must have started
// the cool-down. A frequency of 0 lets the same request through without any time passing.
TEST_F(ShopInterstitialTest, ARewardedRewardAlsoStartsTheCoolDownAndFrequencyZeroNeverHoldsBack) {
    mediation->SimulateLoaded(Format::Rewarded, "rv-a");
    rv->ShowTopRevenueAd(nullptr);
    mediation->SimulateReward("rv-a");
    mediation->SetReady(Format::Interstitial, "inter-1", true);
    AppLovinManager::ShowInterstitialAd(nullptr);
    EXPECT_EQ(mediation->Calls.Count("ShowInterstitial"), 0u);

    AppLovinManager::InterstitialFrequency = 0;
    AppLovinManager::ShowInterstitialAd(nullptr);
    EXPECT_EQ(mediation->Calls.Count("ShowInterstitial"), 1u);
}

TEST_F(ShopInterstitialTest, ARequestWhileAnInterstitialIsOnScreenIsAnsweredWithoutLosingTheFirst) {
    int first = 0;
    int second = 0;
    // Rules out the cool-down, and the second SetReady rules out a missing ad. What is left to
    // turn the second request away is the ad on screen, whose own callback must be kept until it
    // hides.
    AppLovinManager::InterstitialFrequency = 0;
    mediation->SetReady(Format::Interstitial, "inter-1", true);
    AppLovinManager::ShowInterstitialAd([&first] { ++first; });
    mediation->SetReady(Format::Interstitial, "inter-1", true);
    AppLovinManager::ShowInterstitialAd([&second] { ++second; });
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    mediation->SimulateHidden(Format::Interstitial, "inter-1");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(ShopInterstitialTest, TheDesignGateAndForcedAdsOffAnswerAtOnce) {
    auto& design = Create("Design").AddComponent<Design::DesignData>();
    // The player stands at 2 and 1 against a configured 5 and 3, so the design gate holds the ad
    // back although one is ready.
    design.IntersAdConfig = {5, 3};
    Design::DesignData::IntersAdPlayerStateSource() = [] { return std::optional<Design::IntersAdPlayerState>({{2, 1}}); };
    int closes = 0;
    mediation->SetReady(Format::Interstitial, "inter-1", true);
    AppLovinManager::ShowInterstitialAd([&closes] { ++closes; });
    EXPECT_EQ(closes, 1);

    // With the gate gone, the second refusal can only come from the forced ads switch.
    Design::DesignData::IntersAdPlayerStateSource() = nullptr;
    AppLovinManager::DisableForceAds();
    AppLovinManager::ShowInterstitialAd([&closes] { ++closes; });
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(mediation->Calls.Count("ShowInterstitial"), 0u);
}

// The first failure is retried after 2 seconds and the second after 4: nothing at 1.9 and a load
// by 2.1, then nothing at 3.9 and a load by 4.1.
TEST_F(ShopInterstitialTest, LoadFailuresRetryWithADoublingDelay) {
    // Drops the loads made while the ads were set up, so the counts below hold retries only.
    mediation->Calls.Clear();
    mediation->SimulateLoadFailed(Format::Interstitial, "inter-1");
    driver.StepSeconds(1.9);
    EXPECT_EQ(mediation->Calls.Count("LoadInterstitial"), 0u);
    driver.StepSeconds(0.2);
    EXPECT_EQ(mediation->Calls.Count("LoadInterstitial"), 1u);
    mediation->SimulateLoadFailed(Format::Interstitial, "inter-1");
    driver.StepSeconds(3.9);
    EXPECT_EQ(mediation->Calls.Count("LoadInterstitial"), 1u);
    driver.StepSeconds(0.2);
    EXPECT_EQ(mediation->Calls.Count("LoadInterstitial"), 2u);
}

TEST_F(ShopInterstitialTest, TheDisplayIsCountedReportedAndKeptInThePreferences) {
    FirebaseManager::IsFirebaseReady = true;
    Create("Firebase").AddComponent<FirebaseManager>();
    mediation->SetReady(Format::Interstitial, "inter-1", true);
    AppLovinManager::ShowInterstitialAd(nullptr);
    EXPECT_EQ(AppLovinManager::TotalInterstitialAds(), 1);
    // Opens the file a second time, which proves that the count was written to disk and is not
    // just held in memory. The ad is still open at this point, so the counting belongs to the
    // display and not to the close.
    EXPECT_EQ(engine::Preferences(folder / "prefs.json").GetInt("TOTAL_INTERS"), 1);
    EXPECT_EQ(FirebaseEvents(), std::vector<std::string>{"interstitial_shown"});
    EXPECT_EQ(adjust->Calls.Count("TrackEvent"), 1u);
}

// The requests were already made while the fixture set the ads up; the test only reads the
// recorded calls. Each interstitial unit gets the answer of its own pre-bid.
TEST_F(ShopInterstitialTest, PreBidAnswersArePassedToTheirUnits) {
    auto extras = mediation->Calls.Calls("SetLocalExtraParameter");
    // Fatal on a wrong size, because the lines below index into the list.
    ASSERT_EQ(extras.size(), 2u);
    EXPECT_EQ(extras[0].Args["unit"], "inter-1");
    EXPECT_EQ(extras[0].Args["key"], "amazon_ad_response");
    EXPECT_EQ(extras[1].Args["unit"], "inter-2");
    auto requests = amazon->Calls.Calls("LoadVideoRequest");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Args["slot"], "slot-1");
    EXPECT_EQ(requests[0].Args["width"], 320);
    EXPECT_EQ(requests[0].Args["height"], 480);
}

} // namespace
