/*
 * Checks when a forced update, delivered as a remote setting, puts its notice in front of the
 * player and what closing that notice does. A flag that arrives during loading is held as pending
 * until the home screen is up, while one that arrives later opens the notice straight away. The
 * cases look the notice up among the popups of the runtime and take the opened addresses and the
 * quit request as the outcome.
 */
#include "LoadingFixture.h"

#include "engine/ui/Text.h"
#include "shell/popups/UINotifyPopup.h"

namespace {

using loading_tests::LoadingFixture;

class UpdateNoticeTest : public LoadingFixture {
protected:
    // Searches inactive popups too, so null means that no popup is open, not that none exists.
    UINotifyPopup* OpenNotice() {
        for (UINotifyPopup* popup : driver.Runtime.FindObjectsOfType<UINotifyPopup>(engine::Inactive::Include))
            if (popup->IsOpen()) return popup;
        return nullptr;
    }
    void LaunchToHome() {
        inGameAds->Script.Next("LoadAd", sdk::FakeScript::Answer::Fail("no fill"));
        Launch();
        PassSplash();
        // A failed ASSERT leaves only this helper, so the calling test still runs its remaining
        // checks.
        ASSERT_TRUE(StepUntil([this] { return AtHome(); }, MaxLoadingTime + 3)) << Describe();
        driver.Step();
    }
};

TEST_F(UpdateNoticeTest, AForcedUpdateFetchedDuringLoadingIsShownOnTheHomeScreen) {
    Deliver({{"ForceUpdate", "true"}});
    inGameAds->Script.Next("LoadAd", sdk::FakeScript::Answer::Fail("no fill"));
    Launch();
    PassSplash();
    StepToStep(6);
    EXPECT_TRUE(UpdateNotice::IsPending());
    EXPECT_EQ(OpenNotice(), nullptr) << "not on the loading scene, which is about to go";

    ASSERT_TRUE(StepUntil([this] { return AtHome(); }, 3));
    driver.Step();
    UINotifyPopup* notice = OpenNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->txtInfo->GetText(), "New Update Available. Please update the game to continue playing!");
    EXPECT_FALSE(UpdateNotice::IsPending());

    driver.StepSeconds(5);
    EXPECT_TRUE(opened.empty()) << "only closing it leaves";
    notice->Hide();
    driver.StepSeconds(0.6);
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/apps/tilvaro"});
    EXPECT_TRUE(driver.Runtime.IsQuitRequested());
}

TEST_F(UpdateNoticeTest, AForcedUpdateArrivingOnTheHomeScreenIsShownThereAtOnce) {
    // The fetch stays unanswered until DeliverLate, so the home screen is reached before the flag
    // is known.
    remote->Script.Next("FetchAsync", sdk::FakeScript::Answer::LateSuccess());
    Deliver({{"ForceUpdate", "true"}});
    LaunchToHome();
    EXPECT_EQ(OpenNotice(), nullptr);
    remote->Script.DeliverLate();
    EXPECT_NE(OpenNotice(), nullptr);
    EXPECT_FALSE(UpdateNotice::IsPending());
}

TEST_F(UpdateNoticeTest, NoForcedUpdateNoNotice) {
    Deliver({{"ForceUpdate", "false"}});
    LaunchToHome();
    driver.StepSeconds(1);
    EXPECT_EQ(OpenNotice(), nullptr);
    EXPECT_FALSE(UpdateNotice::IsPending());
}

TEST_F(UpdateNoticeTest, WithoutAStorePageClosingTheNoticeStillQuits) {
    UpdateNotice::StorePageUrl.clear();
    UpdateNotice::OpenStorePageAndQuit();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(driver.Runtime.IsQuitRequested());
    EXPECT_TRUE(log.Contains("[UpdateNotice] no store page is set"));
}

} // namespace
