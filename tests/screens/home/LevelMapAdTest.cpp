#include "HomeFixture.h"

#include "sdk/ads/FakeInGameAds.h"
#include "sdk/ads/LocalInGameAds.h"
#include "sdk/core/SdkRegistry.h"
#include "screens/home/UILevelNodeGroupWithAd.h"
#include "shop/GMAImmersiveIntegration.h"

#include <memory>
#include <string>

namespace home_tests {
namespace {

using Nav = NavigationController;

// The level map's ad frame answered by the game's own ad integration over an
// ad SDK (the local one of a desktop build, or a scripted fake), as the loading
// scene leaves it: one integration kept across scene loads.
class LevelMapAdTest : public HomeFixture {
protected:
    LevelMapAdTest() {
        HomeServices::ShowCanvasAd = nullptr;
        HomeServices::RequestCanvasAd = nullptr;
        HomeServices::HasImmersiveAds = nullptr;
        GMAImmersiveIntegration::IsDisabled = false;
    }
    ~LevelMapAdTest() override {
        driver.Runtime.Scenes().UnloadAll();
        driver.Step();
        sdk::SdkRegistry::ResetAll();
    }

    GMAImmersiveIntegration& StartAds(std::shared_ptr<sdk::InGameAdsSdk> ads) {
        sdk::SdkRegistry::Install(std::move(ads));
        driver.LoadEmptyScene("Loading");
        engine::GameObject& object = driver.Runtime.Scenes().ActiveScene()->CreateObject("GMAImmersiveIntegration");
        GMAImmersiveIntegration& integration = object.AddComponent<GMAImmersiveIntegration>();
        driver.Runtime.Scenes().KeepAcrossLoads(object);
        return integration;
    }
    // Loads the map without waiting for its cover, and steps until the ad frame has started.
    void OpenMapNow() {
        Map = {};
        Navigation->LoadScene(std::string(Nav::LevelMapScene));
        for (int frame = 0; frame < 300 && !(Map.WithAd && Shown(Map.WithAd->_pnlLoadingAd)); ++frame) driver.Step();
        ASSERT_NE(Map.WithAd, nullptr);
        ASSERT_TRUE(Shown(Map.WithAd->_pnlLoadingAd));
    }
    bool FaceShown() const { return Shown(Map.WithAd->_adFace); }
    bool FailureShown() const { return Shown(Map.WithAd->_pnlLoadAdFailed); }
};

TEST_F(LevelMapAdTest, TheLocalAdShowsItsFaceOverTheLoadingPanelOnceItHasLoaded) {
    GMAImmersiveIntegration& integration = StartAds(std::make_shared<sdk::LocalInGameAds>());
    driver.Step(3);
    ASSERT_TRUE(integration.IsInitialized);

    // No ad asked for in advance: the map waits the local load time (settings/ads.json, 1 s).
    OpenMapNow();
    driver.StepSeconds(0.9);
    EXPECT_FALSE(FaceShown());
    EXPECT_FALSE(FailureShown());
    driver.StepSeconds(0.2);
    ASSERT_TRUE(FaceShown()) << "the frame is left showing Loading...";
    EXPECT_FALSE(FailureShown());
    EXPECT_EQ(Count("event native_immersive_level_map_ad_shown"), 1);
    // Drawn after the loading panel, so it covers it as the ad does.
    const engine::GameObject* frame = Map.WithAd->_adFace.Get()->Parent();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Children().back().get(), Map.WithAd->_adFace.Get());

    // Leaving asks for the next ad; it is ready when the player comes back.
    Go(Nav::MainScene);
    driver.StepSeconds(1.1);
    ASSERT_NE(integration.Entry("level_map"), nullptr);
    EXPECT_FALSE(integration.Entry("level_map")->IsShown);
    OpenMapNow();
    driver.Step();
    EXPECT_TRUE(FaceShown());
    EXPECT_EQ(Count("event native_immersive_level_map_ad_shown"), 2);
}

struct AdCase {
    const char* name;
    bool withIntegration;
    sdk::FakeScript::Answer initialize;
    sdk::FakeScript::Answer load;
    bool showed;
};

class LevelMapAdOutcome : public LevelMapAdTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(LevelMapAdOutcome, TheFrameLeavesLoadingAsTheAdServiceAnswers) {
    const AdCase& c = GetParam();
    auto ads = std::make_shared<sdk::FakeInGameAds>();
    ads->Script.Next("Initialize", c.initialize);
    ads->Script.Next("LoadAd", c.load);
    if (c.withIntegration) {
        StartAds(ads);
        driver.Step(2);
    }
    OpenMapNow();
    driver.Step(2);
    EXPECT_EQ(FaceShown(), c.showed);
    EXPECT_EQ(FailureShown(), !c.showed);
    EXPECT_EQ(Shown(Map.WithAd->_pnlLoadingAd), c.showed) << "the ad face covers it; a failure takes it away";
    EXPECT_EQ(Count("event native_immersive_level_map_ad_shown"), c.showed ? 1 : 0);
    EXPECT_EQ(Count("event native_immersive_level_map_ad_not_shown"), c.showed ? 0 : 1);
    EXPECT_TRUE(Map.WithAd->GetGameObject().ActiveSelf()) << "the map works without its ad";
}

using Answer = sdk::FakeScript::Answer;

INSTANTIATE_TEST_SUITE_P(
    LevelMapAd, LevelMapAdOutcome,
    ::testing::Values(AdCase{"Loaded", true, Answer::Succeed(), Answer::Succeed(), true},
                      AdCase{"NoFill", true, Answer::Succeed(), Answer::Fail("no fill"), false},
                      // Asked before the SDK is ready: answered with no ad, which the frame takes as a failure.
                      AdCase{"SdkNotReady", true, Answer::NoAnswer(), Answer::Succeed(), false},
                      AdCase{"NoIntegration", false, Answer::Succeed(), Answer::Succeed(), false}),
    [](const ::testing::TestParamInfo<AdCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace home_tests
