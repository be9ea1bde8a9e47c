#include "sdk/SdkTestFixture.h"

#include "sdk/ads/LocalAdMediation.h"
#include "sdk/ads/LocalAudioAds.h"
#include "sdk/ads/LocalInGameAds.h"

#include <memory>

namespace {

using sdk_tests::SdkFixture;
using Format = sdk::AdMediationSdk::AdFormat;

class SdkLocalAdsTest : public SdkFixture {
protected:
    // All handlers share one list, so the order between different kinds of event can be checked.
    // Only the two load handlers add the unit's name.
    SdkLocalAdsTest() {
        ads->AppOpen.OnAdLoaded.Add([this](const std::string& u, const auto&) { events.push_back("loaded:" + u); });
        ads->Rewarded.OnAdLoaded.Add([this](const std::string& u, const auto&) { events.push_back("loaded:" + u); });
        ads->Rewarded.OnAdDisplayed.Add([this](const std::string&, const auto&) { events.push_back("displayed"); });
        ads->Rewarded.OnAdRevenuePaid.Add([this](const std::string&, const auto&) { events.push_back("revenue"); });
        ads->Rewarded.OnAdReceivedReward.Add([this](const std::string&, const auto&, const auto&) { events.push_back("reward"); });
        ads->Rewarded.OnAdHidden.Add([this](const std::string&, const auto&) { events.push_back("hidden"); });
        ads->Rewarded.OnAdDisplayFailed.Add([this](const std::string&, const auto&, const auto&) { events.push_back("display_failed"); });
        ads->Rewarded.OnAdLoadFailed.Add([this](const std::string&, const auto& e) { events.push_back("load_failed:" + e.Message); });
    }
    // Held by a shared pointer so that a test can drop it while an answer is still pending.
    std::shared_ptr<sdk::LocalAdMediation> ads = std::make_shared<sdk::LocalAdMediation>();
    std::vector<std::string> events;
};

TEST_F(SdkLocalAdsTest, WithoutAnSdkKeyTheSdkNeverReportsItselfInitialised) {
    int initialised = 0;
    ads->OnSdkInitialized.Add([&initialised] { ++initialised; });
    ads->InitializeSdk();
    // Three frames leave time for a report that must not come. The failed attempt does not block a
    // later one: once the key is set, initializing again works within a frame.
    driver.Step(3);
    EXPECT_EQ(initialised, 0);
    ads->SetSdkKey("key");
    ads->InitializeSdk();
    driver.Step();
    EXPECT_EQ(initialised, 1);
    EXPECT_TRUE(ads->IsInitialized());
}

TEST_F(SdkLocalAdsTest, AdsLoadAfterTheDelayInRealTimeEvenWhileTheGameIsPaused) {
    // A time scale of 0 stops game time, so the load has to be timed by the real clock. It is not
    // ready after 0.9 seconds and is ready after 0.9 + 0.2 = 1.1, which puts the delay between the
    // two.
    driver.Runtime.Time().SetTimeScale(0);
    ads->LoadRewardedAd("rv");
    driver.StepSeconds(0.9);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ads->IsRewardedAdReady("rv"));
    driver.StepSeconds(0.2);
    EXPECT_EQ(events, std::vector<std::string>{"loaded:rv"});
    EXPECT_TRUE(ads->IsRewardedAdReady("rv"));
}

TEST_F(SdkLocalAdsTest, TheFullScreenAdReportsShownThenClosesWhenThePresenterSays) {
    std::function<void(bool)> close;
    // Keeps the close callback instead of calling it, so the test chooses the moment the ad ends.
    ads->Presenter = [&close](const sdk::LocalAdMediation::Presentation& p, std::function<void(bool)> c) {
        EXPECT_EQ(p.Format, Format::Rewarded);
        close = std::move(c);
    };
    ads->LoadRewardedAd("rv");
    driver.StepSeconds(1.1);
    // Removes the load event, so the list starts with what showing the ad reports.
    events.clear();
    ads->ShowRewardedAd("rv");
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "revenue"}));
    EXPECT_FALSE(ads->IsRewardedAdReady("rv")) << "a shown ad is used up";
    close(true);
    // A repeated close must do nothing, or the player would be rewarded twice for one ad.
    close(true);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "revenue", "reward", "hidden"}));
}

TEST_F(SdkLocalAdsTest, OneFullScreenAdShowsAtATimeAndAClosedOneGivesNoRewardWhenSkipped) {
    std::function<void(bool)> close;
    ads->Presenter = [&close](const sdk::LocalAdMediation::Presentation&, std::function<void(bool)> c) { close = std::move(c); };
    ads->LoadRewardedAd("rv");
    ads->LoadRewardedAd("rv-2");
    driver.StepSeconds(1.1);
    events.clear();
    ads->ShowRewardedAd("rv");
    // Refused because the first ad is still on screen. The refusal does not use up "rv-2", which
    // is shown further down without loading again.
    ads->ShowRewardedAd("rv-2");
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "revenue", "display_failed"}));
    EXPECT_TRUE(ads->IsShowingFullScreenAd());
    close(false);
    EXPECT_EQ(events.back(), "hidden") << "closed without its reward";
    EXPECT_FALSE(ads->IsShowingFullScreenAd());
    ads->ShowRewardedAd("rv-2");
    EXPECT_EQ(events.back(), "revenue") << "the next one shows";
}

TEST_F(SdkLocalAdsTest, TheBannerStripIsToldWhenTheFirstBannerShowsAndTheLastHides) {
    std::vector<bool> told;
    ads->BannerPresenter = [&told](bool shown) { told.push_back(shown); };
    ads->ShowBanner("b1");
    ads->ShowBanner("b2");
    ads->HideBanner("b1");
    ads->HideBanner("b2");
    ads->HideBanner("b2");
    // The count of shown banners goes 1, 2, 1, 0, and the presenter hears of the first step and
    // the last. Hiding "b2" again changes nothing and is not reported.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(SdkLocalAdsTest, WithoutAPresenterTheAdClosesWithItsRewardAfterASecond) {
    ads->LoadRewardedAd("rv");
    driver.StepSeconds(1.1);
    events.clear();
    ads->ShowRewardedAd("rv");
    driver.StepSeconds(1.1);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "revenue", "reward", "hidden"}));
}

TEST_F(SdkLocalAdsTest, ShowingAnAdThatIsNotLoadedFailsAndAMissingUnitFailsToLoad) {
    ads->ShowRewardedAd("rv");
    ads->LoadRewardedAd("");
    driver.Step();
    // Nothing was loaded for "rv", so showing it reports a display failure, while the empty unit
    // name fails at loading with its own message.
    EXPECT_EQ(events, (std::vector<std::string>{"display_failed", "load_failed:No ad unit id"}));
}

TEST_F(SdkLocalAdsTest, AnswersForAStandInThatIsGoneAreDropped) {
    ads->LoadAppOpenAd("aoa");
    ads.reset();
    driver.StepSeconds(1.5);
    EXPECT_TRUE(events.empty());
}

TEST_F(SdkLocalAdsTest, InGameAdsLoadAfterTheDelayAndReportOneImpressionWithItsValue) {
    auto inGame = std::make_shared<sdk::LocalInGameAds>();
    std::shared_ptr<sdk::InGameAd> ad;
    int impressions = 0;
    int64_t paid = 0;
    // The ad arrives through the first callback once the delay has passed, so it has to be checked
    // for null before use.
    inGame->LoadAd("unit", {1, 1}, sdk::InGameAdsSdk::DisplayType::Canvas, true,
                   {[&ad](std::shared_ptr<sdk::InGameAd> a) { ad = std::move(a); }, [&impressions] { ++impressions; },
                    [&paid](const sdk::InGameAdsSdk::AdValue& v) { paid += v.ValueMicros; }, nullptr});
    driver.StepSeconds(1.1);
    ASSERT_NE(ad, nullptr);
    ad->Show();
    // A second Show must not count again: one impression, and 1500 micros, which is 0.0015 of a
    // currency unit, rather than 3000.
    ad->Show();
    EXPECT_EQ(impressions, 1);
    EXPECT_EQ(paid, 1500);
}

TEST_F(SdkLocalAdsTest, AudioAdsNeedAnAppKeyAndHaveAnIconOnceCreated) {
    auto audio = std::make_shared<sdk::LocalAudioAds>();
    std::vector<std::string> outcome;
    audio->OnInitializationFailed.Add([&outcome](int, const std::string& e) { outcome.push_back(e); });
    audio->OnInitializationFinished.Add([&outcome] { outcome.push_back("ok"); });
    // An empty key is reported as a failure but does not stop a later attempt. A frame is stepped
    // after each call so that its outcome is in the list before the next.
    audio->Initialize("");
    driver.Step();
    audio->Initialize("app-key");
    driver.Step();
    EXPECT_EQ(outcome, (std::vector<std::string>{"No app key is set", "ok"}));
    // Initializing alone makes no icon available; creating it does, and removing it takes it away
    // again.
    EXPECT_FALSE(audio->IsAdAvailable("icon"));
    audio->CreateAudioIconAd("icon");
    EXPECT_TRUE(audio->IsAdAvailable("icon"));
    audio->RemoveAd("icon");
    EXPECT_FALSE(audio->IsAdAvailable("icon"));
}

} // namespace
