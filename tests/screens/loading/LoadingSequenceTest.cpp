/*
 * Drives the whole launch, from the splash to the home scene, on stepped time and against fake
 * services. A test first scripts the fakes' answers and the remote values, then calls Launch and
 * PassSplash, steps to a numbered step or to the final phase, and only then checks. Results come
 * from the controller, the fakes' call records, the log and static members. The controller goes
 * away with the first scene, so checks made after the hand-over read statics such as
 * LoadingController::loadingTime.
 */
#include "LoadingFixture.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/design/DesignData.h"
#include "liveops/InGameEventsManager.h"
#include "shop/GMAImmersiveAdAppLoaderPlacement.h"

#include <set>

namespace {

using loading_tests::LoadingFixture;
using Controller::LoadingController;

// The in-game native-ad units of the three placements preloaded for later screens.
const std::set<std::string> NativeAdUnits = {"ca-app-pub-6381204957162839/4815162342",
                                             "ca-app-pub-6381204957162839/2718281828",
                                             "ca-app-pub-6381204957162839/1414213562"};
// Kept apart from the three units above because all four are requested through the same LoadAd
// call and only the unit argument tells them apart.
const std::string LoaderAdUnit = "ca-app-pub-6381204957162839/3141592653";

class LoadingSequenceTest : public LoadingFixture {
protected:
    // Each LoadAd call adds the set's count for its unit, which is 0 or 1. A second request for
    // the same unit counts again, so the total is one of requests and not of distinct units.
    size_t NativeAdRequests() const {
        size_t count = 0;
        for (const auto& call : inGameAds->Calls.Calls("LoadAd")) count += NativeAdUnits.count(call.Args["unit"]);
        return count;
    }
    size_t LoaderAdRequests() const {
        size_t count = 0;
        for (const auto& call : inGameAds->Calls.Calls("LoadAd")) count += call.Args["unit"] == LoaderAdUnit ? 1 : 0;
        return count;
    }
    // Matches any part of a message, so a caller can pass just the marker and leave out what
    // surrounds it.
    bool Breadcrumb(const std::string& text) const {
        for (const std::string& message : crashlytics->Messages())
            if (message.find(text) != std::string::npos) return true;
        return false;
    }
    // The loading screen's own ad never loads, so no Continue button holds the hand-over.
    void NoLoaderAd() { inGameAds->Script.Next("LoadAd", sdk::FakeScript::Answer::Fail("no fill")); }
};

struct AdsCase {
    const char* Name;
    bool AdsRemoved;
};

class LoadingOrderTest : public LoadingSequenceTest, public ::testing::WithParamInterface<AdsCase> {};

// Runs the full launch once with ads and once with ads removed. Everything that should differ is
// written in terms of `removed`; the other expectations hold for both runs.
TEST_P(LoadingOrderTest, TheSplashThenTheServicesStepByStepThenTheHomeScene) {
    const bool removed = GetParam().AdsRemoved;
    // Set before Launch, so that the launch already finds the purchase in the record.
    Record().SecuredData.HasBoughtNoAds = removed;
    // 45 differs from the 30 that stands without remote values, so the check at the end can tell
    // an applied value from an untouched one.
    Deliver({{"interstitialFrequency", "45"}, {"enableAppOpenAd", "true"}});
    Launch();

    // 2.4 s is still inside the splash; PassSplash then steps over its end.
    driver.StepSeconds(2.4);
    EXPECT_TRUE(controller->SplashScreen->ActiveSelf());
    EXPECT_FALSE(LoadingVisible());
    EXPECT_EQ(driver.Runtime.Time().TargetFrameRate(), 60);
    EXPECT_FALSE(controller->immersiveAppLoader->GetGameObject().ActiveSelf()) << "hidden until the ads are decided";
    PassSplash();
    EXPECT_FALSE(controller->SplashScreen->ActiveSelf());
    ASSERT_TRUE(controller->LoadOperation());
    // The home scene is already loading here, but its activation is held back so that it cannot
    // replace the loading screen before the hand-over.
    EXPECT_FALSE(controller->LoadOperation()->AllowSceneActivation);

    // StepToStep stops when the given step is reached but has not yet done its work: the call made
    // in step 3 is still missing here and is there once step 4 is reached.
    StepToStep(3);
    EXPECT_EQ(firebaseApp->Calls.Count("CheckAndFixDependenciesAsync"), 0u) << "idle frames first";
    StepToStep(4);
    EXPECT_EQ(firebaseApp->Calls.Count("CheckAndFixDependenciesAsync"), 1u) << "the service hub starts in step 3";
    // The app-open, banner and interstitial switches follow the purchase, while the rewarded one
    // is expected off in both runs.
    EXPECT_EQ(DarvostServices::adConfigAppOpen, !removed);
    EXPECT_EQ(DarvostServices::adConfigBanner, !removed);
    EXPECT_EQ(DarvostServices::adConfigInterstitial, !removed);
    EXPECT_FALSE(DarvostServices::adConfigRewarded);
    EXPECT_EQ(controller->immersiveAppLoader->GetGameObject().ActiveSelf(), !removed);
    EXPECT_EQ(controller->VersionInfo->GetText(), "");

    StepToStep(5);
    EXPECT_EQ(controller->VersionInfo->GetText(), "Version: 2.4.1");
    EXPECT_EQ(firebase->Calls.Last("SetUserProperty").Args["name"], "external_offer_user_rewarded");
    EXPECT_EQ(remote->Calls.Count("FetchAsync"), 0u) << "the fetch waits for step 5";
    EXPECT_EQ(kinoa->Calls.Count("InitializeAsync"), 0u);
    // One more frame runs step 5, which starts the remote fetch and the Kinoa initialisation
    // together.
    driver.Step();
    EXPECT_EQ(remote->Calls.Count("FetchAsync"), 1u);
    EXPECT_EQ(kinoa->Calls.Count("InitializeAsync"), 1u);

    // With ads removed no loader ad is requested, so no Continue button comes and the launch goes
    // home without a tap.
    if (!removed) {
        ASSERT_TRUE(StepUntil([this] { return ContinueShown(); }, 5)) << "the loaded loader ad asks for a tap";
        EXPECT_FALSE(controller->PnlLoadingBar->ActiveSelf());
        // Three idle seconds show that the hand-over really depends on the tap and is not merely
        // slow.
        driver.StepSeconds(3);
        EXPECT_FALSE(AtHome()) << "the home scene waits for the tap";
        pointer.Click(controller->BtnContinue->GetGameObject());
    }
    ASSERT_TRUE(StepUntil([this] { return AtHome(); }, 5));

    EXPECT_EQ(LoaderAdRequests(), removed ? 0u : 1u);
    EXPECT_EQ(NativeAdRequests(), removed ? 0u : 3u);
    EXPECT_TRUE(Breadcrumb("remote_configs_applied"));
    // The breadcrumb above is expected in both runs, yet with ads removed the delivered 45 is not
    // taken over and 30 stays.
    EXPECT_EQ(Darvost::Services::AppLovinManager::InterstitialFrequency, removed ? 30 : 45);
    EXPECT_EQ(Darvost::Services::AppLovinManager::IsAppOpenAdEnabled, !removed);
    EXPECT_EQ(Darvost::Services::AppLovinManager::IsForceAdsDisabled(), removed);
    EXPECT_EQ(mediation->Calls.Count("ShowAppOpenAd"), 0u) << "never on the very first launch by default";
    EXPECT_LT(LoadingController::loadingTime, 1.f) << "nothing had to wait for the bound";
    // The managers of the first scene outlive it.
    EXPECT_NE(DarvostServices::Instance(), nullptr);
    EXPECT_NE(GameConfigController::Instance(), nullptr);
    EXPECT_NE(Design::DesignData::Instance(), nullptr);
    EXPECT_NE(GMAImmersiveIntegration::Instance(), nullptr);
    EXPECT_NE(InGameEvents::InGameEventsManager::Instance(), nullptr);
    EXPECT_NE(MisplayHexIntegration::Instance(), nullptr);
    EXPECT_NE(PemrakExternalOffersIntegration::Instance(), nullptr);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(AdsRemovedOrNot, LoadingOrderTest,
                         ::testing::Values(AdsCase{"WithAds", false}, AdsCase{"AdsRemoved", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Early leaves the fake's own answer in place, Late holds the answer back until DeliverLate, and
// Never gives none, not even then.
enum class Fetch { Early, Late, Never };
struct FetchCase {
    const char* Name;
    Fetch When;
};

class LoadingFetchTest : public LoadingSequenceTest, public ::testing::WithParamInterface<FetchCase> {};

// Checks both ways out of the wait: the values arrive, or the bound runs out. In the second case
// the home scene opens with the design-time values, and an answer that comes afterwards must still
// be applied.
TEST_P(LoadingFetchTest, TheWaitEndsWithTheValuesOrAtTheBoundAndLateValuesStillApply) {
    const Fetch when = GetParam().When;
    if (when == Fetch::Late) remote->Script.Next("FetchAsync", sdk::FakeScript::Answer::LateSuccess());
    if (when == Fetch::Never) remote->Script.Next("FetchAsync", sdk::FakeScript::Answer::NoAnswer());
    Deliver({{"interstitialFrequency", "45"}});
    NoLoaderAd();
    Launch();
    PassSplash();
    StepToStep(5);

    // StepUntil returns the seconds it took, or nothing when the limit passes. The limit lies
    // above the bound + 1.5 s allowed below, so a launch that is a little slow fails on its timing
    // and not as a hang.
    std::optional<double> toHome = StepUntil([this] { return AtHome(); }, MaxLoadingTime + 3);
    ASSERT_TRUE(toHome);
    if (when == Fetch::Early) {
        EXPECT_LT(LoadingController::loadingTime, 1.f);
        EXPECT_LT(*toHome, 2.0);
        EXPECT_EQ(Darvost::Services::AppLovinManager::InterstitialFrequency, 45);
    } else {
        EXPECT_GE(LoadingController::loadingTime, MaxLoadingTime) << "the wait ran to the bound";
        EXPECT_LT(LoadingController::loadingTime, MaxLoadingTime + 0.1f);
        EXPECT_GT(*toHome, MaxLoadingTime);
        EXPECT_LT(*toHome, MaxLoadingTime + 1.5);
        EXPECT_EQ(Darvost::Services::AppLovinManager::InterstitialFrequency, 30) << "the design-time value";
        EXPECT_FALSE(Breadcrumb("remote_configs_applied"));
    }

    // The home scene is already open here. Late now turns 30 into 45 and leaves its breadcrumb,
    // Early has nothing left to deliver and keeps 45, and Never stays at 30 without a breadcrumb.
    remote->Script.DeliverLate();
    driver.Step();
    EXPECT_EQ(Darvost::Services::AppLovinManager::InterstitialFrequency, when == Fetch::Never ? 30 : 45);
    EXPECT_EQ(Breadcrumb("remote_configs_applied"), when != Fetch::Never);
}

INSTANTIATE_TEST_SUITE_P(FetchTimes, LoadingFetchTest,
                         ::testing::Values(FetchCase{"Early", Fetch::Early}, FetchCase{"Late", Fetch::Late},
                                           FetchCase{"Never", Fetch::Never}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Firebase, Kinoa and the ad SDK all stay silent at once, so only the launch's own time limits can
// bring it to the home scene.
TEST_F(LoadingSequenceTest, WithNoNetworkAndNoServiceAnsweringTheHomeSceneComesWithinTheBound) {
    firebaseApp->Hold = true;
    kinoa->Script.SetDefault("InitializeAsync", sdk::FakeScript::Answer::NoAnswer());
    inGameAds->Script.SetDefault("Initialize", sdk::FakeScript::Answer::NoAnswer());
    Launch();
    PassSplash();

    // The bound, then up to 2 s for the loader ad that keeps loading, then the 1 s wait.
    std::optional<double> toHome = StepUntil([this] { return AtHome(); }, MaxLoadingTime + 4);
    ASSERT_TRUE(toHome) << "the launch hangs without outside services: " << Describe();
    // The bound + 2 s + 1 s makes 3 s over the bound; the window from 2.9 to 3.3 leaves room for
    // the frames around those waits.
    EXPECT_GT(*toHome, MaxLoadingTime + 2.9);
    EXPECT_LT(*toHome, MaxLoadingTime + 3.3);
    EXPECT_NEAR(LoadingController::loadingTime, MaxLoadingTime, 0.05f);
    // No sign-in answer is scripted here: holding Firebase alone is enough for the sign-in to be
    // reported as failed.
    EXPECT_TRUE(log.Contains(LoadingController::SignInFailed));
    EXPECT_EQ(remote->Calls.Count("FetchAsync"), 0u) << "the holder still waits for Firebase";
    EXPECT_FALSE(LoadingFixture::controller) << "the first scene is gone";
}

// The unanswered fetch keeps the wait running, so the bar can be read halfway. Its value is
// loadingTime divided by the bound; with a bound of 5 s, 2 s of waiting would read 0.4.
TEST_F(LoadingSequenceTest, TheBarFollowsTheLoadingTimeAndFillsAtTheEnd) {
    remote->Script.Next("FetchAsync", sdk::FakeScript::Answer::NoAnswer());
    NoLoaderAd();
    Launch();
    PassSplash();
    StepToStep(5);
    driver.StepSeconds(2);
    const float value = controller->LoadingBar->Value();
    EXPECT_NEAR(value, LoadingController::loadingTime / MaxLoadingTime, 0.01f);
    EXPECT_GT(value, 0.3f);
    EXPECT_LT(value, 0.5f);

    // Three times the bound would give a ratio of 3, which has to end as a full bar.
    controller->UpdateLoadingBarProgress(MaxLoadingTime * 3);
    EXPECT_FLOAT_EQ(controller->LoadingBar->Value(), 1.f) << "clamped to the bound";
    // Puts the bar back to the real time. Without this it would still be full from the call above,
    // and the check in the final phase would prove nothing.
    controller->UpdateLoadingBarProgress(LoadingController::loadingTime);
    StepToFinalPhase();
    driver.StepSeconds(0.35);
    EXPECT_FLOAT_EQ(controller->LoadingBar->Value(), 1.f) << "full 0.3 s into the final phase";
    EXPECT_FALSE(AtHome());
}

// The ad arrives 0.2 s into the final phase. Continue is due 1 s + 0.3 s = 1.3 s after that, so it
// must be missing at 1.2 s and there at 1.4 s.
TEST_F(LoadingSequenceTest, ALoaderAdLoadingLateShowsContinueAfterASecondOnScreenAndTheTapHandsOver) {
    inGameAds->Script.Next("LoadAd", sdk::FakeScript::Answer::LateSuccess());
    Launch();
    PassSplash();
    StepToFinalPhase();
    ASSERT_EQ(controller->immersiveAppLoader->CurrentStatus, GMAImmersiveAdAppLoaderPlacement::Status::Loading);

    driver.StepSeconds(0.2);
    // The count of 1 makes sure that exactly one held answer was waiting and has now been
    // delivered.
    ASSERT_EQ(inGameAds->Script.DeliverLate(), 1u);
    ASSERT_EQ(controller->immersiveAppLoader->CurrentStatus, GMAImmersiveAdAppLoaderPlacement::Status::Loaded);
    driver.StepSeconds(1.2);
    EXPECT_FALSE(ContinueShown()) << "visible for 1 s, then the 0.3 s wait";
    driver.StepSeconds(0.2);
    EXPECT_TRUE(ContinueShown());
    EXPECT_TRUE(controller->ContinueNeeded());
    EXPECT_FALSE(controller->PnlLoadingBar->ActiveSelf());

    // Ten seconds is far longer than the waits of this phase, so the Continue button has no
    // timeout of its own that would open the home scene.
    driver.StepSeconds(10);
    EXPECT_FALSE(AtHome());
    EXPECT_FALSE(controller->IsHandedOver());
    pointer.Click(controller->BtnContinue->GetGameObject());
    EXPECT_TRUE(StepUntil([this] { return AtHome(); }, 1));
}

// Here the fetch answers normally and only the ad is silent, so the time is measured from the
// final phase: 2 s + 1 s = 3 s, inside the window from 2.9 to 3.2.
TEST_F(LoadingSequenceTest, ALoaderAdStillLoadingAfterTwoSecondsIsGivenUp) {
    inGameAds->Script.Next("LoadAd", sdk::FakeScript::Answer::NoAnswer());
    Launch();
    PassSplash();
    StepToFinalPhase();
    std::optional<double> toHome = StepUntil([this] { return AtHome(); }, 4);
    ASSERT_TRUE(toHome);
    EXPECT_GT(*toHome, 2.9) << "2 s for the ad, then 1 s";
    EXPECT_LT(*toHome, 3.2);
}

TEST_F(LoadingSequenceTest, AFailedSignInKeepsTheExternalOffersOffAndTheLaunchGoesOn) {
    auth->Script.Next("SignInAnonymouslyAsync", sdk::FakeScript::Answer::Fail("offline"));
    bool started = false;
    // The hook notes that it was called and reports success, so `started` staying false shows that
    // the package was never asked to start.
    PemrakExternalOffersIntegration::PackageHooks.Start = [&started](const auto&) { return started = true; };
    NoLoaderAd();
    Launch();
    PassSplash();
    ASSERT_TRUE(StepUntil([this] { return AtHome(); }, 5));
    EXPECT_TRUE(log.Contains(LoadingController::SignInFailed));
    EXPECT_FALSE(PemrakExternalOffersIntegration::Instance()->HasPackage());
    EXPECT_FALSE(started);
}

} // namespace
