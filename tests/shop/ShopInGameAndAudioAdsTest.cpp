/*
 * Drives the audio icon ad, the in-game canvas ads and the two popup schedulers, with the ad SDKs
 * replaced by fakes that record each call. A fixture adds the component to a new game object and
 * steps the driver so that it starts; a test then sends run starts, remote config texts or show
 * requests and reads the fake's calls, the component's fields and the log. The disable flag of the
 * in-game ads and the two popup managers are static state that outlives a test, so the fixtures
 * put them back.
 */
#include "services/SeamsTestFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "shop/EventPopupManager.h"
#include "shop/GMAImmersiveAdAppLoaderPlacement.h"
#include "shop/GMAImmersiveIntegration.h"
#include "shop/OdeeoIntergration.h"
#include "shop/PromotionPopupManager.h"

namespace {

using seams_tests::SeamsFixture;

class ShopAudioAdTest : public SeamsFixture {
protected:
    // The step gives the new component its start, so anything the start reads, such as the ad
    // removal hook, has to be set before this is called.
    OdeeoIntergration& Make() {
        auto& odeeo = Create("Odeeo").AddComponent<OdeeoIntergration>();
        driver.Step();
        return odeeo;
    }
};

// Start-up asks for tracking consent before it initializes the SDK. The exact call list also
// proves that no icon ad is created yet: that waits for the SDK's own report that it is
// initialized.
TEST_F(ShopAudioAdTest, TheSdkStartsUnlessAdsAreRemovedAndCreatesTheIconAd) {
    auto& odeeo = Make();
    EXPECT_EQ(audioAds->Calls.Names(), (std::vector<std::string>{"RequestTrackingAuthorization", "Initialize"}));
    EXPECT_EQ(audioAds->Calls.Last("Initialize").Args["app_key"], odeeo.GetAppKey());
    audioAds->SimulateInitialized();
    EXPECT_EQ(audioAds->Calls.Last("CreateAudioIconAd").Args["placement"], "quellin_audio_icon");
}

TEST_F(ShopAudioAdTest, PlayersWithAdRemovalNeverStartTheSdk) {
    PlayerRecordOperations::IsNoAdsActivated = [] { return true; };
    Make();
    EXPECT_EQ(audioAds->Calls.Count("Initialize"), 0u);
}

// A start that is due but finds no ad does not reset the count. It stands at 3 after three starts,
// so the fourth start tries again at once instead of waiting for another full round.
TEST_F(ShopAudioAdTest, TheIconAdShowsEveryFewRunStartsAndAMissingAdKeepsCounting) {
    auto& odeeo = Make();
    for (int i = 0; i < 3; ++i) odeeo.OnGameStarted(GameMode::Mode9x9Normal);
    EXPECT_EQ(audioAds->Calls.Count("ShowAd"), 0u);
    EXPECT_EQ(odeeo.gameStartedCount, 3);
    EXPECT_TRUE(log.Contains("Odeeo icon ad is not available"));

    audioAds->Available = {"quellin_audio_icon"};
    odeeo.OnGameStarted(GameMode::Mode9X9LevelBase);
    EXPECT_EQ(audioAds->Calls.Count("ShowAd"), 1u);
    EXPECT_EQ(odeeo.gameStartedCount, 0);
    // The show set the count back to 0, and two more starts bring it only to 2, which is not
    // enough for the next show.
    odeeo.OnGameStarted(GameMode::Mode9X9LevelBase);
    odeeo.OnGameStarted(GameMode::Mode9X9LevelBase);
    EXPECT_EQ(audioAds->Calls.Count("ShowAd"), 1u);
}

// A config text is laid over the rule in force: a key it leaves out keeps its value, and a text
// that does not parse changes nothing.
TEST_F(ShopAudioAdTest, TheRemotePresentationRuleChangesOnlyWhatItNames) {
    auto& odeeo = Make();
    audioAds->Available = {"quellin_audio_icon"};
    odeeo.ApplyRemoteConfig(R"({"Frequency":1})");
    EXPECT_TRUE(odeeo.presentConfig.Enable);
    odeeo.OnGameStarted(GameMode::Mode9x9Normal);
    EXPECT_EQ(audioAds->Calls.Count("ShowAd"), 1u);

    // Frequency is still 1 from the text before, so the next start would be due. Only Enable can
    // be what holds the ad back here.
    odeeo.ApplyRemoteConfig(R"({"Enable":false})");
    odeeo.OnGameStarted(GameMode::Mode9x9Normal);
    EXPECT_EQ(audioAds->Calls.Count("ShowAd"), 1u);
    EXPECT_TRUE(odeeo.ShowIconAd()) << "the developer panel still shows it";

    odeeo.ApplyRemoteConfig("{not json");
    EXPECT_FALSE(odeeo.presentConfig.Enable);
    EXPECT_EQ(odeeo.presentConfig.Frequency, 1);
    EXPECT_TRUE(log.Contains("[OdeeoIntergartion] ApplyRemoteConfig: "));
}

// Numbers from outside become ours only when they are whole and in range; deep text is refused before parsing.
TEST_F(ShopAudioAdTest, AFrequencyOutOfRangeOrDeeplyNestedTextKeepsTheRule) {
    auto& odeeo = Make();
    odeeo.ApplyRemoteConfig(R"({"Frequency":4})");
    // The first text pairs a valid Enable with a Frequency far out of range. Enable must stay
    // true, which shows that one bad value turns down the whole text and not just its own key. The
    // others hold a negative number, a fraction and 100,000 nested brackets.
    for (const std::string text : {std::string(R"({"Enable":false,"Frequency":1e300})"), std::string(R"({"Frequency":-2})"),
                                   std::string(R"({"Frequency":2.5})"), "{\"Frequency\":" + std::string(100000, '[') + std::string(100000, ']') + "}"}) {
        // Emptied for each text, so the message checked below must come from this round and not
        // from an earlier one.
        log.Clear();
        odeeo.ApplyRemoteConfig(text);
        EXPECT_EQ(odeeo.presentConfig.Frequency, 4) << text.substr(0, 40);
        EXPECT_TRUE(odeeo.presentConfig.Enable) << text.substr(0, 40);
        EXPECT_TRUE(log.Contains("[OdeeoIntergartion] ApplyRemoteConfig: ")) << text.substr(0, 40);
    }
}

class ShopInGameAdsTest : public SeamsFixture {
protected:
    // The flag is static and is lowered before the component exists, so a value left by another
    // test cannot reach its start. After the step the integration is initialized, which the tests
    // rely on.
    ShopInGameAdsTest() {
        GMAImmersiveIntegration::IsDisabled = false;
        integration = &Create("Gma").AddComponent<GMAImmersiveIntegration>();
        driver.Step();
    }
    // Some tests raise the flag and leave it up; lowering it here keeps later tests in the same
    // process unaffected.
    ~ShopInGameAdsTest() override { GMAImmersiveIntegration::IsDisabled = false; }

    GMAImmersiveIntegration* integration = nullptr;
};

// Initialization makes two SDK calls in a fixed order. A request made while the integration is
// disabled is still answered, inside the call and through the load callback with a null ad, and no
// load reaches the SDK.
TEST_F(ShopInGameAdsTest, TheSdkStartsInTwoStepsAndEarlyRequestsAnswerWithNoAd) {
    EXPECT_TRUE(integration->IsInitialized);
    EXPECT_EQ(inGameAds->Calls.Names(), (std::vector<std::string>{"Initialize", "InitializeInGameAds"}));
    GMAImmersiveIntegration::IsDisabled = true;
    bool answered = false;
    // The flag turns true only if the callback ran and its ad was null, so a missing answer fails
    // the check just as a real ad would.
    integration->RequestCanvasAd("unit", {1, 1}, [&answered](std::shared_ptr<sdk::InGameAd> ad) { answered = ad == nullptr; },
                                 nullptr);
    EXPECT_TRUE(answered);
    EXPECT_EQ(inGameAds->Calls.Count("LoadAd"), 0u);
}

// An ad that was loaded but not shown serves every further request for its placement. Once it has
// been shown it can be shown again, but the next request destroys it and loads a new one.
TEST_F(ShopInGameAdsTest, ALoadedAdIsKeptForThePlacementUntilItWasShown) {
    int loads = 0;
    integration->RequestCanvasAd("level_map", [&loads](GMAImmersiveIntegration::Holder h) { loads += h != nullptr; }, nullptr);
    integration->RequestCanvasAd("level_map", [&loads](GMAImmersiveIntegration::Holder h) { loads += h != nullptr; }, nullptr);
    EXPECT_EQ(inGameAds->Calls.Count("LoadAd"), 1u) << "the cached ad is reused";
    EXPECT_EQ(loads, 2);

    auto& screen = Create("Screen");
    auto& reference = screen.CreateChild("AdSlot");
    // The scales differ on purpose: 0.8 on the ad can only come from x, not from y. The slot
    // itself is only a pattern for position and size, because the ad is attached to the slot's
    // parent.
    reference.GetTransform().SetLocalScale({0.8f, 0.5f, 1});
    reference.GetTransform().SetAnchoredPosition({12, -40});
    bool shown = false;
    integration->ShowCanvasAd("level_map", &reference.GetTransform(), nullptr, [&shown] { shown = true; }, nullptr);
    ASSERT_TRUE(shown);
    // Held on to, because the checks below still ask about this first ad after a second one has
    // been loaded.
    auto ad = inGameAds->Ads.front();
    EXPECT_TRUE(ad->Shown);
    EXPECT_EQ(ad->Parent.Get(), &screen);
    EXPECT_FLOAT_EQ(ad->Scale, 0.8f) << "the x scale for all axes";
    EXPECT_FLOAT_EQ(ad->AnchoredPosition.y, -40);

    integration->ShowCanvasAd("level_map", &reference.GetTransform(), nullptr, nullptr, nullptr);
    EXPECT_EQ(ad->ShowCount, 2) << "a shown ad shows again until replaced";
    integration->RequestCanvasAd("level_map", nullptr, nullptr);
    EXPECT_TRUE(ad->Destroyed);
    EXPECT_EQ(inGameAds->Calls.Count("LoadAd"), 2u);
}

// How the in-game ad SDK treats a show's load, and what the screen hears.
struct ShowCase {
    std::string Name;
    std::string Placement;
    // What the fake answers to the load: success or failure at once, success held back until
    // DeliverLate, or nothing.
    sdk::FakeScript::Answer Load;
    // The screen closes before the late answer comes.
    bool CloseScreen = false;
    // Seconds stepped before the late answer is let through.
    double Wait = 0;
    // Expected runs of the shown callback. Shown and Failed add up to one in each case below.
    int Shown = 0;
    int Failed = 0;
    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.Name; }
};

class ShopInGameAdShowTest : public ShopInGameAdsTest, public ::testing::WithParamInterface<ShowCase> {};

// Both callbacks are counted rather than flagged, so a second answer fails the test as surely as a
// missing one.
TEST_P(ShopInGameAdShowTest, EveryShowAnswersExactlyOnce) {
    const ShowCase& c = GetParam();
    // Scripted before the show, because ShowCanvasAd starts the load itself when nothing is
    // cached.
    inGameAds->Script.Next("LoadAd", c.Load);
    auto& slot = Create("Slot");
    int shown = 0, failed = 0;
    integration->ShowCanvasAd(c.Placement, &slot.GetTransform(), nullptr, [&shown] { ++shown; }, [&failed] { ++failed; });
    if (c.CloseScreen) slot.SetActive(false);
    // With a wait longer than the time-out, the failure has already been told when the late
    // success arrives, and that success must not add a shown answer.
    driver.StepSeconds(c.Wait);
    inGameAds->Script.DeliverLate();
    // Runs past the time-out in every case. A load without an answer gets its failure here, and a
    // show already answered must not get a second one.
    driver.StepSeconds(GMAImmersiveIntegration::ShowTimeOutSeconds + 1);
    EXPECT_EQ(shown, c.Shown);
    EXPECT_EQ(failed, c.Failed);
}

INSTANTIATE_TEST_SUITE_P(
    Shop, ShopInGameAdShowTest,
    ::testing::Values(
        ShowCase{"Loaded", "retry", sdk::FakeScript::Answer::Succeed(), false, 0, 1, 0},
        ShowCase{"LoadedLate", "retry", sdk::FakeScript::Answer::LateSuccess(), false, 1, 1, 0},
        ShowCase{"NoAdUnit", "nowhere", sdk::FakeScript::Answer::Succeed(), false, 0, 0, 1},
        ShowCase{"LoadFailed", "retry", sdk::FakeScript::Answer::Fail("no fill"), false, 0, 0, 1},
        ShowCase{"NoAnswer", "retry", sdk::FakeScript::Answer::NoAnswer(), false, 0, 0, 1},
        // The answer after the time-out is too late for the screen, but keeps the ad.
        ShowCase{"AnsweredAfterTheTimeOut", "retry", sdk::FakeScript::Answer::LateSuccess(), false,
                 GMAImmersiveIntegration::ShowTimeOutSeconds + 1, 0, 1},
        ShowCase{"ScreenClosedFirst", "retry", sdk::FakeScript::Answer::LateSuccess(), true, 1, 0, 1}),
    [](const auto& info) { return info.param.Name; });

// Closing the screen fails the show but does not throw the ad away. It stays in the placement's
// entry marked as not shown, ready for the next request.
TEST_F(ShopInGameAdsTest, AnAdThatCameTooLateStaysCachedForTheNextShow) {
    inGameAds->Script.Next("LoadAd", sdk::FakeScript::Answer::LateSuccess());
    auto& slot = Create("Slot");
    integration->ShowCanvasAd("level_complete", &slot.GetTransform(), nullptr, nullptr, nullptr);
    slot.SetActive(false);
    inGameAds->Script.DeliverLate();
    // A fatal check, since the next line follows the pointer.
    ASSERT_NE(integration->Entry("level_complete"), nullptr);
    EXPECT_FALSE(integration->Entry("level_complete")->IsShown);
    EXPECT_TRUE(log.Contains("[GMAImmersiveIntegration] ShowCanvasAd: no ad shown for level_complete: the screen closed"));
}

TEST_F(ShopInGameAdsTest, APlacementWithoutAnAdUnitFailsItsLoadWithoutAskingTheSdk) {
    int failed = 0;
    integration->RequestCanvasAd("nowhere", nullptr, [&failed] { ++failed; });
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(inGameAds->Calls.Count("LoadAd"), 0u);
    EXPECT_TRUE(log.Contains("[GMAImmersiveIntegration] No ad unit for placement: nowhere"));
}

// Only the first text is accepted; a foreign key, broken text and numbers out of range each leave
// the 3 in place.
TEST_F(ShopInGameAdsTest, TheRemoteFrequencyIsReadAndABrokenTextKeepsIt) {
    integration->ApplyRemoteConfig(R"({"LevelEndScreenFrequency":3})");
    integration->ApplyRemoteConfig(R"({"Other":1})");
    integration->ApplyRemoteConfig("[oops");
    integration->ApplyRemoteConfig(R"({"LevelEndScreenFrequency":4294967299})");
    integration->ApplyRemoteConfig(R"({"LevelEndScreenFrequency":-2})");
    EXPECT_EQ(integration->RemoteConfig.LevelEndScreenFrequency, 3);
    EXPECT_TRUE(log.Contains("[GMAImmersiveIntegration] ApplyRemoteConfig: "));
    // 4e9 is a whole number but lies above 2,147,483,647, the most a signed 32-bit integer holds.
    for (const std::string text : {std::string(R"({"LevelEndScreenFrequency":4e9})"), std::string(R"({"LevelEndScreenFrequency":-1})"),
                                   "[" + std::string(100000, '[') + std::string(100000, ']') + "]"}) {
        integration->ApplyRemoteConfig(text);
        EXPECT_EQ(integration->RemoteConfig.LevelEndScreenFrequency, 3) << text.substr(0, 40);
    }
}

TEST_F(ShopInGameAdsTest, TheLoadingScreenAdReportsItsStatusAndTime) {
    auto& loader = Create("Loader").AddComponent<GMAImmersiveAdAppLoaderPlacement>();
    // Raised before the load, since the shown event is expected as soon as LoadAd returns.
    FirebaseManager::IsFirebaseReady = true;
    loader.LoadAd();
    EXPECT_EQ(loader.CurrentStatus, GMAImmersiveAdAppLoaderPlacement::Status::Loaded);
    EXPECT_EQ(FirebaseEvents(), std::vector<std::string>{"native_immersive_game_start_ad_shown"});
    driver.StepSeconds(1.5);
    EXPECT_NEAR(loader.TimePassed(), 1.5, 0.05);

    GMAImmersiveIntegration::IsDisabled = true;
    // A new component, because the first one already stands at Loaded. With the ads disabled its
    // status must be Failed at once, so nothing has to wait for it.
    auto& second = Create("Loader2").AddComponent<GMAImmersiveAdAppLoaderPlacement>();
    second.LoadAd();
    EXPECT_EQ(second.CurrentStatus, GMAImmersiveAdAppLoaderPlacement::Status::Failed);
}

// The popup managers are singletons. Without the reset, event lists and run counters would carry
// over into the next test.
class ShopPopupSchedulingTest : public SeamsFixture {
protected:
    ~ShopPopupSchedulingTest() override {
        EventPopupManager::ResetInstance();
        PromotionPopupManager::ResetInstance();
    }
};

TEST_F(ShopPopupSchedulingTest, ActiveEventPopupsComeFromTheRemoteListAndABrokenTextSwitchesThemOff) {
    auto& events = EventPopupManager::Instance();
    events.ApplyRemoteConfig(R"(["halloween_2025", "", "winter"])");
    EXPECT_EQ(events.ActiveEvents(), (std::vector<std::string>{"halloween_2025", "winter"}));
    events.ApplyRemoteConfig("");
    EXPECT_EQ(events.ActiveEvents().size(), 2u) << "an empty value keeps the list";
    // For an object the values become the list and the keys are dropped, so "a" does not appear.
    events.ApplyRemoteConfig(R"({"a":"halloween_2025"})");
    EXPECT_EQ(events.ActiveEvents(), std::vector<std::string>{"halloween_2025"});
    events.ApplyRemoteConfig("[broken");
    EXPECT_TRUE(events.ActiveEvents().empty());
    // Filled again first, so the empty list afterwards is the work of the deep text and not left
    // from the broken one.
    events.ApplyRemoteConfig(R"(["winter"])");
    // Text nested 100,000 deep once overflowed the stack at start-up.
    events.ApplyRemoteConfig("[" + std::string(100000, '[') + std::string(100000, ']') + "]");
    EXPECT_TRUE(events.ActiveEvents().empty());
    EXPECT_TRUE(log.Contains("[EventPopupManager] ApplyRemoteConfig: the text nests deeper than"));
}

// The run counter of the promotions starts at 9999 here, so two runs bring it to 10001. The event
// manager counts all three runs, but only the won level run as a completed journey level: the lost
// one and the win in the other mode leave that at 1.
TEST_F(ShopPopupSchedulingTest, FinishedRunsAreCountedForBothSchedulers) {
    // Set before the first call to Instance, as the manager must already know it when it is first
    // looked at.
    Prefs().SetInt("shop_first_showed", 1);
    auto& promotions = PromotionPopupManager::Instance();
    EXPECT_TRUE(promotions.shopFirstShowed);
    EXPECT_EQ(promotions.gamePlayedCount, 9999);
    auto& events = EventPopupManager::Instance();
    // The loss comes last, so winInLastGame has to be overwritten by the second run to end up
    // false.
    for (bool won : {true, false}) {
        promotions.OnGameCompleted(GameMode::Mode9X9LevelBase, won);
        events.OnGameCompleted(GameMode::Mode9X9LevelBase, won);
    }
    events.OnGameCompleted(GameMode::Mode9x9Normal, true);
    EXPECT_EQ(promotions.gamePlayedCount, 10001);
    EXPECT_FALSE(promotions.winInLastGame);
    EXPECT_EQ(events.gamePlayedCount, 3);
    EXPECT_EQ(events.journeyLevelCompletedCount, 1);
}

} // namespace
