#include "PlaySession.h"

#include "engine/platform/FileSystem.h"
#include "engine/platform/SaveWriter.h"
#include "engine/render/PixelBuffer.h"
#include "engine/services/Clipboard.h"
#include "engine/services/PngCodec.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "foundation/SkillButtonID.h"
#include "sdk/attribution/FakeAdjust.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/network/FakeConnectivity.h"
#include "services/AdjustTrackingData.h"
#include "services/connectivity/UICheckInternet.h"
#include "services/fiam/FIAMMenuButton.h"
#include "services/fiam/FIAMPopup.h"
#include "services/fiam/FIAMPopupUI.h"
#include "services/games/GamesServicesOverlay.h"
#include "shop/EventPopupManager.h"
#include "shop/ui/UIStoreSheet.h"
#include "support/LocalHttpServer.h"
#include "support/ScreenShot.h"

#include <nlohmann/json.hpp>

#include <string>

namespace scenario {
namespace {

// Campaigns sent to the running game through the inbox folder, the
// no-connection cover, and the settings screen's games-services and
// support buttons, as a player meets them.
class InAppMessagesScenarioTest : public PlaySession {
protected:
    // Draws and serves the campaigns' picture, so no image file has to exist. The handler captures
    // the encoded bytes by value because the locals here are gone by the time the game asks for
    // them.
    InAppMessagesScenarioTest() {
        engine::PixelBuffer picture;
        picture.Width = 90;
        picture.Height = 120;
        // Four bytes a pixel: 90 * 120 * 4 = 43200, all zero until the loop below fills them.
        picture.Rgba.assign(static_cast<size_t>(picture.Width * picture.Height) * 4, 0);
        for (size_t i = 0; i < picture.Rgba.size(); i += 4) {
            picture.Rgba[i] = 0xF2;
            // Green grows with the column, which gives a left-to-right gradient. At i = 364 the
            // pixel is 91, its column 1 and the value 2; the last column gives 89 * 2 = 178, still
            // within a byte.
            picture.Rgba[i + 1] = static_cast<uint8_t>(i / 4 % 90 * 2);
            picture.Rgba[i + 2] = 0x5A;
            picture.Rgba[i + 3] = 0xFF;
        }
        const std::vector<uint8_t> png = engine::PngCodec::Encode(picture).value();
        const std::string body(png.begin(), png.end());
        server.Get("/summer.png", [body](const httplib::Request&, httplib::Response& response) {
            response.set_content(body, "image/png");
        });
    }

    // Writes the values into the data folder as the remote configuration. Call it before ToHome(),
    // so the file is there when the game starts.
    void RemoteValues(const nlohmann::json& values) {
        ASSERT_TRUE(engine::FileSystem::WriteAtomic(folder / "remote_config.json", values.dump()));
    }
    void ToHome() {
        ASSERT_NO_FATAL_FAILURE(LaunchToHome());
        StepSeconds(0.5);
    }
    // What an operator does: a campaign file in the inbox of the running game.
    void Send(const std::string& fileName, const nlohmann::json& message) {
        // Does nothing when the folder is already there, so a test may send several messages.
        std::filesystem::create_directories(folder / "fiam_inbox");
        ASSERT_TRUE(engine::FileSystem::WriteAtomic(folder / "fiam_inbox" / fileName, message.dump()));
    }
    // An image-only message whose picture comes from the fixture's server. `custom` holds
    // "Name:value" parameters; tests add actions and rewards to the returned object before sending
    // it.
    nlohmann::json Campaign(const std::string& name, const std::string& custom, double hours = 0) {
        nlohmann::json message = {{"Type", "ImageOnly"},
                                  {"CustomData__CampaignName", name},
                                  {"CustomData__ImageUrl", server.Url("/summer.png")},
                                  {"CustomData__CustomParams", custom}};
        // With zero hours the key is left out altogether, so the campaign carries no duration.
        // Otherwise it is written as text with six decimals: 0.006 becomes "0.006000".
        if (hours > 0) message["CustomData__CampaignDurationInHours"] = std::to_string(hours);
        return message;
    }
    // True only once the texture has arrived and both the picture and its popup have passed 0.99
    // opacity, so a shot taken then shows no half-faded frame. A missing view leaves `picture`
    // null, which ends the condition before `view` is dereferenced.
    bool PictureShown() {
        FIAMPopupUI* view = FIAMPopup::View();
        engine::RawImage* picture = view != nullptr ? view->_imageOnlyPopupRawImage.Get() : nullptr;
        return FIAMPopup::IsDisplaying() && picture != nullptr && picture->Texture() && picture->GetColor().a > 0.99f &&
               view->_modalPopupCanvasGroup->Alpha > 0.99f;
    }
    UIStoreSheet* Sheet() {
        UIStoreSheet* sheet = One<UIStoreSheet>();
        return sheet != nullptr && sheet->IsShowing() ? sheet : nullptr;
    }
    // Inactive objects are searched too, so the button is found while hidden; HomeButtonShown() is
    // what tells whether the player sees it.
    FIAMMenuButton* HomeButton() { return Runtime().FindObjectOfType<FIAMMenuButton>(engine::Inactive::Include); }
    bool HomeButtonShown() {
        FIAMMenuButton* button = HomeButton();
        return button != nullptr && button->GetGameObject().ActiveInHierarchy();
    }
    // Empty when the button or its text is missing.
    std::string HomeCountdown() {
        FIAMMenuButton* button = HomeButton();
        return button != nullptr && button->_txtTime.Get() ? button->_txtTime.Get()->GetText() : "";
    }
    // A classic run filled to its end, the revive refused, back on the home screen.
    void PlayAClassicGameHome() {
        ASSERT_TRUE(TapLabel("CLASSIC"));
        ASSERT_TRUE(StepUntil([this] { return At(Gameplay) && FindRun(); }, 6)) << DescribeScreen();
        // The play scene carries the run's attribution milestones.
        EXPECT_NE(One<AdjustTrackingData>(), nullptr);
        StepSeconds(1);
        // A fatal failure inside a helper only leaves that helper; the wrapper makes this one stop
        // as well instead of looking for HOME on the wrong screen.
        ASSERT_NO_FATAL_FAILURE(PlayToTheEndScreen());
        ASSERT_TRUE(TapLabel("HOME"));
        ASSERT_TRUE(StepUntil([this] { return At(Home); }, 10)) << DescribeScreen();
        StepSeconds(1);
    }

    // Exists before the constructor's body runs, which registers the picture on it.
    LocalHttpServer server;
};

TEST_F(InAppMessagesScenarioTest, ACampaignFromTheInboxIsShownSoldGrantedAndCountsDownOnHomeUntilItEnds) {
    ToHome();
    // The amounts before the purchase, so the checks below measure what was granted and don't
    // depend on what a new player starts with.
    const int undoBefore = TilvaroUserData::Instance().SecuredData.GetBoosterAmount(SkillButtonID::UNDO);
    const int coinsBefore = TilvaroUserData::Instance().SecuredData.Coin;
    // 0.006 hours are 21.6 seconds: long enough to buy and see the countdown, short enough to wait
    // for the end.
    nlohmann::json campaign = Campaign("SummerSale", "PurchaseLimit:2", 0.006);
    campaign["CustomData__OkAction"] = "Purchase:game.darvost.quellin.summer_sale";
    campaign["CustomData__Rewards"] = "BoosterUndo:3;Coin:100";
    Send("001_summer.json", campaign);

    // The inbox is looked at every few seconds; the picture comes from the web server.
    ASSERT_TRUE(StepUntil([this] { return PictureShown(); }, 8)) << DescribeScreen();
    // Kept for a later showing without the network.
    EXPECT_TRUE(StepUntil([this] { return std::filesystem::exists(folder / "campaign_media" / "SummerSale_image.png"); }, 2));
    ShootBoth("fiam_image_only");

    ASSERT_TRUE(TapNamed("BtnImageOnlyOk"));
    ASSERT_TRUE(StepUntil([this] { return Sheet() != nullptr; }, 5)) << DescribeScreen();
    ASSERT_TRUE(TapLabel("BUY"));
    ASSERT_TRUE(StepUntil([this] { return Sees("Purchase successful!"); }, 5)) << DescribeScreen();
    // Saves are written in the background; the file is read only after the writer has finished.
    engine::SaveWriter::Shared().WaitIdle();
    std::unique_ptr<TilvaroUserData> saved = SavedRecord();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->SecuredData.GetBoosterAmount(SkillButtonID::UNDO), undoBefore + 3);
    EXPECT_EQ(saved->SecuredData.Coin, coinsBefore + 100);
    // The purchase is counted under a key joined from the campaign's name, the product and a
    // suffix, so it belongs to this campaign alone.
    EXPECT_EQ(saved->TrackingData.GetOthersIapBoughtTimes("SummerSale_game.darvost.quellin.summer_sale_PurchasedTimes"), 1);
    EXPECT_FALSE(FIAMPopup::IsDisplaying());

    // One purchase of two: the campaign stays on home, counting down to its end.
    ASSERT_TRUE(TapLabel("OK"));
    StepSeconds(1);
    ASSERT_TRUE(HomeButtonShown()) << DescribeScreen();
    const std::string first = HomeCountdown();
    EXPECT_TRUE(first.starts_with("00:00:")) << first;
    ShootBoth("fiam_home_button");
    StepSeconds(2);
    // Compared as text, which works because the fields are padded with zeros: "00:00:15" sorts
    // before "00:00:17".
    EXPECT_LT(HomeCountdown(), first);
    // The bound is longer than the campaign's whole 21.6 seconds, so the button has to go within
    // it however much time the purchase took.
    ASSERT_TRUE(StepUntil([this] { return !HomeButtonShown(); }, 25)) << HomeCountdown();
    // A campaign purchase names no attribution token of its own, which the attribution reports.
    for (const std::string& error : Errors()) EXPECT_EQ(error, "[AdjustManager] LogPurchase: adjustToken is empty");
}

TEST_F(InAppMessagesScenarioTest, ACampaignIsShownAgainOnHomeOnceItsIntervalOfGamesHasComeRound) {
    ToHome();
    nlohmann::json campaign = Campaign("ComeBack", "RepresentAfterXLevels:1");
    campaign["CustomData__OkAction"] = "OpenURL:https://example.org/offer";
    Send("002_come_back.json", campaign);
    ASSERT_TRUE(StepUntil([this] { return PictureShown(); }, 8)) << DescribeScreen();
    ASSERT_TRUE(TapNamed("BtnImageOnlyClose"));
    // The popup must be gone before the game is played, otherwise the later PictureShown() could
    // be met by this first showing.
    ASSERT_TRUE(StepUntil([this] { return !FIAMPopup::IsDisplaying(); }, 1));

    PlayAClassicGameHome();
    EXPECT_EQ(EventPopupManager::Instance().gamePlayedCount, 1);
    ASSERT_TRUE(StepUntil([this] { return PictureShown(); }, 3)) << DescribeScreen();
    // The showing is booked against the count of games played, now 1, from which the next interval
    // can be measured.
    EXPECT_EQ(EventPopupManager::Instance().FiamPopupLastGameplayCountShown().at("ComeBack"), 1);
}

TEST_F(InAppMessagesScenarioTest, OfflineTheNoConnectionPopupCoversEveryTapUntilTheConnectionReturns) {
    RemoteValues({{"checkInternet", true}});
    ToHome();
    // Kept so the same resolvers can answer again later; with the set empty, no ping is answered.
    const std::set<std::string> resolvers = connectivity->Answering;
    connectivity->Answering.clear();
    ASSERT_TRUE(StepUntil([this] { return Sees("NO CONNECTION"); }, 8)) << DescribeScreen();
    ShootBoth("no_connection");
    // The button is still found by its label under the cover, so the tap itself succeeds. Whether
    // it reached the button shows in the scene a second later.
    ASSERT_TRUE(TapLabel("CLASSIC"));
    StepSeconds(1);
    EXPECT_TRUE(At(Home)) << "a tap went through the cover";

    connectivity->Answering = resolvers;
    ASSERT_TRUE(StepUntil([this] { return !Sees("NO CONNECTION"); }, 8)) << DescribeScreen();
    EXPECT_FALSE(One<UICheckInternet>()->IsCovering());
    ASSERT_TRUE(TapLabel("CLASSIC"));
    EXPECT_TRUE(StepUntil([this] { return At(Gameplay); }, 6)) << DescribeScreen();
}

// The counterpart of the test above: the connection is lost in the same way, but no remote values
// are written, and the same tap must go through.
TEST_F(InAppMessagesScenarioTest, WithoutTheRemoteFlagALostConnectionCoversNothing) {
    ToHome();
    connectivity->Answering.clear();
    StepSeconds(6);
    EXPECT_FALSE(One<UICheckInternet>()->IsCovering());
    ASSERT_TRUE(TapLabel("CLASSIC"));
    EXPECT_TRUE(StepUntil([this] { return At(Gameplay); }, 6)) << DescribeScreen();
}

TEST_F(InAppMessagesScenarioTest, TheSettingsScreenCopiesTheSupportIdAndOpensTheScoresAndAchievements) {
    auto adjust = std::make_shared<sdk::FakeAdjust>();
    adjust->Adid = "4f1c9e2ab7d84e0c";
    // Installed before the launch, so the settings screen has a known id to copy.
    sdk::SdkRegistry::Install(adjust);
    ToHome();
    ASSERT_TRUE(TapNamed("BtnSettings"));
    ASSERT_TRUE(StepUntil([this] { return Named("BtnCopyAdjustId") != nullptr; }, 2)) << DescribeScreen();
    ASSERT_TRUE(TapNamed("BtnCopyAdjustId"));
    ASSERT_TRUE(StepUntil([this] { return Sees("ID copied to clipboard"); }, 2)) << DescribeScreen();
    EXPECT_EQ(engine::Clipboard::Get(), "4f1c9e2ab7d84e0c");

    ASSERT_TRUE(TapNamed("BtnLeaderboard"));
    ASSERT_TRUE(StepUntil([this] { return Sees("LEADERBOARD"); }, 2)) << DescribeScreen();
    ShootBoth("games_leaderboard");
    ASSERT_TRUE(TapNamed("BtnCloseBoard"));
    ASSERT_TRUE(TapNamed("BtnAchievements"));
    ASSERT_TRUE(StepUntil([this] { return Sees("ACHIEVEMENTS"); }, 2)) << DescribeScreen();
    EXPECT_TRUE(Sees("Welcome back"));
    ShootBoth("games_achievements");
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(LayoutFaults().empty()) << LayoutFaults().front();
}

TEST_F(InAppMessagesScenarioTest, AModalMessageShowsItsTextsOverHome) {
    ToHome();
    // A modal message has no picture, so the wait below is for its title and not for
    // PictureShown().
    Send("003_news.json", {{"Type", "Modal"},
                           {"Title", "New levels!"},
                           {"Body", "Twenty new journey levels are waiting for you. Come and play them today."},
                           {"ButtonText", "PLAY"},
                           {"CustomData__OkAction", "Dismiss"},
                           {"CustomData__CloseAction", "Dismiss"}});
    ASSERT_TRUE(StepUntil([this] { return Sees("New levels!"); }, 8)) << DescribeScreen();
    StepSeconds(0.5);
    ShootBoth("fiam_modal");
    // The label comes from the message's ButtonText, and its action is Dismiss: the tap closes the
    // popup and starts no game.
    ASSERT_TRUE(TapLabel("PLAY"));
    EXPECT_TRUE(StepUntil([this] { return !FIAMPopup::IsDisplaying(); }, 1));
}

} // namespace
} // namespace scenario
