#include "PlaySession.h"

#include "engine/services/UrlOpener.h"
#include "engine/ui/Button.h"
#include "offers/MisplayHexIntegration.h"
#include "offers/UIMisplayProgressBar.h"
#include "offers/ui/LocalMistplayMeterView.h"
#include "offers/ui/UIAlmedia.h"
#include "offers/ui/UIHighlightMistplay.h"
#include "offers/ui/UIPopupMistplayIntro.h"
#include "play/goals/GameplayManager.h"
#include "screens/runend/UIWin.h"
#include "screens/runend/UIWinWithAd.h"
#include "sdk/attribution/FakeAdjust.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/offers/LocalMistplay.h"
#include "shell/popups/UINotifyPopup.h"
#include "shell/popups/UIShowRewards.h"
#include "shell/popups/UIUnlockNewFeature.h"

#include <fstream>
#include <mutex>

namespace scenario {
namespace {

// The partner offers in the running game, switched on as an operator does:
// remote values in the data folder's remote_config.json and, for the links,
// an advertising id from the attribution service.
class PartnersScenarioTest : public PlaySession {
protected:
    // `values` are remote key -> JSON text.
    void RemoteValues(const nlohmann::json& values) {
        std::ofstream(folder.Path() / "remote_config.json") << values.dump();
    }
    void WithAdvertisingId() {
        auto adjust = std::make_shared<sdk::FakeAdjust>();
        adjust->Adid = "adid-7";
        adjust->GoogleAdId = "gaid-7";
        sdk::SdkRegistry::Install(adjust);
    }
    void LaunchRecordingLinks() {
        Launch();
        engine::UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            std::lock_guard lock(mutex);
            opened.push_back(argv.back());
            return true;
        });
    }
    // The player goes to the browser (or another app) for `seconds` and comes back.
    void AwayFor(double seconds) {
        Runtime().SendApplicationFocus(false);
        StepSeconds(seconds);
        Runtime().SendApplicationFocus(true);
        Step(2);
    }
    engine::GameObject* Shown(const std::string& name) {
        engine::GameObject* object = Named(name);
        return object != nullptr && object->ActiveInHierarchy() ? object : nullptr;
    }
    UIWin* Win() {
        if (UIWin* withAd = Open<UIWinWithAd>()) return withAd;
        return Open<UIWin>();
    }

    std::mutex mutex;
    std::vector<std::string> opened;
};

TEST_F(PartnersScenarioTest, APartnerLinkGrantsItsCoinsOnceAfterLongEnoughAwayAndItsButtonGoesForGood) {
    TutorialAlreadySeen();
    RemoteValues({{"AlmediaConfig", R"({"almedia_enable":true,"almedia_auto_popup_level_start":1,
                                        "almedia_check_seconds":30,"almedia_reward":2})"}});
    WithAdvertisingId();
    ASSERT_NO_FATAL_FAILURE(LaunchRecordingLinks());
    ASSERT_NO_FATAL_FAILURE(StartToHome());
    ASSERT_TRUE(StepUntil([this] { return At(Home); }, 3)) << DescribeScreen();
    const int coinsBefore = TilvaroUserData::Instance().SecuredData.Coin;

    // Once the ids are in, the button shows and the popup opens by itself; the player closes it.
    ASSERT_TRUE(StepUntil([this] { return Open<UIAlmedia>() != nullptr; }, 25)) << DescribeScreen();
    StepSeconds(0.5);
    EXPECT_TRUE(Sees("RECEIVE 2 COIN(S)") || Sees("Receive 2 Coin(s)")) << DescribeScreen();
    ASSERT_NE(Shown("BtnAlmedia"), nullptr);
    Shoot("partners_scenario_almedia_popup");
    Tap(Open<UIAlmedia>()->_btnClose.Get()->GetGameObject());
    ASSERT_TRUE(StepUntil([this] { return Open<UIAlmedia>() == nullptr; }, 2));

    StepSeconds(0.5);
    Shoot("partners_scenario_home_button");
    // The home button opens it again; Go hands the filled partner link to the browser.
    ASSERT_TRUE(TapLabel("CASH"));
    ASSERT_TRUE(StepUntil([this] { return Open<UIAlmedia>() != nullptr; }, 2)) << DescribeScreen();
    StepSeconds(0.5);
    ASSERT_TRUE(TapLabel("GO!"));
    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].rfind("https://freecash.com/link-account?", 0), 0u) << opened[0];
        EXPECT_NE(opened[0].find("gaid=gaid-7"), std::string::npos) << opened[0];
        EXPECT_NE(opened[0].find("click_id=adid-7"), std::string::npos) << opened[0];
    }

    // Back too early: nothing, and Go is needed again.
    AwayFor(20);
    EXPECT_EQ(TilvaroUserData::Instance().SecuredData.Coin, coinsBefore);
    EXPECT_FALSE(TilvaroUserData::Instance().AlmediaData.HasClaimedReward);
    ASSERT_NE(Open<UIAlmedia>(), nullptr);
    EXPECT_FALSE(Open<UIAlmedia>()->IsUrlOpened());
    AwayFor(40);
    EXPECT_EQ(TilvaroUserData::Instance().SecuredData.Coin, coinsBefore) << "a return without a new Go counts nothing";

    // Go again, away long enough: two coins, saved, then the notice.
    ASSERT_TRUE(TapLabel("GO!"));
    AwayFor(31);
    ASSERT_TRUE(StepUntil([this] { return Open<UINotifyPopup>() != nullptr; }, 3)) << DescribeScreen();
    StepSeconds(0.6);
    EXPECT_TRUE(Sees("You have received 2 Coin(s) as a reward.")) << DescribeScreen();
    std::unique_ptr<TilvaroUserData> saved = SavedRecord();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->SecuredData.Coin, coinsBefore + 2);
    EXPECT_TRUE(saved->AlmediaData.HasClaimedReward);
    EXPECT_EQ(Shown("BtnAlmedia"), nullptr);
    EXPECT_EQ(Open<UIAlmedia>(), nullptr);

    // A later return grants nothing more.
    AwayFor(60);
    EXPECT_EQ(TilvaroUserData::Instance().SecuredData.Coin, coinsBefore + 2);

    // The next launch keeps the coins and shows the partner no more.
    Close();
    RemoteValues({{"AlmediaConfig", R"({"almedia_enable":true,"almedia_auto_popup_level_start":1})"}});
    WithAdvertisingId();
    ASSERT_NO_FATAL_FAILURE(LaunchRecordingLinks());
    ASSERT_NO_FATAL_FAILURE(StartToHome());
    ASSERT_TRUE(StepUntil([this] { return At(Home); }, 3)) << DescribeScreen();
    StepSeconds(22);
    EXPECT_EQ(TilvaroUserData::Instance().SecuredData.Coin, coinsBefore + 2);
    EXPECT_EQ(Shown("BtnAlmedia"), nullptr);
    EXPECT_EQ(Open<UIAlmedia>(), nullptr);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(PartnersScenarioTest, TheLoyaltyMeterIsIntroducedUnlockedOnAWinSpotlightedAndRewardsAfterTheReturn) {
    TutorialAlreadySeen();
    RemoteValues({{"MistplayConfigV2", R"({"mistplay_enable":1,"show_mistplay_level":1,"hex_show_popup_level":1,
                                           "mistplay_reward":4,"mistplay_check_seconds":30})"}});
    sdk::SdkRegistry::Install(std::make_shared<sdk::LocalMistplay>(true));
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(StartToHome());

    // The first intro opens by itself on home: level 1 of 2 to unlock the meter.
    ASSERT_TRUE(StepUntil([this] { return Open<UIPopupMistplayIntro>() != nullptr; }, 5)) << DescribeScreen();
    StepSeconds(0.6);
    EXPECT_TRUE(Sees("Reach Level 2")) << DescribeScreen();
    EXPECT_TRUE(Sees("1/2")) << DescribeScreen();
    ASSERT_TRUE(TapLabel("LET'S GO!"));

    // The first level, won: the win screen's bar runs to 100 % and the meter is unlocked.
    ASSERT_TRUE(StepUntil([this] { return At(Gameplay) && FindRun(); }, 5)) << DescribeScreen();
    StepSeconds(1);
    auto* goals = One<GameplayManager>();
    ASSERT_NE(goals, nullptr);
    PlayUntil([&] { return goals->LevelCompleted(); }, [this] { return Greedy(); });
    ASSERT_TRUE(goals->LevelCompleted()) << DescribeScreen();
    ASSERT_TRUE(StepUntil([this] { return Win() != nullptr; }, 4)) << DescribeScreen();
    auto* bar = One<UIMisplayProgressBar>();
    ASSERT_NE(bar, nullptr) << DescribeScreen();
    const float early = bar->Shown();
    ASSERT_TRUE(StepUntil([this] { return Open<UIUnlockNewFeature>() != nullptr; }, 3)) << DescribeScreen();
    EXPECT_LT(early, 1.f);
    EXPECT_FLOAT_EQ(bar->Shown(), 1.f);
    StepSeconds(0.6);
    EXPECT_TRUE(Sees("Mistplay Unlocked!")) << DescribeScreen();
    MisplayHexIntegration* meter = MisplayHexIntegration::Instance();
    ASSERT_NE(meter, nullptr);
    ASSERT_TRUE(StepUntil([meter] { return meter->IsLaunched(); }, 2));
    auto* local = dynamic_cast<sdk::LocalMistplay*>(&sdk::SdkRegistry::Mistplay());
    ASSERT_NE(local, nullptr);
    EXPECT_TRUE(local->Current().MeterShown);

    // The next run's start spotlights the meter once.
    ASSERT_NE(Open<UIUnlockNewFeature>()->_btnClose.Get(), nullptr);
    Tap(Open<UIUnlockNewFeature>()->_btnClose.Get()->GetGameObject());
    StepSeconds(1);
    ASSERT_TRUE(TapLabel(ButtonLabelled("NEXT") ? "NEXT" : "CONTINUE"));
    ASSERT_TRUE(StepUntil([this] { return At(LevelMap); }, 8)) << DescribeScreen();
    ASSERT_TRUE(TapLabel("PLAY"));
    ASSERT_TRUE(StepUntil([this] { return At(Gameplay) && Open<UIHighlightMistplay>() != nullptr; }, 6)) << DescribeScreen();
    StepSeconds(1);
    EXPECT_TRUE(local->Current().MeterShown);

    // The player taps the meter's sticker: the milestone screen; Install sends them away.
    Shoot("partners_scenario_highlight");
    LocalMistplayMeterView* view = One<LocalMistplayMeterView>();
    ASSERT_NE(view, nullptr);
    Tap(*view->Sticker()->Find("Disc"));
    ASSERT_TRUE(StepUntil([view] { return view->Milestone()->ActiveInHierarchy(); }, 2));
    Shoot("partners_scenario_milestone");
    EXPECT_EQ(Open<UIHighlightMistplay>(), nullptr) << "a tap on the meter closes the spotlight";
    ASSERT_TRUE(TapLabel("INSTALL"));
    ASSERT_TRUE(StepUntil([meter] { return meter->IsRewardCheckPending(); }, 2));

    // Back after 31 s: four boosters over the four in use, saved, and shown.
    auto boosters = [](const TilvaroUserData& record) {
        int total = 0;
        for (const auto& booster : record.SecuredData.Boosters) total += booster.Amount;
        return total;
    };
    const int before = boosters(TilvaroUserData::Instance());
    AwayFor(31);
    ASSERT_TRUE(StepUntil([this] { return Open<UIShowRewards>() != nullptr; }, 3)) << DescribeScreen();
    std::unique_ptr<TilvaroUserData> saved = SavedRecord();
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->MistplayData.HasClaimedReward);
    EXPECT_EQ(boosters(*saved), before + 4);
    EXPECT_FALSE(meter->IsRewardCheckPending());
}

} // namespace
} // namespace scenario
