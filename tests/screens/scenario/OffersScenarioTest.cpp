#include "OffersBackend.h"
#include "PlaySession.h"

#include "engine/services/UrlOpener.h"
#include "engine/tasks/MainThread.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "offers/package/PemrakExternalOffers.h"
#include "offers/package/UI/OfferPopup.h"
#include "offers/package/UI/OfferWidget.h"
#include "play/goals/GameplayManager.h"
#include "screens/runend/UIWin.h"
#include "screens/runend/UIWinWithAd.h"
#include "sdk/core/SdkRegistry.h"
#include "shop/AppLovinManager.h"
#include "sdk/functions/LocalCloudFunctions.h"
#include "sdk/remoteconfig/LocalRemoteConfig.h"
#include "shell/popups/UIShowRewards.h"
#include "support/LocalHttpServer.h"
#include "support/ScreenShot.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace scenario {
namespace {

using Pemrak::ExternalOffers::PemrakExternalOffers;
using Pemrak::ExternalOffers::UI::OfferPopup;
using Pemrak::ExternalOffers::UI::OfferPopupState;

// The real game against the local offers backend (the tool's own logic and
// fixture) on a loopback port: the offers' remote values, callable functions
// and templates all come from it, as they do for a player who starts the tool.
class OffersScenarioTest : public PlaySession {
protected:
    OffersScenarioTest() {
        std::string problem;
        backend = std::make_unique<OffersBackend>(*OffersBackend::LoadFixture(OffersBackend::DefaultFixture(), problem));
        backend->SetBaseUrl("http://127.0.0.1:" + std::to_string(server.Port()));
        auto route = [this](const httplib::Request& request, httplib::Response& response) {
            OffersBackend::Answer answer =
                backend->Handle(request.method, request.path, request.get_header_value("Authorization"), request.body);
            response.status = answer.Status;
            response.set_content(answer.Body, answer.ContentType.c_str());
        };
        server.Post("/functions/GetUserData", route);
        server.Post("/functions/RewardClaimed", route);
        for (const char* file : {"catalog_live.json", "quizly_e1_popup.json", "quizly_e1_widget.json"})
            server.Get(std::string("/assets/") + file, route);
        server.Get("/remote_config.json", route);
    }

    // The game's services pointed at the backend, as the two settings of the README do.
    void LaunchAgainstBackend() {
        sdk::SdkRegistry::Install(std::make_shared<sdk::LocalCloudFunctions>(server.Url("/functions")));
        sdk::SdkRegistry::Install(std::make_shared<sdk::LocalRemoteConfig>(server.Url("/remote_config.json")));
        Launch();
        samples.clear();
        Runtime().FrameEnded.Add([this] {
            OfferPopup* popup = Popup();
            if (popup == nullptr || popup->State() == OfferPopupState::Closed) return;
            if (popup->State() == OfferPopupState::Opened && !samples.empty() && samples.back().CloseShown) return;
            samples.push_back({Seconds(), popup->_canvasGroup->Alpha, popup->_panel->GetTransform().LocalScale().x,
                               popup->_closeButton->GetGameObject().ActiveSelf()});
        });
        engine::UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            std::lock_guard lock(mutex);
            opened.push_back(argv.back());
            return true;
        });
    }
    // Steps frames, letting the loopback answers in between, until `done` (at most `limit` seconds of game time).
    // While the remote values are on their way no frame passes, so the loading's
    // bound on game time never runs out on a busy machine before the answer arrives.
    bool Await(const std::function<bool()>& done, double limit) {
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (done()) return true;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (sdk::SdkRegistry::RemoteConfig().Info().LastFetchStatus == sdk::RemoteConfigSdk::FetchStatus::Pending &&
                   engine::MainThread::PendingCount() == 0 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
            Step();
            std::this_thread::yield();
        }
        return done();
    }
    // Through loading, tapping Continue once the package has its popup ready.
    void StartToHomeWithOffers() {
        // The app-open test ad may cover the loading screen first; the player closes it, then taps Continue.
        ASSERT_TRUE(Await([this] { return ButtonLabelled("CONTINUE") != nullptr && PopupReady() && !AdShowing(); }, 20))
            << DescribeScreen();
        ASSERT_TRUE(TapLabel("CONTINUE"));
        ASSERT_TRUE(Await([this] { return At(Home); }, 4)) << DescribeScreen();
    }
    static bool PopupReady() {
        PemrakExternalOffers* sdk = PemrakExternalOffers::Instance();
        return sdk != nullptr && sdk->IsOfferPopupReady("quizly", "e1");
    }
    static OfferPopup* Popup() {
        PemrakExternalOffers* sdk = PemrakExternalOffers::Instance();
        return sdk != nullptr ? sdk->PopupOf("quizly", "e1") : nullptr;
    }
    engine::GameObject* Widget() { return Named("QuizlyWidget"); }
    // The widget stands in the screen's container, inside the container's rect.
    bool WidgetInContainer() {
        engine::GameObject* widget = Widget();
        for (engine::GameObject* o = widget; o != nullptr; o = o->Parent()) {
            if (o->Name() != "PnlWidgetsContainer") continue;
            engine::Vector2 corners[4];
            widget->GetTransform().WorldCorners(corners);
            return o->GetTransform().ContainsWorldPoint(corners[0]) && o->GetTransform().ContainsWorldPoint(corners[2]);
        }
        return false;
    }
    std::string Adid() { return TilvaroUserData::Instance().UserId; }
    UIWin* Win() {
        if (UIWin* withAd = Open<UIWinWithAd>()) return withAd;
        return Open<UIWin>();
    }

    // The home popup's look, frame by frame, from its opening until its close button shows.
    struct Sample {
        double Seconds;
        float Alpha;
        float Scale;
        bool CloseShown;
    };
    std::vector<Sample> samples;
    LocalHttpServer server;
    std::unique_ptr<OffersBackend> backend;
    std::mutex mutex;
    std::vector<std::string> opened;
};

TEST_F(OffersScenarioTest, OffersShowGrantOnceAndSendThePlayerToThePartner) {
    TutorialAlreadySeen();
    ASSERT_NO_FATAL_FAILURE(LaunchAgainstBackend());
    ASSERT_NO_FATAL_FAILURE(StartToHomeWithOffers());
    const int coinsBefore = 0;

    // The eligible reward was granted at start-up, saved, then acknowledged.
    ASSERT_TRUE(Await([this] { return backend->Claimed(Adid()).count("rw-quizly-e0") > 0; }, 5));
    std::unique_ptr<TilvaroUserData> saved = SavedRecord();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->SecuredData.Coin, coinsBefore + 500);
    EXPECT_EQ(saved->PemrakExternalOffers.GrantedRewardIds, std::vector<std::string>{"rw-quizly-e0"});
    EXPECT_TRUE(saved->PemrakExternalOffers.HasClaimedAnyReward);
    EXPECT_NE(Open<UIShowRewards>(), nullptr) << "the rewards popup shows what was granted";

    // The launch into home asks for a popup: it fades and grows in, its close button comes after 2 s.
    OfferPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Await([popup] { return popup->State() == OfferPopupState::Opened && popup->_closeButton->GetGameObject().ActiveSelf(); }, 4));
    ASSERT_GE(samples.size(), 3u);
    EXPECT_LE(samples.front().Alpha, 0.1f);
    EXPECT_NEAR(samples.front().Scale, 0.5f, 0.1f);
    EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](const Sample& s) { return s.Alpha > 0.2f && s.Alpha < 0.8f; }))
        << "a fade, not a cut";
    EXPECT_FLOAT_EQ(samples.back().Alpha, 1.f);
    EXPECT_FLOAT_EQ(samples.back().Scale, 1.f);
    const auto revealed = std::find_if(samples.begin(), samples.end(), [](const Sample& s) { return s.CloseShown; });
    ASSERT_NE(revealed, samples.end());
    EXPECT_NEAR(revealed->Seconds - samples.front().Seconds, 2.0, 0.05) << "the close button after its delay";
    EXPECT_TRUE(Sees("Quizly Challenge")) << DescribeScreen();
    EXPECT_TRUE(Sees("200") && Sees("2")) << "the reward rows; " << DescribeScreen();
    Shoot("offers_popup_home");
    testing_support::ScreenShot small(540, 960);
    ASSERT_TRUE(small.Ready());
    small.Shoot(Runtime(), "offers_popup_home_540.png");
    ASSERT_TRUE(TapNamed("BtnClose"));
    StepSeconds(0.4);
    EXPECT_EQ(popup->State(), OfferPopupState::Closed);

    // Seen once, the offer keeps a widget on home.
    ASSERT_TRUE(Await([this] { return Widget() != nullptr; }, 2)) << DescribeScreen();
    EXPECT_TRUE(WidgetInContainer());
    if (Open<UIShowRewards>() != nullptr) ASSERT_TRUE(TapLabel("OK"));
    Shoot("offers_widget_home");

    // Home to the map asks for nothing; the widget moves along.
    ASSERT_TRUE(TapLabel("JOURNEY"));
    ASSERT_TRUE(Await([this] { return At(LevelMap); }, 4)) << DescribeScreen();
    StepSeconds(0.5);
    EXPECT_NE(popup->State(), OfferPopupState::Opening);
    ASSERT_TRUE(Await([this] { return Widget() != nullptr; }, 2));
    EXPECT_TRUE(WidgetInContainer());

    // A won level brings the player back to the map, where level 2 is a placement.
    ASSERT_TRUE(TapLabel("PLAY"));
    ASSERT_TRUE(Await([this] { return At(Gameplay) && FindRun(); }, 6)) << DescribeScreen();
    StepSeconds(1);
    auto* goals = One<GameplayManager>();
    ASSERT_NE(goals, nullptr);
    PlayUntil([&] { return goals->LevelCompleted(); }, [this] { return Greedy(); });
    ASSERT_TRUE(goals->LevelCompleted()) << DescribeScreen();
    ASSERT_TRUE(Await([this] { return Win() != nullptr; }, 4)) << DescribeScreen();
    StepSeconds(1.5);
    EXPECT_EQ(Widget(), nullptr) << "no widget during play";
    ASSERT_TRUE(TapLabel(ButtonLabelled("NEXT") ? "NEXT" : "CONTINUE"));
    ASSERT_TRUE(Await([this, popup] { return At(LevelMap) && popup->State() == OfferPopupState::Opened; }, 8)) << DescribeScreen();
    EXPECT_TRUE(WidgetInContainer());
    Shoot("offers_popup_map");

    // The call to action opens the partner's page through the URL opener and closes the popup.
    ASSERT_TRUE(TapLabel("PLAY NOW"));
    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], "https://quizly.example/play?uid=" + Adid() + "&src=quizly&evt=e1&net=net-local");
    }
    EXPECT_FALSE(Darvost::Services::AppLovinManager::IsAppOpenAdAllowedToShow()) << "kept away while on the partner page";
    StepSeconds(0.4);
    EXPECT_EQ(popup->State(), OfferPopupState::Closed);
    Shoot("offers_widget_map");
    small.Shoot(Runtime(), "offers_widget_map_540.png");

    // A new process: the backend no longer offers the claimed reward, nothing is granted twice.
    const int coins = TilvaroUserData::Instance().SecuredData.Coin;
    Close();
    ASSERT_NO_FATAL_FAILURE(LaunchAgainstBackend());
    ASSERT_NO_FATAL_FAILURE(StartToHomeWithOffers());
    StepSeconds(1);
    EXPECT_EQ(TilvaroUserData::Instance().SecuredData.Coin, coins);
    EXPECT_EQ(backend->Calls("GetUserData"), 2u);
    EXPECT_EQ(backend->Calls("RewardClaimed"), 1u);
    EXPECT_EQ(Open<UIShowRewards>(), nullptr);
}

TEST_F(OffersScenarioTest, ARewardWhoseAcknowledgementWasLostIsNotGrantedAgain) {
    TutorialAlreadySeen();
    backend->SetLoseClaimAnswers(true);
    ASSERT_NO_FATAL_FAILURE(LaunchAgainstBackend());
    ASSERT_NO_FATAL_FAILURE(StartToHomeWithOffers());
    ASSERT_TRUE(Await([this] { return backend->Calls("RewardClaimed") == 1; }, 5));
    StepSeconds(0.5);
    EXPECT_TRUE(backend->Claimed(Adid()).empty());
    const int coins = SavedRecord()->SecuredData.Coin;
    EXPECT_EQ(coins, 500);

    Close();
    backend->SetLoseClaimAnswers(false);
    ASSERT_NO_FATAL_FAILURE(LaunchAgainstBackend());
    ASSERT_NO_FATAL_FAILURE(StartToHomeWithOffers());
    ASSERT_TRUE(Await([this] { return backend->Claimed(Adid()).count("rw-quizly-e0") > 0; }, 5))
        << "acknowledged again on the next start";
    EXPECT_EQ(TilvaroUserData::Instance().SecuredData.Coin, coins) << "granted once";
    EXPECT_EQ(SavedRecord()->SecuredData.Coin, coins);
}

TEST_F(OffersScenarioTest, WithoutABackendTheGamePlaysOnAndSaysSoOnce) {
    TutorialAlreadySeen();
    engine::LogCapture log;
    Launch();
    StartToHome();
    ASSERT_TRUE(StepUntil([this] { return At(Home); }, 3)) << DescribeScreen();
    StepSeconds(2);
    EXPECT_EQ(log.Count("[PemrakExternalOffers] [backend_unreachable]"), 1u);
    EXPECT_TRUE(TapLabel("CLASSIC"));
    EXPECT_TRUE(StepUntil([this] { return At(Gameplay); }, 6)) << DescribeScreen();
}

} // namespace
} // namespace scenario
