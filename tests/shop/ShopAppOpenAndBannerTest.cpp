/*
 * Checks when app open ads and banners are shown, hidden and loaded, by moving the fake clock and
 * reading the calls recorded by the fake mediation SDK. App open tests send pause and resume
 * notices to the app, while banner tests let frames run so that the switching timer fires. The
 * call log already holds the calls made during setup, so tests that compare exact lists clear it
 * first.
 */
#include "shop/ShopAdsFixture.h"

namespace {

using Darvost::Services::AppLovinManager;
using shop_tests::AdsFixture;
using shop_tests::Format;

// The enabling flag is set after MakeAds, and the gate ignores AllowAppOpenAd while it is off.
class ShopAppOpenTest : public AdsFixture {
protected:
    ShopAppOpenTest() {
        MakeAds();
        AppLovinManager::IsAppOpenAdEnabled = true;
    }
    // Counts since the last clearing of the log, so the numbers in a test add up from show to
    // show.
    size_t Shows() const { return mediation->Calls.Count("ShowAppOpenAd"); }
    // Leaves the app for `seconds` of device time and comes back.
    void AwayFor(double seconds) {
        // The clock jumps between the two notices without a frame being stepped, so only the time
        // away changes.
        driver.Runtime.SendApplicationPause(true);
        driver.Clock.AdvanceSeconds(seconds);
        driver.Runtime.SendApplicationPause(false);
    }
};

TEST_F(ShopAppOpenTest, TheGateClosesAtOnceAndReopensTwoSecondsAfterItIsAllowed) {
    AppLovinManager::AllowAppOpenAd(false);
    EXPECT_FALSE(AppLovinManager::IsAppOpenAdAllowedToShow());
    AppLovinManager::AllowAppOpenAd(true);
    // 1.9 seconds is just short of the delay, and the further 0.2 makes 2.1, just past it.
    driver.StepSeconds(1.9);
    EXPECT_FALSE(AppLovinManager::IsAppOpenAdAllowedToShow());
    driver.StepSeconds(0.2);
    EXPECT_TRUE(AppLovinManager::IsAppOpenAdAllowedToShow());
}

// A pending opening is not cancelled by a later closing. The opening asked for at 0 s falls due at
// 2 s, the closing comes at 1 s, and at 2.1 s the gate is open again.
TEST_F(ShopAppOpenTest, AClosingWithinTheTwoSecondsIsOverruledByTheEarlierOpening) {
    AppLovinManager::AllowAppOpenAd(false);
    AppLovinManager::AllowAppOpenAd(true);
    driver.StepSeconds(1);
    AppLovinManager::AllowAppOpenAd(false);
    driver.StepSeconds(1.1);
    EXPECT_TRUE(AppLovinManager::IsAppOpenAdAllowedToShow());
}

TEST_F(ShopAppOpenTest, TheGateIgnoresEveryCallWhileAppOpenAdsAreOff) {
    AppLovinManager::IsAppOpenAdEnabled = false;
    AppLovinManager::AllowAppOpenAd(false);
    // The gate still reads as open because the closing above was dropped, not stored for later.
    EXPECT_TRUE(AppLovinManager::IsAppOpenAdAllowedToShow());
}

TEST_F(ShopAppOpenTest, ComingBackAfterMoreThanTenSecondsShowsOneButNotAfterExactlyTen) {
    mediation->SetReady(Format::AppOpen, "aoa-1", true);
    // Uses up the swallowed first notice, so that the pause in the next AwayFor is really
    // recorded.
    driver.Runtime.SendApplicationPause(false);
    EXPECT_EQ(Shows(), 0u) << "the first notice of the run is swallowed";

    // The limit is exclusive: 10.0 seconds away shows nothing, 10.1 shows an ad.
    AwayFor(10.0);
    EXPECT_EQ(Shows(), 0u);
    AwayFor(10.1);
    EXPECT_EQ(Shows(), 1u);
    // One readiness covers both absences below, since the first of them belongs to the ad just
    // shown and shows nothing.
    mediation->SetReady(Format::AppOpen, "aoa-1", true);
    AwayFor(30);
    EXPECT_EQ(Shows(), 1u) << "returning from the ad's own pause shows none";
    AwayFor(30);
    EXPECT_EQ(Shows(), 2u);
}

TEST_F(ShopAppOpenTest, AResumeAfterASwallowedPauseCountsAsLongAway) {
    mediation->SetReady(Format::AppOpen, "aoa-1", true);
    // Here the pause itself is the first notice and is swallowed. The resume then measures from
    // the minimum date, so a single second away passes the ten second limit.
    AwayFor(1);
    EXPECT_EQ(Shows(), 1u) << "the swallowed pause left the last pause at the minimum date";
}

TEST_F(ShopAppOpenTest, ANotLoadedUnitIsLoadedInsteadAndReadinessNeedsTheGate) {
    // Drops the calls made by MakeAds, so that the list below holds only what ShowAppOpenAd did.
    mediation->Calls.Clear();
    AppLovinManager::ShowAppOpenAd();
    EXPECT_EQ(Names(mediation->Calls), std::vector<std::string>{"LoadAppOpenAd"});
    mediation->SetReady(Format::AppOpen, "aoa-1", true);
    EXPECT_TRUE(AppLovinManager::IsAppOpenAdReady());
    AppLovinManager::AllowAppOpenAd(false);
    EXPECT_FALSE(AppLovinManager::IsAppOpenAdReady());
}

// The unit is read before each show. Shows 1 to 3 use "aoa-1", the hidden notice of the third
// moves on, and show 4 reads "aoa-2".
TEST_F(ShopAppOpenTest, TheUnitChangesAtTheHiddenNoticeOfEveryThirdShow) {
    driver.Runtime.SendApplicationPause(false);
    std::vector<std::string> units;
    for (int show = 1; show <= 4; ++show) {
        const std::string unit = AppLovinManager::CurrentAppOpenAdId();
        mediation->SetReady(Format::AppOpen, unit, true);
        AppLovinManager::ShowAppOpenAd();
        mediation->SimulateHidden(Format::AppOpen, unit);
        // Stands for the return from the ad, which is ignored once after a show. Leaving it out
        // would let that skip pile over into the next round.
        driver.Runtime.SendApplicationPause(false);
        units.push_back(unit);
    }
    EXPECT_EQ(units, (std::vector<std::string>{"aoa-1", "aoa-1", "aoa-1", "aoa-2"}));
}

TEST_F(ShopAppOpenTest, ForcedAdsOffStopsEveryForcedFormatButNotRewarded) {
    AppLovinManager::DisableForceAds();
    mediation->Calls.Clear();
    mediation->SetReady(Format::AppOpen, "aoa-1", true);
    AppLovinManager::ShowAppOpenAd();
    AppLovinManager::ShowBannerAd();
    AppLovinManager::ResumeBannerAd();
    AppLovinManager::LoadInterstitial();
    EXPECT_TRUE(mediation->Calls.Calls().empty());
    EXPECT_EQ(AppLovinManager::GetBannerHeight(), 0.f);
    // The rewarded load goes through even though MakeAds left rewarded ads off in the ad config.
    AppLovinManager::LoadRewardedAd();
    EXPECT_EQ(mediation->Calls.Count("LoadRewardedAd"), 1u);
}

class ShopBannerTest : public AdsFixture {
protected:
    ShopBannerTest() { MakeAds(); }
    // Lists the units in the order they were shown since the log was last cleared. It is a
    // history, so a banner hidden again stays in it.
    std::vector<std::string> Visible() const {
        std::vector<std::string> out;
        for (const auto& call : mediation->Calls.Calls())
            if (call.Name == "ShowBanner") out.push_back(call.Args["unit"]);
        return out;
    }
};

TEST_F(ShopBannerTest, TwoBannersAlternateEverySixSecondsEachReloadedWhileHidden) {
    EXPECT_EQ(mediation->Calls.Count("CreateBanner"), 2u);
    EXPECT_EQ(AppLovinManager::CurrentBannerId(), "banner-1");
    mediation->Calls.Clear();
    driver.StepSeconds(6.1);
    // Other formats may log calls during the six seconds, so only names containing "Banner" are
    // compared.
    std::vector<std::string> banner;
    for (const auto& name : Names(mediation->Calls))
        if (name.find("Banner") != std::string::npos) banner.push_back(name);
    EXPECT_EQ(banner, (std::vector<std::string>{"HideBanner", "ShowBanner", "LoadBanner"}));
    EXPECT_EQ(AppLovinManager::CurrentBannerId(), "banner-2");
    // 12.1 seconds have now passed, two switches in all: to "banner-2" and back to "banner-1".
    driver.StepSeconds(6);
    EXPECT_EQ(Visible(), (std::vector<std::string>{"banner-2", "banner-1"}));
}

TEST_F(ShopBannerTest, APauseHoldsTheSwitchingUntilResumed) {
    AppLovinManager::PauseBannerAd();
    mediation->Calls.Clear();
    // Twenty seconds would hold three switches. The resume then shows "banner-1", so the turn did
    // not move on during the pause.
    driver.StepSeconds(20);
    EXPECT_TRUE(Visible().empty());
    AppLovinManager::ResumeBannerAd();
    EXPECT_EQ(Visible(), std::vector<std::string>{"banner-1"});
    AppLovinManager::ResumeBannerAd();
    EXPECT_EQ(Visible().size(), 1u) << "resuming an unpaused banner does nothing";
}

// Hiding leaves the switching timer running, so the other banner appears at the next turn. Only a
// pause keeps banners away.
TEST_F(ShopBannerTest, HidingWithoutPausingIsUndoneByTheNextSwitch) {
    AppLovinManager::HideBannerAd();
    mediation->Calls.Clear();
    driver.StepSeconds(6.1);
    EXPECT_EQ(Visible(), std::vector<std::string>{"banner-2"});
}

TEST_F(ShopBannerTest, TheBannerHeightIsTheScreenBelowTheBannersTopEdge) {
    EXPECT_EQ(AppLovinManager::GetBannerHeight(), 0.f) << "the fake reports no layout";
    mediation->Layout = {0, 1800, 320, 50};
    mediation->Density = 1.f;
    // The result is 120, not the layout's own height of 50, because everything from the banner's
    // top edge to the screen's bottom counts.
    EXPECT_FLOAT_EQ(AppLovinManager::GetBannerHeight(), 1920.f - 1800.f);
}

} // namespace
