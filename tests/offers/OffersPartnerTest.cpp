/*
 * Checks the rules behind the partner offers with recorders in place of their screens: when a
 * popup may open, how a link is filled, how settings text is read, and when a stay away earns a
 * reward. The link tests feed ids and JSON to the partner singletons and watch the OpenPopup hook.
 * The meter tests replace the Screens hooks, enable the feature, then send SDK events and focus
 * changes while moving the test clock. Hooks, singletons and ad state are static, so the fixtures
 * that touch them clear them again in their destructors. The progress bar is tested apart from the
 * rest, by stepping its animation.
 */
#include "services/SeamsTestFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/design/DesignData.h"
#include "foundation/utils/RemoteNumbers.h"
#include "offers/AlmediaIntegration.h"
#include "offers/FluentIntegration.h"
#include "offers/IdentityIdsHelper.h"
#include "offers/MisplayHexIntegration.h"
#include "offers/UIMisplayProgressBar.h"
#include "offers/VybsIntegration.h"
#include "shell/ui/UIManager.h"
#include "shop/AppLovinManager.h"

#include <chrono>

namespace {

using seams_tests::SeamsFixture;

// Runs the three link integrations from a fresh state each time and collects the ids of the popups
// they ask for.
class OffersLinkTest : public SeamsFixture {
protected:
    OffersLinkTest() {
        AlmediaIntegration::ResetInstance();
        FluentIntegration::ResetInstance();
        VybsIntegration::ResetInstance();
        AffiliateLinkIntegration<>::OpenPopup = [this](const std::string& id) { opened.push_back(id); };
        // The automatic popup needs a screen that can show it.
        Create("UIManager").AddComponent<UIManager>();
    }
    ~OffersLinkTest() override {
        // The hook captured this fixture and is static, so it has to be emptied before the list it
        // writes to is gone.
        AffiliateLinkIntegration<>::OpenPopup = nullptr;
        AlmediaIntegration::ResetInstance();
        FluentIntegration::ResetInstance();
        VybsIntegration::ResetInstance();
    }
    // The ids must be in the fake before the helper is created; the single step then gives the
    // helper a frame to pick them up.
    void Identity(const std::string& adid, const std::string& gaid) {
        adjust->Adid = adid;
        adjust->GoogleAdId = gaid;
        Create("Identity").AddComponent<IdentityIdsHelper>();
        driver.Step();
    }

    std::vector<std::string> opened;
};

TEST_F(OffersLinkTest, WithoutRemoteSettingsNoPartnerOpensItsPopup) {
    Record().SecuredData.JourneyLevel = 20;
    EXPECT_FALSE(AlmediaIntegration::Instance().TryShowPopup());
    EXPECT_FALSE(FluentIntegration::Instance().TryShowPopup());
    EXPECT_TRUE(opened.empty());
}

// With a start level of 3 and an interval of 5 the popup is due at 3, 8, 13 and 18. The cap of 3
// for one run stops it before 18, so the walk up to level 20 yields three popups.
TEST_F(OffersLinkTest, TheAutomaticPopupFollowsItsStartLevelIntervalAndPerRunCap) {
    auto& vybs = VybsIntegration::Instance();
    vybs.ApplyRemoteConfig(R"({"vybs_enable":true,"vybs_auto_popup_level_start":3,"vybs_auto_popup_level_interval":5,
                              "vybs_popup_count_in_one_session":3})");
    std::vector<int> shownAt;
    for (int level = 1; level <= 20; ++level) {
        Record().SecuredData.JourneyLevel = level;
        if (vybs.TryShowPopup()) shownAt.push_back(level);
        // Asked again without a change of level, the integration must refuse, or every return to
        // the home screen would bring the popup back.
        if (level == 8) EXPECT_FALSE(vybs.TryShowPopup()) << "the same level twice";
    }
    EXPECT_EQ(shownAt, (std::vector<int>{3, 8, 13}));
    EXPECT_EQ(opened, (std::vector<std::string>{"vybs", "vybs", "vybs"}));
}

// Almedia keeps its claim in a record of its own, while Fluent and Vybs have separate flags in a
// shared one. Claiming Fluent must therefore leave the Vybs flag untouched.
TEST_F(OffersLinkTest, AClaimedPartnerNeverShowsAgain) {
    auto& almedia = AlmediaIntegration::Instance();
    almedia.ApplyRemoteConfig(R"({"almedia_enable":true})");
    almedia.MarkRewardIsClaimed();
    EXPECT_TRUE(Record().AlmediaData.HasClaimedReward);
    EXPECT_FALSE(almedia.TryShowPopup());
    FluentIntegration::Instance().MarkRewardIsClaimed();
    EXPECT_TRUE(Record().AffiliateLinkRewardClaimedData.HasClaimedFluentReward);
    EXPECT_FALSE(Record().AffiliateLinkRewardClaimedData.HasClaimedVybsReward);
}

TEST_F(OffersLinkTest, EveryPlaceholderIsFilledIncludingRepeatedOnes) {
    Identity("adid-9", "gaid-9");
    const std::string url = FluentIntegration::Instance().GetUrl();
    // The same id stands in three places of this template, so replacing just the first match would
    // fail here. The search for a brace below catches a placeholder that was left unfilled.
    EXPECT_NE(url.find("s1=adid-9&s2=adid-9&s3=adid-9&s4=android"), std::string::npos) << url;
    EXPECT_EQ(url.find('{'), std::string::npos);
    const std::string almedia = AlmediaIntegration::Instance().GetUrl();
    EXPECT_NE(almedia.find("click_id=adid-9"), std::string::npos);
    EXPECT_NE(almedia.find("gaid=gaid-9"), std::string::npos);
    EXPECT_NE(almedia.find("account_id=adid-9"), std::string::npos);
}

// One missing id is enough: although the other is known, the result is an empty string and not a
// half-filled link.
TEST_F(OffersLinkTest, WithoutAnAdvertisingIdThereIsNoLink) {
    Identity("adid-9", "");
    EXPECT_FALSE(VybsIntegration::Instance().HasValidUrlConfig());
    EXPECT_EQ(VybsIntegration::Instance().GetUrl(), "");
}

TEST_F(OffersLinkTest, ARemoteFullLinkReplacesTheTemplateOnlyWhenNotEmpty) {
    Identity("a", "g");
    auto& fluent = FluentIntegration::Instance();
    // The built-in template is taken before any settings arrive, so that the empty remote link can
    // be shown to leave it as it was.
    const std::string builtIn = fluent.UrlTemplate();
    fluent.ApplyRemoteConfig(R"({"fluent_full_link":""})");
    EXPECT_EQ(fluent.UrlTemplate(), builtIn);
    fluent.ApplyRemoteConfig(R"({"fluent_full_link":"https://fluent-offers.com/x?id={adid}"})");
    EXPECT_EQ(fluent.GetUrl(), "https://fluent-offers.com/x?id=a");
}

TEST_F(OffersLinkTest, AFilledLinkIsCheckedAgainAsTheBrowserWillReadIt) {
    // The id carries a space and a line break, which become part of the link only when the
    // placeholder is filled.
    Identity("a b\nHost: evil", "g");
    auto& fluent = FluentIntegration::Instance();
    fluent.ApplyRemoteConfig(R"({"fluent_full_link":"https://fluent-offers.com/x?id={adid}"})");
    // The template passes while the filled link is refused, so a true from HasValidUrlConfig does
    // not promise a non-empty GetUrl. Callers still have to handle the empty string.
    EXPECT_TRUE(fluent.HasValidUrlConfig());
    EXPECT_EQ(fluent.GetUrl(), "");
    EXPECT_TRUE(log.Contains("[AffiliateLinkIntegration] GetUrl: refused https://fluent-offers.com/x"));
}

// Members are applied one by one: the switch and the level take effect, and the unreadable reward
// keeps its default of 2. A failed member does not roll back the others.
TEST_F(OffersLinkTest, ABadMemberKeepsWhatWasReadBeforeIt) {
    auto& fluent = FluentIntegration::Instance();
    fluent.ApplyRemoteConfig(R"({"fluent_enable":true,"fluent_auto_popup_level_start":4,"fluent_reward":"lots"})");
    EXPECT_TRUE(fluent.GetConfig().Enabled);
    EXPECT_EQ(fluent.GetConfig().ActiveLevel, 4);
    EXPECT_EQ(fluent.GetConfig().RewardAmount, 2);
    EXPECT_TRUE(log.Contains("[FluentIntegration] ApplyRemoteConfig: fluent_reward is \"lots\", not a positive whole number"));
    fluent.ApplyRemoteConfig(R"({"fluent_reward":-5})");
    // 4294967297 is 2^32 + 1, which would wrap to 1 in 32 bits. It is held at the largest 32-bit
    // int instead, and the empty text that follows changes nothing.
    fluent.ApplyRemoteConfig(R"({"fluent_reward":4294967297})");
    EXPECT_EQ(fluent.GetConfig().RewardAmount, 2147483647);
    fluent.ApplyRemoteConfig("");
    EXPECT_TRUE(fluent.GetConfig().Enabled);
}

// A reward from outside is a positive whole number; any other number is
// refused without a float-to-int conversion, and so is text nested too deeply.
TEST_F(OffersLinkTest, RemoteNumbersAreWholeInRangeAndRewardsPositive) {
    auto& vybs = VybsIntegration::Instance();
    // Sets values that differ from each other as a baseline. Each bad text below must leave all
    // three as they are, whichever member it names.
    vybs.ApplyRemoteConfig(R"({"vybs_reward":3,"vybs_auto_popup_level_start":2,"vybs_check_seconds":20})");
    // Logged is a piece of the message that the text must cause, mostly the name of the refused
    // member.
    struct Case {
        std::string Text;
        const char* Logged;
    };
    // Rewards are refused when negative, zero or fractional, and levels and seconds when they do
    // not fit the range. The last text nests 100000 arrays, which has to be turned down by its
    // depth before it can exhaust the stack.
    const Case cases[] = {
        {R"({"vybs_reward":-5})", "vybs_reward"},
        {R"({"vybs_reward":0})", "vybs_reward"},
        {R"({"vybs_reward":1.5})", "vybs_reward"},
        {R"({"vybs_auto_popup_level_start":1e300})", "vybs_auto_popup_level_start"},
        {R"({"vybs_auto_popup_level_start":-1})", "vybs_auto_popup_level_start"},
        {R"({"vybs_check_seconds":1e40})", "vybs_check_seconds"},
        {"{\"vybs_reward\":" + std::string(100000, '[') + std::string(100000, ']') + "}", "nests deeper"},
    };
    for (const Case& c : cases) {
        // Clearing the log for each case keeps a message from an earlier one from satisfying the
        // checks. The failure text is cut to 40 characters because the nested case is over 200000
        // long.
        log.Clear();
        vybs.ApplyRemoteConfig(c.Text);
        EXPECT_EQ(vybs.GetConfig().RewardAmount, 3) << c.Text.substr(0, 40);
        EXPECT_EQ(vybs.GetConfig().ActiveLevel, 2) << c.Text.substr(0, 40);
        EXPECT_EQ(vybs.GetConfig().MinTimeSpentOnLinkToReward, 20) << c.Text.substr(0, 40);
        EXPECT_TRUE(log.Contains("[VybsIntegration] ApplyRemoteConfig: ")) << c.Text.substr(0, 40);
        EXPECT_TRUE(log.Contains(c.Logged)) << c.Text.substr(0, 40);
    }
    // A whole reward that is too large is lowered to the bound, unlike the out-of-range level
    // above, which is refused.
    vybs.ApplyRemoteConfig(R"({"vybs_reward":3000000000})");
    EXPECT_EQ(vybs.GetConfig().RewardAmount, RemoteNumbers::RecordBound) << "a huge reward saturates";
}

// Puts a meter into a scene with three boosters in use and records what it asks the screens to
// show, so no popup is needed to follow its decisions.
class OffersMistplayTest : public SeamsFixture {
protected:
    OffersMistplayTest() {
        Darvost::Services::AppLovinManager::ResetForTests();
        design = &Create("Design").AddComponent<Design::DesignData>();
        // The order of this list decides who gets the larger shares of a reward. With 5 to give,
        // UNDO comes first and receives 2.
        design->BoostersInUse.BoosterIdsInUse = {SkillButtonID::UNDO, SkillButtonID::REROLL, SkillButtonID::ROTATE};
        meter = &Create("Mistplay").AddComponent<MisplayHexIntegration>();
        MisplayHexIntegration::Screens.ShowRewards = [this](const std::vector<Design::Item>& items) { shown = items; };
        MisplayHexIntegration::Screens.ShowIntro = [this](const MisplayHexIntegration::IntroData& data) {
            intros.push_back(data.Current);
        };
        // Returning true tells the meter that the highlight did open.
        MisplayHexIntegration::Screens.ShowHighlight = [this](std::function<void()> onHide) {
            ++highlights;
            hideHighlight = std::move(onHide);
            return true;
        };
        Create("Firebase").AddComponent<FirebaseManager>();
        FirebaseManager::IsFirebaseReady = true;
    }
    ~OffersMistplayTest() override {
        // The recorders captured this fixture, so the whole set of hooks is emptied before its
        // members go.
        MisplayHexIntegration::Screens = {};
        Darvost::Services::AppLovinManager::ResetForTests();
    }
    // Applies the common settings: level 10, a reward of 5 and a check of 30 seconds. Extra
    // members are spliced in before the closing brace, so the text passed must begin with a comma.
    // The frames afterwards let the asynchronous launch finish.
    void Enable(const std::string& extra = "") {
        meter->ApplyRemoteConfig(R"({"mistplay_enable":1,"show_mistplay_level":10,"mistplay_reward":5,
                                     "mistplay_check_seconds":30)" + extra + "}");
        driver.StepSeconds(0.7);
    }
    // A booster without an entry in the record counts as 0.
    int Booster(SkillButtonID id) const {
        for (const auto& b : Record().SecuredData.Boosters)
            if (b.Id == id) return b.Amount;
        return 0;
    }

    Design::DesignData* design = nullptr;
    MisplayHexIntegration* meter = nullptr;
    std::vector<Design::Item> shown;
    std::vector<int> intros;
    int highlights = 0;
    std::function<void()> hideHighlight;
};

TEST_F(OffersMistplayTest, APlayerPastTheLevelGetsTheMeterRightAfterTheSettingsApply) {
    Record().SecuredData.JourneyLevel = 13;
    Enable();
    EXPECT_TRUE(meter->IsInited());
    EXPECT_TRUE(meter->IsLaunched());
    EXPECT_TRUE(meter->IsActive());
    // The order matters: events are subscribed to before the launch, and the meter is closed once
    // before it is shown.
    EXPECT_EQ(Names(mistplay->Calls), (std::vector<std::string>{"SubscribeEvents", "LaunchAsync", "Close", "Show"}));
}

// At level 4 the feature is enabled but nothing is launched. After the level has risen past 10,
// LaunchMisplay has to be called for the meter to start; the new level in the record alone is not
// relied on.
TEST_F(OffersMistplayTest, APlayerBelowTheLevelGetsItFromTheWinThatCompletesIt) {
    Record().SecuredData.JourneyLevel = 4;
    Enable();
    EXPECT_TRUE(meter->IsEnabled());
    EXPECT_FALSE(meter->IsLaunched());
    Record().SecuredData.JourneyLevel = 11;
    meter->LaunchMisplay();
    driver.Step();
    EXPECT_TRUE(meter->IsLaunched());
}

TEST_F(OffersMistplayTest, AFailedLaunchOrAnIneligiblePlayerKeepsTheMeterOff) {
    // The next launch is scripted to fail. The meter must still report itself as inited, because
    // code waiting for that would otherwise hang, while the feature itself goes off.
    mistplay->Script.Next("LaunchAsync", sdk::FakeScript::Answer::Fail("sdk crashed"));
    Record().SecuredData.JourneyLevel = 20;
    Enable();
    EXPECT_TRUE(meter->IsInited()) << "nobody waits for ever";
    EXPECT_FALSE(meter->IsEnabled());
    EXPECT_EQ(mistplay->Calls.Count("Show"), 0u);
}

TEST_F(OffersMistplayTest, ACloseFailureIsLoggedAndTheStartUpGoesOn) {
    // This hits the Close that the start-up makes between launching and showing. Its error is
    // logged and the launch still counts.
    mistplay->CloseError = "no meter";
    Record().SecuredData.JourneyLevel = 20;
    Enable();
    EXPECT_TRUE(log.Contains("[MisplayHexIntegration] Close HexManager Exception: no meter"));
    EXPECT_TRUE(meter->IsLaunched());
}

struct SplitCase {
    int Amount;
    std::vector<SkillButtonID> Boosters;
    std::vector<int> Shares;
};

class OffersMistplaySplitTest : public ::testing::TestWithParam<SplitCase> {};

// SplitReward is static and works on its arguments alone, so this needs no scene and no fixture.
TEST_P(OffersMistplaySplitTest, TheRewardIsSharedInTheOrderOfTheBoostersInUse) {
    auto items = MisplayHexIntegration::SplitReward(GetParam().Amount, GetParam().Boosters);
    std::vector<int> shares;
    for (const auto& item : items) shares.push_back(item.Amount);
    EXPECT_EQ(shares, GetParam().Shares);
}

// Each booster gets the whole quotient, and the remainder goes out one by one from the front: 5
// over 3 is 1 each with 2 left, giving 2, 2, 1. With 2 over 3 the last booster keeps an entry of
// 0. Without boosters the result is an empty list, so there is no division by zero.
INSTANTIATE_TEST_SUITE_P(
    Offers, OffersMistplaySplitTest,
    ::testing::Values(SplitCase{5, {SkillButtonID::UNDO, SkillButtonID::REROLL, SkillButtonID::ROTATE}, {2, 2, 1}},
                      SplitCase{2, {SkillButtonID::UNDO, SkillButtonID::REROLL, SkillButtonID::ROTATE}, {1, 1, 0}},
                      SplitCase{10, {SkillButtonID::UNDO, SkillButtonID::REROLL, SkillButtonID::ROTATE, SkillButtonID::BREAK},
                                {3, 3, 2, 2}},
                      SplitCase{5, {}, {}}));

TEST_F(OffersMistplayTest, ComingBackTooEarlyGrantsNothingAndLongEnoughGrantsOnce) {
    Record().SecuredData.JourneyLevel = 13;
    Enable();
    const int undo = Booster(SkillButtonID::UNDO);
    // The click event starts the check, and regaining focus settles it. At 29.5 of 30 seconds
    // nothing is granted and the check is over, so the second attempt needs a click of its own.
    mistplay->SimulateEvent("INSTALL_MISTPLAY_CLICK");
    driver.Clock.AdvanceSeconds(29.5);
    driver.Runtime.SendApplicationFocus(true);
    EXPECT_EQ(Booster(SkillButtonID::UNDO), undo);
    EXPECT_FALSE(meter->IsRewardCheckPending());

    mistplay->SimulateEvent("INSTALL_MISTPLAY_CLICK");
    driver.Clock.AdvanceSeconds(31);
    driver.Runtime.SendApplicationFocus(true);
    // UNDO receives 2 of the 5, and the rewards screen is given all three shares.
    EXPECT_EQ(Booster(SkillButtonID::UNDO), undo + 2);
    EXPECT_TRUE(Record().MistplayData.HasClaimedReward);
    ASSERT_EQ(shown.size(), 3u);
    mistplay->SimulateEvent("INSTALL_MISTPLAY_CLICK");
    EXPECT_FALSE(meter->IsRewardCheckPending()) << "a claimed reward starts no new check";

    // Collects the parameters of the failed check and of the claim, in the order they were logged.
    // Durations are sent as text without needless decimals, "29.5" and "31", while the amount is a
    // number. Two entries in total show that the click after the claim logged neither event.
    std::vector<nlohmann::json> params;
    for (const auto& call : firebase->Calls.Calls("LogEvent"))
        if (call.Args["name"] == "mistplay_check_failed" || call.Args["name"] == "mistplay_reward_claimed")
            params.push_back(call.Args["params"]);
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0], nlohmann::json::parse(R"([["duration","29.5"]])"));
    EXPECT_EQ(params[1], nlohmann::json::parse(R"([["duration","31"],["amount",5]])"));
}

TEST_F(OffersMistplayTest, ADeviceClockMovedOnIsNoTimeAway) {
    Record().SecuredData.JourneyLevel = 13;
    Enable();
    mistplay->SimulateEvent("INSTALL_MISTPLAY_CLICK");
    // Only the wall time moves, so the stay counts as too short although the date says two hours.
    driver.Clock.SetUtc(driver.Clock.UtcNow() + std::chrono::hours(2));
    driver.Runtime.SendApplicationFocus(true);
    EXPECT_FALSE(Record().MistplayData.HasClaimedReward);
    EXPECT_TRUE(shown.empty());
}

TEST_F(OffersMistplayTest, TheIntroIsReOfferedEveryFewWinsUpToThePerRunCap) {
    Record().SecuredData.JourneyLevel = 13;
    Enable(R"(,"mistplay_auto_popup_level_interval":3,"mistplay_popup_count_in_one_session":2)");
    // With an interval of 3 the intro is due at 3, 6 and 9, and the cap of 2 drops the last. Each
    // count is passed twice to show that repeating it offers nothing new.
    for (int count = 1; count <= 9; ++count) {
        meter->CheckAndShowMistplayIntroPopup(count);
        meter->CheckAndShowMistplayIntroPopup(count);
    }
    EXPECT_EQ(intros.size(), 2u) << "at 3 and 6, not at 9, never twice for one count";
}

TEST_F(OffersMistplayTest, TheHighlightShowsOncePerInstall) {
    Record().SecuredData.JourneyLevel = 13;
    Enable(R"(,"hex_show_popup_level":12)");
    // The first call shows the highlight and leaves a mark in the preferences. Tapping the meter
    // ends the highlight, and because of the mark the second call does nothing.
    meter->HighlightMisplay();
    EXPECT_EQ(highlights, 1);
    EXPECT_TRUE(meter->IsHighlightShown());
    mistplay->SimulateEvent("PROGRESS_METER_CLICK");
    EXPECT_FALSE(meter->IsHighlightShown());
    EXPECT_EQ(FirebaseEvents().back(), "mistplay_home_button_click");
    meter->HighlightMisplay();
    EXPECT_EQ(highlights, 1);
    EXPECT_EQ(Prefs().GetInt("MistplayHighlighted"), 1);
}

TEST_F(OffersMistplayTest, AnIneligibleNoticeSwitchesTheFeatureOffUntilTheNextApply) {
    Record().SecuredData.JourneyLevel = 13;
    Enable();
    // The notice turns the feature off and is passed on as an event under its own name. The broken
    // settings below are logged and do not turn it back on.
    mistplay->SimulateEvent("USER_NOT_ELIGIBLE");
    EXPECT_FALSE(meter->IsEnabled());
    EXPECT_EQ(FirebaseEvents().back(), "USER_NOT_ELIGIBLE");
    mistplay->SimulateEvent("HEX_PERMANENTLY_CLOSED");
    EXPECT_TRUE(meter->IsPermanentlyClosed());
    meter->ApplyRemoteConfig("{broken");
    EXPECT_TRUE(log.Contains("[MisplayHexIntegration] ApplyRemoteConfig: "));
    EXPECT_FALSE(meter->GetConfig().Enabled);
}

// The last text is an array nested to a great depth where an object is expected, so the depth
// check has to cover the document itself and not just its members.
TEST_F(OffersMistplayTest, OutOfRangeNumbersAndNegativeRewardsLeaveTheMeterAsItWas) {
    Enable();
    for (const std::string text : {std::string(R"({"mistplay_reward":-3})"), std::string(R"({"show_mistplay_level":1e30})"),
                                   std::string(R"({"mistplay_check_seconds":"long"})"), std::string(R"({"mistplay_enable":1.5})"),
                                   "[" + std::string(100000, '[') + std::string(100000, ']') + "]"}) {
        log.Clear();
        meter->ApplyRemoteConfig(text);
        EXPECT_EQ(meter->GetConfig().BoostersRewardAmount, 5) << text.substr(0, 40);
        EXPECT_EQ(meter->GetConfig().ActiveLevel, 10) << text.substr(0, 40);
        EXPECT_EQ(meter->GetConfig().LostFocusSecondsToReward, 30) << text.substr(0, 40);
        EXPECT_TRUE(log.Contains("[MisplayHexIntegration] ApplyRemoteConfig: ")) << text.substr(0, 40);
    }
}

TEST_F(OffersMistplayTest, TheMilestoneScreenPausesTheBannerUntilTheNextTouch) {
    std::function<void()> touched;
    // The hook hands over a callback for the next touch, and the test keeps it to decide when that
    // touch happens. The banner stays paused until it is called.
    MisplayHexIntegration::Screens.ShowInteractiveInput = [&touched](std::function<void()> onTouch) { touched = std::move(onTouch); };
    meter->HandleHexEvents("MILESTONE_SHOW");
    EXPECT_TRUE(Darvost::Services::AppLovinManager::IsBannerPaused());
    ASSERT_TRUE(touched);
    touched();
    EXPECT_FALSE(Darvost::Services::AppLovinManager::IsBannerPaused());
}

// Wires the bar's parts by hand. The icon starts inactive, so finding it active later proves that
// the bar switched it on.
class OffersProgressBarTest : public SeamsFixture {
protected:
    OffersProgressBarTest() {
        auto& object = Create("Bar");
        bar = &object.AddComponent<UIMisplayProgressBar>();
        slider = &object.CreateChild("Slider").AddComponent<engine::Slider>();
        text = &object.CreateChild("Percent").AddComponent<engine::Text>();
        auto& icon = object.CreateChild("Icon");
        icon.SetActive(false);
        bar->_progressBar = slider;
        bar->_txtPercent = text;
        bar->_misplayIcon = &icon;
        misplayIcon = &icon;
    }
    UIMisplayProgressBar* bar = nullptr;
    engine::Slider* slider = nullptr;
    engine::Text* text = nullptr;
    engine::GameObject* misplayIcon = nullptr;
};

// The text shows 90% at once, but nothing moves at 0.45 seconds because the delay of 0.5 is still
// running. At 0.75 the bar is growing, and by 1.15 both halves of the second are over. The goal of
// 1.2 is cut to 1, so the text ends at 100% and not 120%.
TEST_F(OffersProgressBarTest, TheBarGrowsAfterItsDelayAndCapsAtAHundredPercent) {
    bool done = false;
    bar->ShowProcess(0.9f, 1.2f, 0.5f, 0.5f, [&done] { done = true; });
    EXPECT_EQ(text->GetText(), "90%");
    driver.StepSeconds(0.45);
    EXPECT_FLOAT_EQ(bar->Shown(), 0.9f);
    driver.StepSeconds(0.3);
    EXPECT_GT(bar->Shown(), 0.9f);
    EXPECT_FALSE(done);
    driver.StepSeconds(0.4);
    EXPECT_TRUE(done);
    EXPECT_EQ(text->GetText(), "100%");
    EXPECT_FLOAT_EQ(slider->Value(), 1.f);
    EXPECT_TRUE(misplayIcon->ActiveSelf());
}

// The start of 0.5 lies above the goal of 0.3 and is lowered to it, so the bar does not run
// backwards. The callback still comes, as the caller may be waiting for it.
TEST_F(OffersProgressBarTest, ABarBelowFullKeepsTheIconHidden) {
    bool done = false;
    bar->ShowProcess(0.5f, 0.3f, 0.2f, 0, [&done] { done = true; });
    EXPECT_EQ(text->GetText(), "30%") << "from is at most to";
    driver.StepSeconds(0.5);
    EXPECT_TRUE(done);
    EXPECT_FALSE(misplayIcon->ActiveSelf());
}

} // namespace
