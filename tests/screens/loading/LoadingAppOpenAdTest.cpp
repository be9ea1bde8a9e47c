/*
 * Checks when the loading sequence shows an app-open ad, at two levels. The table cases pass plain
 * facts to AppOpenAdRule::Decide and compare the outcome, with no scene involved. The launch cases
 * run the loading scene on fake services, make the ad ready at step 4 and then look at how often
 * the mediation was asked to show it and when the loading ended.
 */
#include "LoadingFixture.h"

#include "screens/loading/AppOpenAdRule.h"

namespace {

using Controller::AppOpenAdRule;
using Controller::LoadingController;
using loading_tests::LoadingFixture;
using Outcome = AppOpenAdRule::Outcome;

struct RuleCase {
    const char* Name;
    AppOpenAdRule::Facts Facts;
    Outcome Expected;
};

// The baseline that leads to ShowAd: ad ready, home scene at 0.9, one second used of the five
// allowed. The other cases change only the fields they are about, so a new condition in the rule
// needs its passing value here.
AppOpenAdRule::Facts Ready() {
    AppOpenAdRule::Facts facts;
    facts.AppOpenEnabled = true;
    facts.AdReady = true;
    facts.SceneProgress = 0.9f;
    facts.LoadingTime = 1;
    facts.MaxLoadingTime = 5;
    return facts;
}

// Works on a fresh copy of the baseline, so a change made for one case cannot reach another.
template <class Change>
AppOpenAdRule::Facts ReadyBut(Change change) {
    AppOpenAdRule::Facts facts = Ready();
    change(facts);
    return facts;
}

class AppOpenAdRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(AppOpenAdRuleTest, DecidesTheLastStep) { EXPECT_EQ(AppOpenAdRule::Decide(GetParam().Facts), GetParam().Expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, AppOpenAdRuleTest,
    ::testing::Values(
        RuleCase{"ReadyAndHomeNinetyPercentLoaded", Ready(), Outcome::ShowAd},
        RuleCase{"AdsRemovedWinsOverEverything", ReadyBut([](auto& f) { f.AdsRemoved = true; }), Outcome::SwitchAdsOff},
        RuleCase{"SwitchedOff", ReadyBut([](auto& f) { f.AppOpenEnabled = false; }), Outcome::Done},
        RuleCase{"FirstLaunchWithoutPermission", ReadyBut([](auto& f) { f.FirstOpen = true; }), Outcome::Done},
        RuleCase{"FirstLaunchAllowed",
                 ReadyBut([](auto& f) {
                     f.FirstOpen = true;
                     f.ShowOnFirstLaunch = true;
                 }),
                 Outcome::ShowAd},
        RuleCase{"HomeOnlyEightyFivePercentLoaded", ReadyBut([](auto& f) { f.SceneProgress = 0.85f; }), Outcome::Wait},
        RuleCase{"HomeEightyFivePercentAndTheBoundPassed",
                 ReadyBut([](auto& f) {
                     f.SceneProgress = 0.85f;
                     // The ad is ready here, yet once the bound has passed with the home scene at
                     // 0.85 the answer is Done, not ShowAd.
                     f.LoadingTime = 5.01f;
                 }),
                 Outcome::Done},
        RuleCase{"NotReadyAtTheBoundStillWaits",
                 ReadyBut([](auto& f) {
                     f.AdReady = false;
                     // Exactly at the bound the rule still waits; only a time above it, such as
                     // 5.01 against 5, ends the wait.
                     f.LoadingTime = 5;
                 }),
                 Outcome::Wait},
        RuleCase{"NotReadyPastTheBound",
                 ReadyBut([](auto& f) {
                     f.AdReady = false;
                     f.LoadingTime = 5.01f;
                 }),
                 Outcome::Done}),
    [](const auto& info) { return std::string(info.param.Name); });

struct LaunchCase {
    const char* Name;
    bool FirstLaunch;
    bool ShowOnFirstLaunch;
    bool Shown;
};

// Serves both TEST_P and TEST_F; the TEST_F cases have no parameter and must not call GetParam().
class LoadingAppOpenAdTest : public LoadingFixture, public ::testing::WithParamInterface<LaunchCase> {
protected:
    // The first-launch record, the remote values and the scripted LoadAd failure must be in place
    // before Launch, as the loading scene starts running there. The ad becomes ready only once the
    // routine has reached step 4.
    void SetUpLaunch(bool firstLaunch, bool showOnFirstLaunch, int homeLoadFrames) {
        if (!firstLaunch) NotTheFirstLaunch();
        Deliver({{"enableAppOpenAd", "true"}, {"showAppOpenAdOnFirstLaunch", showOnFirstLaunch ? "true" : "false"}});
        inGameAds->Script.Next("LoadAd", sdk::FakeScript::Answer::Fail("no fill"));
        Launch(homeLoadFrames);
        PassSplash();
        StepToStep(4);
        AppOpenAdReady();
    }
    size_t Shows() const { return mediation->Calls.Count("ShowAppOpenAd"); }
};

TEST_P(LoadingAppOpenAdTest, AReadyAdIsShownOnlyWhereTheLaunchAllowsIt) {
    SetUpLaunch(GetParam().FirstLaunch, GetParam().ShowOnFirstLaunch, 6);
    StepToStep(6);
    StepToFinalPhase();
    EXPECT_EQ(Shows(), GetParam().Shown ? 1u : 0u);
    EXPECT_EQ(controller->AppOpenAdShown(), GetParam().Shown);
    // Well under the five-second bound, so the loading did not end by running out of time.
    EXPECT_LT(LoadingController::loadingTime, 2.f) << "the loading ends at once either way";
    ASSERT_TRUE(StepUntil([this] { return AtHome(); }, 2));
}

// The later launch shows the ad with the remote flag off, so that flag holds back only a first
// launch.
INSTANTIATE_TEST_SUITE_P(Launches, LoadingAppOpenAdTest,
                         ::testing::Values(LaunchCase{"FirstLaunch", true, false, false},
                                           LaunchCase{"FirstLaunchAllowedRemotely", true, true, true},
                                           LaunchCase{"LaterLaunch", false, false, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LoadingAppOpenAdTest, TheAdWaitsForTheHomeSceneAndHoldsTheEndForASecond) {
    // Ninety percent after 90 frames, well after the services are up.
    SetUpLaunch(false, false, 100);
    StepToStep(6);
    ASSERT_TRUE(StepUntil([this] { return Shows() == 1; }, 3));
    EXPECT_GE(controller->LoadOperation()->Progress(), 0.9f);
    EXPECT_FALSE(Controller::LoadingController::loadingDone);
    // The end is bracketed: not done 0.9 seconds after the ad was shown, done by 1.1 seconds.
    driver.StepSeconds(0.9);
    EXPECT_FALSE(Controller::LoadingController::loadingDone);
    driver.StepSeconds(0.2);
    EXPECT_TRUE(Controller::LoadingController::loadingDone);
    EXPECT_TRUE(controller->AppOpenAdShown());
}

TEST_F(LoadingAppOpenAdTest, AHomeSceneBelowNinetyPercentKeepsTheAdBackUntilTheBound) {
    // At 60 frames a second, 100000 frames take over 27 minutes, so the home scene stays far below
    // ninety percent throughout the test.
    SetUpLaunch(false, false, 100000);
    StepToStep(6);
    driver.StepSeconds(1);
    EXPECT_LT(controller->LoadOperation()->Progress(), 0.9f);
    EXPECT_FALSE(Controller::LoadingController::loadingDone) << "still waiting for the home scene";
    StepToFinalPhase();
    EXPECT_GT(LoadingController::loadingTime, MaxLoadingTime);
    // The ad was ready all along; the loading ended past the bound without showing it.
    EXPECT_EQ(Shows(), 0u);
}

} // namespace
