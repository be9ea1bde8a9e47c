/*
 * Runs RemoteValuesHandler::Apply outside the launch. The fixture fills a GameConfigController
 * with remote values, each test decides which consumer components exist, and the results are read
 * from the consumers, the log and the breadcrumbs. Together the tests show that a step which
 * cannot run is logged and does not stop the ones after it. The last test goes through Subscribe
 * and the fetch event instead of calling Apply.
 */
#include "LoadingFixture.h"

#include "foundation/design/DesignData.h"
#include "liveops/InGameEventsManager.h"
#include "shell/ui/UIManager.h"
#include "shop/OdeeoIntergration.h"

namespace {

using Controller::RemoteValuesHandler;
using Darvost::Services::AppLovinManager;
using loading_tests::LoadingFixture;

// The handler on its own, over whichever components a test puts in the scene.
class RemoteValuesHandlerTest : public LoadingFixture {
protected:
    RemoteValuesHandlerTest() {
        FirebaseManager::IsFirebaseReady = true;
        engine::GameObject& object = Create("GameConfigController");
        object.SetActive(false);
        holder = &object.AddComponent<GameConfigController>();
        object.SetActive(true);
        // The values are written after the object is switched on, so nothing the holder does
        // during activation can overwrite them. The numbers differ between consumers (1, 7, 3, and
        // 7, 8, 9 for the rewards), which helps to show up a text handed to the wrong one.
        holder->interstitialFrequency = 45;
        holder->enableAppOpenAd = true;
        holder->ForceUpdate = true;
        holder->OdeeoConfig = R"({"Frequency":1})";
        holder->MistplayConfigV2 = R"({"mistplay_enable":0,"show_mistplay_level":7})";
        holder->GMAImmersiveAdConfig = R"({"LevelEndScreenFrequency":3})";
        holder->IgnoreEventOfferIds = R"(["offer-a","offer-b"])";
        holder->AlmediaConfig = R"({"almedia_reward":7})";
        holder->VybsConfig = R"({"vybs_reward":8})";
        holder->FluentConfig = R"({"fluent_reward":9})";
        holder->ActiveEventPopups = R"(["halloween"])";
    }
    // Counts messages and not mere presence, so that a second Apply for the same fetch would be
    // noticed.
    size_t Breadcrumbs() const {
        size_t count = 0;
        for (const std::string& message : crashlytics->Messages())
            count += message.find(RemoteValuesHandler::AppliedBreadcrumb) != std::string::npos ? 1 : 0;
        return count;
    }
    // Looks for the line the handler writes for a failed step; the name must match the handler's
    // own spelling of that step.
    bool Failed(const std::string& step) const { return log.Contains("Remote values: " + step + " failed"); }

    // Not owned: it points to a component of the scene object and must not be used once that
    // object is destroyed.
    GameConfigController* holder = nullptr;
};

TEST_F(RemoteValuesHandlerTest, EachConsumerTakesItsOwnRemoteText) {
    auto& design = Create("DesignData").AddComponent<Design::DesignData>();
    auto& audio = Create("Odeeo").AddComponent<OdeeoIntergration>();
    auto& meter = Create("Misplay").AddComponent<MisplayHexIntegration>();
    auto& native = Create("Gma").AddComponent<GMAImmersiveIntegration>();
    auto& events = Create("InGameEvents").AddComponent<InGameEvents::InGameEventsManager>();
    (void)design;
    driver.Step();

    RemoteValuesHandler::Apply();

    EXPECT_FALSE(log.Contains("Remote values:")) << "every step ran through";
    EXPECT_EQ(audio.presentConfig.Frequency, 1);
    EXPECT_EQ(meter.ActiveLevel(), 7);
    EXPECT_EQ(native.RemoteConfig.LevelEndScreenFrequency, 3);
    EXPECT_EQ(events.IgnoredIds(), (std::vector<std::string>{"offer-a", "offer-b"}));
    EXPECT_EQ(AlmediaIntegration::Instance().GetConfig().RewardAmount, 7);
    EXPECT_EQ(VybsIntegration::Instance().GetConfig().RewardAmount, 8);
    EXPECT_EQ(FluentIntegration::Instance().GetConfig().RewardAmount, 9);
    EXPECT_EQ(EventPopupManager::Instance().ActiveEvents(), std::vector<std::string>{"halloween"});
    EXPECT_EQ(AppLovinManager::InterstitialFrequency, 45);
    EXPECT_TRUE(AppLovinManager::IsAppOpenAdEnabled);
    EXPECT_EQ(Breadcrumbs(), 1u);
    EXPECT_TRUE(UpdateNotice::IsPending()) << "no screen to show it on yet";
}

// No consumer component is created, so the five steps that need one fail. The consumers checked
// after them are reached without a scene component and still take their values.
TEST_F(RemoteValuesHandlerTest, MissingComponentsAreLoggedAndTheLaterStepsStillRun) {
    RemoteValuesHandler::Apply();

    for (const char* step : {"DesignData", "OdeeoIntergration", "MisplayHexIntegration", "GMAImmersiveIntegration",
                             "InGameEventsManager"})
        EXPECT_TRUE(Failed(step)) << step;
    EXPECT_TRUE(log.Contains("failed: no DesignData"));
    EXPECT_EQ(AlmediaIntegration::Instance().GetConfig().RewardAmount, 7);
    EXPECT_EQ(EventPopupManager::Instance().ActiveEvents(), std::vector<std::string>{"halloween"});
    EXPECT_EQ(AppLovinManager::InterstitialFrequency, 45);
    EXPECT_EQ(Breadcrumbs(), 1u);
    EXPECT_TRUE(UpdateNotice::IsPending());
}

TEST_F(RemoteValuesHandlerTest, WithoutTheHolderOnlyTheStepsThatNeedNoTextRun) {
    driver.Runtime.Destroy(holder->GetGameObject());
    // The destruction gets a frame to go through, and the assertion makes sure the holder is
    // really gone before Apply runs.
    driver.Step();
    ASSERT_EQ(GameConfigController::Instance(), nullptr);

    RemoteValuesHandler::Apply();

    EXPECT_TRUE(Failed("AppLovinManager"));
    EXPECT_TRUE(Failed("ForceUpdate"));
    // The 45 went away with the holder, so the ad manager keeps 30.
    EXPECT_EQ(AppLovinManager::InterstitialFrequency, 30);
    EXPECT_EQ(Breadcrumbs(), 1u) << "the breadcrumb needs no holder";
    EXPECT_FALSE(UpdateNotice::IsPending());
}

// The holder offers 45 and an enabled app-open ad, but with ads removed both switches keep their
// earlier values. The breadcrumb is still written, so it does not prove that the ad switches
// changed.
TEST_F(RemoteValuesHandlerTest, AdsRemovedLeaveTheAdManagersSwitchesAlone) {
    Record().SecuredData.HasBoughtNoAds = true;
    RemoteValuesHandler::Apply();
    EXPECT_EQ(AppLovinManager::InterstitialFrequency, 30);
    EXPECT_FALSE(AppLovinManager::IsAppOpenAdEnabled);
    EXPECT_EQ(Breadcrumbs(), 1u);
}

// A doubled subscription would leave two breadcrumbs after the first fetch and four after the
// second; one and two show that the second Subscribe adds nothing.
TEST_F(RemoteValuesHandlerTest, SubscribingTwiceStillAppliesOncePerFetch) {
    RemoteValuesHandler::Subscribe(*holder);
    RemoteValuesHandler::Subscribe(*holder);
    holder->OnRemoteConfigFetchSucceeded.Invoke();
    EXPECT_EQ(Breadcrumbs(), 1u);
    holder->OnRemoteConfigFetchSucceeded.Invoke();
    EXPECT_EQ(Breadcrumbs(), 2u) << "it stays subscribed";
}

} // namespace
