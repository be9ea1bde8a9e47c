/*
 * Exercises rewarded ads from first load to payout by feeding simulated mediation events into the
 * unit list and checking what it does in response. A test builds its ad units with MakeAds, then
 * reports loads, failures, rewards or closes through the recording mediation. It reads the result
 * from rv, from the recorded calls or from a button. Loads, readiness refresh and gate delays run
 * on driver time, so a test steps the driver wherever a delay matters.
 */
#include "shop/ShopAdsFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shop/ui/ShopScreensBuilder.h"

namespace {

using Darvost::Services::AppLovinManager;
using Darvost::Services::RvController;
using shop_tests::AdsFixture;
using shop_tests::Format;

class ShopRewardedTest : public AdsFixture {
protected:
    // Counts the recorded load requests for one unit by adding each comparison as 0 or 1, so other
    // units' requests do not disturb the result.
    size_t Loads(const std::string& unit) const {
        size_t n = 0;
        for (const auto& call : mediation->Calls.Calls("LoadRewardedAd")) n += call.Args["unit"] == unit;
        return n;
    }
    // Reads the ids in the list's present order, which changes as units earn, fail or are
    // replaced.
    std::vector<std::string> Order() const {
        std::vector<std::string> out;
        for (const auto& unit : rv->Units()) out.push_back(unit.AdUnitId);
        return out;
    }
};

TEST_F(ShopRewardedTest, FirstLoadsAreStaggeredAlongTheList) {
    MakeAds(true, true, true, false, {"u0", "u1", "u2", "u3", "u4"});
    driver.Step();
    // Each pair of checkpoints brackets one expected load by 0.2 s on either side. The first unit
    // loads at once, the second at 10 s, and the rest follow 30 s apart at 40, 70 and 100 s.
    std::vector<std::pair<double, size_t>> checkpoints{{9.8, 1}, {10.2, 2}, {39.8, 2}, {40.2, 3}, {69.8, 3},
                                                        {70.2, 4}, {99.8, 4}, {100.2, 5}};
    double elapsed = 0;
    for (const auto& [at, expected] : checkpoints) {
        // StepSeconds takes a duration, so the time already run is subtracted: going from 9.8 to
        // 10.2 steps 0.4 s.
        driver.StepSeconds(at - elapsed);
        elapsed = at;
        EXPECT_EQ(mediation->Calls.Count("LoadRewardedAd"), expected) << "at " << at << " s";
    }
}

TEST_F(ShopRewardedTest, ThirdPositionUnitsAreDroppedAtTheirThirdFailureTheFirstTwoNever) {
    MakeAds(true, true, true, false, {"u0", "u1", "u2"});
    // Both units fail three times, so position alone decides which one is dropped.
    for (int i = 0; i < 3; ++i) {
        mediation->SimulateLoadFailed(Format::Rewarded, "u2");
        mediation->SimulateLoadFailed(Format::Rewarded, "u0");
    }
    EXPECT_EQ(Order(), (std::vector<std::string>{"u0", "u1"}));
    const auto& first = rv->Units().front();
    EXPECT_EQ(first.ReloadAfterFailAttempts, 3);
    EXPECT_FLOAT_EQ(first.TimeBeforeLoad, 6.f) << "2 s per failure, up to 64 s";
}

TEST_F(ShopRewardedTest, ALoadAfterFailuresKeepsTheUnitAndRestartsItsCount) {
    MakeAds(true, true, true, false, {"u0", "u1", "u2"});
    mediation->SimulateLoadFailed(Format::Rewarded, "u2");
    // Two failures, a load, then two more make four in total but never three in a row. Without the
    // restart the unit would go at the third, and the list would shrink to two.
    mediation->SimulateLoadFailed(Format::Rewarded, "u2");
    EXPECT_FLOAT_EQ(rv->Units()[2].TimeBeforeLoad, 30.f) << "a fixed 30 s from the third position on";
    mediation->SimulateLoaded(Format::Rewarded, "u2");
    mediation->SimulateLoadFailed(Format::Rewarded, "u2");
    mediation->SimulateLoadFailed(Format::Rewarded, "u2");
    EXPECT_EQ(rv->Units().size(), 3u);
}

TEST_F(ShopRewardedTest, TheBestPayingReadyUnitIsShownWhateverTheSettingsOrder) {
    MakeAds(true, true, true, false, {"cheap", "rich"});
    // The cheaper unit is both first in the settings and first to load, so the reversed order can
    // only come from revenue.
    mediation->SimulateLoaded(Format::Rewarded, "cheap", 0.002);
    mediation->SimulateLoaded(Format::Rewarded, "rich", 0.005);
    EXPECT_EQ(Order(), (std::vector<std::string>{"rich", "cheap"}));
    EXPECT_DOUBLE_EQ(rv->GetTopRevenue(), 0.005);
    EXPECT_TRUE(rv->ShowTopRevenueAd(nullptr));
    EXPECT_EQ(mediation->Calls.Last("ShowRewardedAd").Args["unit"], "rich");
}

TEST_F(ShopRewardedTest, ShowingTheOnlyReadyUnitLeavesNoneReadyUntilItLoadsAgain) {
    MakeAds();
    EXPECT_FALSE(hub->RvController->IsAnyUnitReady());
    mediation->SimulateLoaded(Format::Rewarded, "rv-a");
    EXPECT_TRUE(hub->RvController->IsAnyUnitReady());
    AppLovinManager::ShowRewardedAd(nullptr);
    EXPECT_FALSE(hub->RvController->IsAnyUnitReady());
    mediation->SimulateHidden(Format::Rewarded, "rv-a");
    // The driver has not been stepped in this test, so the one request counted is the reload made
    // by closing.
    EXPECT_EQ(Loads("rv-a"), 1u) << "reloaded at once after closing";
    mediation->SimulateLoaded(Format::Rewarded, "rv-a");
    EXPECT_TRUE(hub->RvController->IsAnyUnitReady());
}

TEST_F(ShopRewardedTest, TheSuccessCallbackRunsOnceOnlyWhenTheRewardIsEarned) {
    MakeAds();
    int rewards = 0;
    mediation->SimulateLoaded(Format::Rewarded, "rv-a");
    AppLovinManager::ShowRewardedAd([&rewards] { ++rewards; });
    // Closing must also discard the callback. If it stayed around, the reward of the next show
    // could run it as well and the final count would exceed 1.
    mediation->SimulateHidden(Format::Rewarded, "rv-a");
    EXPECT_EQ(rewards, 0) << "closed without a reward";

    mediation->SimulateLoaded(Format::Rewarded, "rv-a");
    AppLovinManager::ShowRewardedAd([&rewards] { ++rewards; });
    mediation->SimulateReward("rv-a");
    // The repeated reward finds the callback already used, which keeps one ad from paying twice.
    mediation->SimulateReward("rv-a");
    EXPECT_EQ(rewards, 1);
}

TEST_F(ShopRewardedTest, NoReadyUnitReopensTheAppOpenGateAndNeverAnswers) {
    MakeAds();
    AppLovinManager::IsAppOpenAdEnabled = true;
    // The gate is shut by hand first, so finding it open after 2.1 s shows that the refused show
    // reopened it.
    AppLovinManager::AllowAppOpenAd(false);
    int rewards = 0;
    EXPECT_FALSE(rv->ShowTopRevenueAd([&rewards] { ++rewards; }));
    driver.StepSeconds(2.1);
    EXPECT_TRUE(AppLovinManager::IsAppOpenAdAllowedToShow());
    // A reward arriving later must not reach the callback passed to the refused show.
    mediation->SimulateReward("rv-a");
    EXPECT_EQ(rewards, 0);
}

TEST_F(ShopRewardedTest, TheReadinessRefreshDropsAnExpiredAdButNeverInventsOne) {
    MakeAds(true, true, true, false, {"u0", "u1"});
    mediation->SimulateLoaded(Format::Rewarded, "u0");
    // The two units disagree in opposite ways: u0 reported a load but is no longer ready, while u1
    // is ready without ever reporting a load. Neither counts after the refresh.
    mediation->SetReady(Format::Rewarded, "u1", true);
    mediation->SetReady(Format::Rewarded, "u0", false);
    driver.StepSeconds(1.1);
    EXPECT_FALSE(rv->IsAnyUnitReady());
}

TEST_F(ShopRewardedTest, RemoteUnitsReplaceTheListAndAnEmptyListLeavesNothing) {
    MakeAds();
    // The old unit is made ready first, to show that readiness does not carry over to the
    // replacement list.
    mediation->SimulateLoaded(Format::Rewarded, "rv-a");
    rv->SetAdUnits({"remote-1", "remote-2"});
    EXPECT_EQ(Order(), (std::vector<std::string>{"remote-1", "remote-2"}));
    EXPECT_FALSE(rv->IsAnyUnitReady());
    rv->SetAdUnits({});
    EXPECT_FALSE(rv->IsAnyUnitReady());
    EXPECT_FALSE(rv->ShowTopRevenueAd(nullptr));
}

TEST_F(ShopRewardedTest, RevenueGoesToAttributionAndToFirebase) {
    MakeAds();
    FirebaseManager::IsFirebaseReady = true;
    mediation->SimulateRevenuePaid(Format::Rewarded, "rv-a", 0.01);
    EXPECT_EQ(adjust->Calls.Count("TrackAdRevenue"), 1u);
    // Comparing the whole list also proves that no second event was logged.
    EXPECT_EQ(FirebaseEvents(), std::vector<std::string>{"ad_impression"});
}

} // namespace

namespace {

TEST_F(ShopRewardedTest, AnAdButtonIsGreyedAndTakesNoTapsUntilARewardedAdIsReady) {
    MakeAds(true, true, true, false, {"rv-a"});
    auto& object = Create("BtnRevive");
    engine::Button& button = object.AddComponent<engine::Button>();
    engine::Image& face = object.AddComponent<engine::Image>();
    face.SetColor(engine::Color::FromRgba8(0x3D, 0xB8, 0x75));
    const engine::Color green = face.GetColor();
    ShopScreensBuilder::MarkAdButton(object);
    driver.Step();
    EXPECT_FALSE(button.Interactable());
    // Grey means equal channels; the original red and green, 0x3D and 0xB8, are far more than 0.01
    // apart.
    EXPECT_NEAR(face.GetColor().r, face.GetColor().g, 0.01f) << "grey";

    // The mediation's own readiness is set along with the load event, so both sources agree on
    // this unit. No driver step follows, so the load itself enables the button.
    mediation->SetReady(Format::Rewarded, "rv-a", true);
    mediation->SimulateLoaded(Format::Rewarded, "rv-a");
    EXPECT_TRUE(button.Interactable());
    EXPECT_FLOAT_EQ(face.GetColor().g, green.g) << "its own colour again";

    // The ad shown, none is ready: the button greys again when it is shown next.
    rv->ShowTopRevenueAd(nullptr);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_FALSE(button.Interactable());
}

} // namespace
