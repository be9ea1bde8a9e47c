/*
 * Drives the partner-offer screens in a live scene on a test clock, from the settings text through
 * buttons and popups to the opened link and the coins paid for time away. A table test first pins
 * which links the host list lets through. The scene tests share a fixture that resets the partner
 * singletons, registers a "Partners" scene and puts a recorder where the browser would start.
 * Where a test needs a partner, it applies that partner's settings before Load, then clicks,
 * changes focus or moves the clock and reads the player record, the events and the save file. The
 * last test writes pictures and judges none of them.
 */
#include "services/SeamsTestFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/design/DesignData.h"
#include "foundation/userdata/UserDataHelper.h"
#include "offers/AlmediaIntegration.h"
#include "offers/FluentIntegration.h"
#include "offers/IdentityIdsHelper.h"
#include "offers/MisplayHexIntegration.h"
#include "offers/PartnerLinkHosts.h"
#include "offers/VybsIntegration.h"
#include "offers/ui/PartnerOffersBuilder.h"
#include "offers/ui/PartnerScreens.h"
#include "offers/ui/UIAlmedia.h"
#include "offers/ui/UIButtonShowAffiliateLinkPopup.h"
#include "offers/ui/UIButtonShowMistplayIntro.h"
#include "offers/ui/UIFluent.h"
#include "offers/ui/UIHighlightMistplay.h"
#include "offers/ui/UIPopupMistplayIntro.h"
#include "offers/ui/UIVybs.h"
#include "shell/navigation/GameScenes.h"
#include "shell/popups/UINotifyPopup.h"
#include "shell/ui/UIManager.h"
#include "shop/AppLovinManager.h"
#include "support/ScreenShot.h"

#include <chrono>

namespace {

using seams_tests::SeamsFixture;

struct HostCase {
    const char* Url;
    bool Allowed;
};

class OffersPartnerLinkHostsTest : public ::testing::TestWithParam<HostCase> {};

// Refusal returns an optional reason, and an empty one means the link may open, hence the
// negation. The link is streamed into the message so that a failing row names itself.
TEST_P(OffersPartnerLinkHostsTest, OnlyHttpsLinksToThePartnersOwnHostsOpen) {
    const std::vector<std::string> hosts{"freecash.com"};
    EXPECT_EQ(!PartnerLinkHosts::Refusal(GetParam().Url, hosts).has_value(), GetParam().Allowed) << GetParam().Url;
}

// The accepted rows show that scheme and host are compared without regard to case and that an
// explicit port 443 is fine. The refused rows put the partner's name everywhere but in the host:
// in the query, before an @ (where it is only user information), as the start of a longer host, or
// in a script link. A subdomain does not count as the listed host, and a space spoils a link whose
// host is right.
INSTANTIATE_TEST_SUITE_P(
    Offers, OffersPartnerLinkHostsTest,
    ::testing::Values(HostCase{"https://freecash.com/link-account?gaid=1", true}, HostCase{"HTTPS://FreeCash.com/x", true},
                      HostCase{"https://freecash.com:443/x", true}, HostCase{"http://freecash.com/x", false},
                      HostCase{"https://evil.example/x?to=freecash.com", false},
                      HostCase{"https://freecash.com@evil.example/x", false},
                      HostCase{"https://freecash.com.evil.example/x", false}, HostCase{"https://sub.freecash.com/x", false},
                      HostCase{"javascript:alert(1)//freecash.com", false}, HostCase{"https://freecash.com/a b", false}));

// The partner screens in a scene of their own, as the home scene carries them,
// over the recording fakes; the browser is a recorder.
class OffersPartnerScreensTest : public SeamsFixture {
protected:
    // The integrations and the ad manager keep static state that outlives a test, so they are
    // reset both here and in the destructor. App-open ads are switched on because the tests read
    // IsAppOpenAdAllowedToShow both ways: false while a link is open, true some time after a
    // refused one.
    OffersPartnerScreensTest() {
        Darvost::Services::AppLovinManager::ResetForTests();
        Darvost::Services::AppLovinManager::IsAppOpenAdEnabled = true;
        AlmediaIntegration::ResetInstance();
        FluentIntegration::ResetInstance();
        VybsIntegration::ResetInstance();
        PartnerScreens::Install();
        Create("Firebase").AddComponent<FirebaseManager>();
        FirebaseManager::IsFirebaseReady = true;
        // The link is the last argument of the launch command, so that is what gets recorded. The
        // answer is read from OpenerWorks at each launch, which lets a test make the browser fail
        // halfway through.
        engine::UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return OpenerWorks;
        });
        GameScenes::Register(driver.Runtime);
        // This only registers the scene. The builder runs when Load asks for "Partners", so canvas
        // stays null until then.
        driver.Runtime.Scenes().Register(
            "Partners",
            [this](engine::Scene& scene) {
                GameScenes::SceneParts parts = GameScenes::BuildSceneBase(scene, "Background1");
                PartnerOffersBuilder::AddHomeButtons(*parts.Content);
                PartnerOffersBuilder::AddHomePopups(*parts.Manager, *parts.Popups);
                PartnerOffersBuilder::AddHighlight(*parts.Manager, *parts.Popups);
                canvas = parts.Canvas;
            },
            0);
    }
    ~OffersPartnerScreensTest() override {
        // The launcher captured this fixture, so it is taken out before the fixture's members go;
        // a later launch would otherwise write into a destroyed list.
        engine::UrlOpener::SetLauncher(nullptr);
        PartnerScreens::Uninstall();
        AlmediaIntegration::ResetInstance();
        FluentIntegration::ResetInstance();
        VybsIntegration::ResetInstance();
        Darvost::Services::AppLovinManager::ResetForTests();
    }
    // The identity ids in (or not), then the scene.
    void Load(const std::string& gaid = "gaid-3") {
        // The ids are put into the fake before the helper exists, and the step after its creation
        // gives it a frame to read them. Passing an empty gaid plays a device without an
        // advertising id.
        adjust->Adid = "adid-3";
        adjust->GoogleAdId = gaid;
        // The identity lives for the whole process, as the start-up makes it.
        driver.Runtime.Scenes().PersistentScene().CreateObject("Identity").AddComponent<IdentityIdsHelper>();
        driver.Step();
        driver.Runtime.Scenes().LoadScene("Partners");
        // Half a second lets the buttons settle and the automatic popup open before a test looks
        // at them.
        driver.StepSeconds(0.5);
        if (engine::Canvas* fitted = canvas ? canvas->GetComponent<engine::Canvas>() : nullptr)
            fitted->FitScreen({1080, 1920});
    }
    // Null stands for no manager, no such group and a group that is closed alike, so a test can
    // compare with null to say "not on screen".
    template <class T>
    T* Open() {
        T* group = UIManager::Instance() ? UIManager::Instance()->FindGroup<T>() : nullptr;
        return group != nullptr && group->IsOpen() ? group : nullptr;
    }
    // Null means that no live button carries the id, which is how the tests read a hidden or
    // removed button.
    UIButtonShowAffiliateLinkPopup* Button(const std::string& id) {
        for (auto* button : SceneObjects::FindLive<UIButtonShowAffiliateLinkPopup>())
            if (button->IntegrationId() == id) return button;
        return nullptr;
    }
    // Invokes the handler directly, without a simulated touch. A null button fails the test, but
    // the assertion returns from this helper only, so the calling test runs on.
    void Click(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        button->OnClick.Invoke();
        driver.StepSeconds(0.3);
    }
    // Plays a trip to the browser: focus goes, the clock jumps in one piece with no frames in
    // between, and focus comes back. The frames afterwards give the reward and its popup time to
    // appear.
    void Return(double seconds) {
        driver.Runtime.SendApplicationFocus(false);
        driver.Clock.AdvanceSeconds(seconds);
        driver.Runtime.SendApplicationFocus(true);
        driver.StepSeconds(0.6);
    }
    // Keeps the order and the repeats of the events. Searching backwards from position 0 can match
    // only at the start, so this is a prefix test.
    std::vector<std::string> Events(const char* prefix) const {
        std::vector<std::string> out;
        for (const std::string& name : FirebaseEvents())
            if (name.rfind(prefix, 0) == 0) out.push_back(name);
        return out;
    }

    engine::GameObject* canvas = nullptr;
    std::vector<std::string> opened;
    bool OpenerWorks = true;
};

TEST_F(OffersPartnerScreensTest, WithoutRemoteSettingsNoPartnerButtonStays) {
    Load();
    EXPECT_TRUE(SceneObjects::FindLive<UIButtonShowAffiliateLinkPopup>().empty());
    EXPECT_EQ(Open<UIAlmedia>(), nullptr);
}

TEST_F(OffersPartnerScreensTest, AnEnabledPartnerShowsItsButtonAndOpensItsPopupOnceTheIdsAreIn) {
    VybsIntegration::Instance().ApplyRemoteConfig(R"({"vybs_enable":true})");
    AlmediaIntegration::Instance().ApplyRemoteConfig(R"({"almedia_enable":true})");
    Load();
    ASSERT_NE(Button("vybs"), nullptr);
    ASSERT_NE(Button("almedia"), nullptr);
    EXPECT_EQ(Button("fluent"), nullptr) << "off by default";
    // Both partners may open by themselves, and the test leaves open which one comes first.
    EXPECT_TRUE(Open<UIVybs>() != nullptr || Open<UIAlmedia>() != nullptr) << "the automatic attempt";
    EXPECT_NE(std::find(FirebaseEvents().begin(), FirebaseEvents().end(), "ext_reward_popup_shown"), FirebaseEvents().end());
}

TEST_F(OffersPartnerScreensTest, WithoutAnAdvertisingIdTheButtonStaysHidden) {
    AlmediaIntegration::Instance().ApplyRemoteConfig(R"({"almedia_enable":true})");
    Load("");
    // Waiting one second beyond the helper's budget shows that the button stays away even after
    // the wait for the ids has run out, which Load's half second alone could not tell.
    driver.StepSeconds(IdentityIdsHelper::BudgetSeconds + 1);
    EXPECT_EQ(Button("almedia"), nullptr);
}

// Two trips are made from the same popup. The first moves just the device's date and pays nothing;
// the second lets 30 seconds pass on the game's clock and pays the 2 coins.
TEST_F(OffersPartnerScreensTest, TheTimeAwayIsReadOnTheGamesClockAndTheCoinsAreGrantedOnceAndSaved) {
    AlmediaIntegration::Instance().ApplyRemoteConfig(R"({"almedia_enable":true})");
    Load();
    ASSERT_NE(Button("almedia"), nullptr);
    UIAlmedia* popup = Open<UIAlmedia>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_txtRewards.Get()->GetText(), "Receive 2 Coin(s)");
    Click(popup->_btnGo.Get());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(popup->IsUrlOpened());
    EXPECT_FALSE(Darvost::Services::AppLovinManager::IsAppOpenAdAllowedToShow());

    // A device clock moved an hour on is no time away.
    driver.Runtime.SendApplicationFocus(false);
    // SetUtc shifts the wall time alone, whereas Return uses AdvanceSeconds, which is what the
    // time away is measured by.
    driver.Clock.SetUtc(driver.Clock.UtcNow() + std::chrono::hours(1));
    driver.Runtime.SendApplicationFocus(true);
    driver.Step();
    EXPECT_EQ(Record().SecuredData.Coin, 0);
    // Coming back ends the wait even when nothing was earned, so the player has to tap the link
    // again to start a new one.
    EXPECT_FALSE(popup->IsUrlOpened());

    Click(popup->_btnGo.Get());
    Return(30);
    EXPECT_EQ(Record().SecuredData.Coin, 2);
    EXPECT_TRUE(Record().AlmediaData.HasClaimedReward);
    EXPECT_EQ(Button("almedia"), nullptr) << "the button goes with the claim";
    ASSERT_NE(Open<UINotifyPopup>(), nullptr);
    EXPECT_EQ(Open<UINotifyPopup>()->txtInfo.Get()->GetText(), "You have received 2 Coin(s) as a reward.");
    // The popup was shown once and tapped twice, so there are two taps. The trip that failed adds
    // no event with this prefix, and the grant is logged ahead of the claim attempt.
    EXPECT_EQ(Events("ext_reward_"), (std::vector<std::string>{"ext_reward_popup_shown", "ext_reward_link_tapped",
                                                               "ext_reward_link_tapped", "ext_reward_granted",
                                                               "ext_reward_claim_attempt"}));
    // The record is read back from the file, which proves that the grant was written out and not
    // just held in memory.
    const auto saved = UserDataHelper::ReadSaveFile(folder / std::string(UserDataHelper::SaveFileName)).Record;
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->SecuredData.Coin, 2);
    EXPECT_TRUE(saved->AlmediaData.HasClaimedReward);

    // A longer trip without a new tap must leave the sum alone.
    Return(60);
    EXPECT_EQ(Record().SecuredData.Coin, 2) << "once";
}

TEST_F(OffersPartnerScreensTest, ALinkOffThePartnersHostsNeverReachesTheBrowser) {
    // A start level of 99 keeps the automatic popup away, so the popup seen below is the one the
    // test opens. The link's host is not one of the partner's.
    FluentIntegration::Instance().ApplyRemoteConfig(
        R"({"fluent_enable":true,"fluent_auto_popup_level_start":99,"fluent_full_link":"https://evil.example/?id={adid}"})");
    Load();
    EXPECT_EQ(Button("fluent"), nullptr) << "no button offers a link that would be refused";
    // With the button gone, the popup is opened through the manager to reach its link button all
    // the same.
    UIManager::Instance()->ShowUIGroupOverlay<UIFluent>();
    driver.StepSeconds(0.5);
    Click(Open<UIFluent>()->_btnGo.Get());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log.Contains("Affinity link is empty"));
    // The popup closes by itself within 0.8 seconds of the tap, counting the 0.3 inside Click.
    // App-open ads are allowed again at the last check, 3.3 seconds after the tap.
    driver.StepSeconds(0.5);
    EXPECT_EQ(Open<UIFluent>(), nullptr);
    driver.StepSeconds(2.5);
    EXPECT_TRUE(Darvost::Services::AppLovinManager::IsAppOpenAdAllowedToShow());
}

TEST_F(OffersPartnerScreensTest, ABrowserThatDoesNotStartLeavesNothingToTime) {
    VybsIntegration::Instance().ApplyRemoteConfig(R"({"vybs_enable":true,"vybs_auto_popup_level_start":99})");
    Load();
    // The launcher still records the link but now reports failure. The popup then does not count
    // the link as opened, so even 40 seconds away earn nothing.
    OpenerWorks = false;
    UIManager::Instance()->ShowUIGroupOverlay<UIVybs>();
    driver.StepSeconds(0.5);
    Click(Open<UIVybs>()->_btnGo.Get());
    EXPECT_FALSE(Open<UIVybs>()->IsUrlOpened());
    Return(40);
    EXPECT_EQ(Record().SecuredData.Coin, 0);
}

// Texts lists the lines expected on screen, in the order in which the test collects them.
struct IntroCase {
    int Current;
    std::vector<std::string> Texts;
    const char* Button;
};

class OffersMistplayIntroTest : public OffersPartnerScreensTest, public ::testing::WithParamInterface<IntroCase> {};

TEST_P(OffersMistplayIntroTest, TheIntroShowsTheWayToTheMeterOrTheClaim) {
    Load();
    auto data = std::make_shared<UIPopupMistplayIntro::Data>();
    data->Current = GetParam().Current;
    data->Target = 10;
    data->BoostersRewardAmount = 5;
    UIManager::Instance()->ShowUIGroupOverlay<UIPopupMistplayIntro>(data);
    driver.StepSeconds(0.6);
    UIPopupMistplayIntro* intro = Open<UIPopupMistplayIntro>();
    ASSERT_NE(intro, nullptr);
    std::vector<std::string> shown;
    // Lines that are unset or inactive are skipped, so comparing the whole list also checks which
    // lines are hidden.
    for (const auto* text : {&intro->_txtRequired, &intro->_txtProgress, &intro->_txtBoostersReward, &intro->_txtProgressCompleted})
        if (text->Get() != nullptr && text->Get()->GetGameObject().ActiveInHierarchy()) shown.push_back(text->Get()->GetText());
    EXPECT_EQ(shown, GetParam().Texts);
    EXPECT_EQ(intro->_txtBtn.Get()->GetText(), GetParam().Button);
    // Opening the intro counts itself in the preferences, here for the first time.
    EXPECT_EQ(Prefs().GetInt(UIPopupMistplayIntro::ShowTimesKey), 1);
}

// Levels count from zero inside and from one on screen: a target of 10 reads "Level 11", and a
// current level of 3 reads "4/11". Once the current level equals the target, the progress and
// reward lines give way to the completed line and the button turns into the claim.
INSTANTIATE_TEST_SUITE_P(
    Offers, OffersMistplayIntroTest,
    ::testing::Values(IntroCase{3, {"Reach Level 11", "4/11", "Claim <color=#16E713>5</color> Boosters"}, "LET'S GO!"},
                      IntroCase{10, {"Reach Level 11", "You've reached Level 11."}, "CLAIM"}));

TEST_F(OffersPartnerScreensTest, AnIntroWithoutATargetDoesNotOpen) {
    Load();
    // Two different refusals: data whose target was left unset, then the data type of another
    // popup. Each logs its own message and neither opens the intro.
    UIManager::Instance()->ShowUIGroupOverlay<UIPopupMistplayIntro>(std::make_shared<UIPopupMistplayIntro::Data>());
    UIManager::Instance()->ShowUIGroupOverlay<UIPopupMistplayIntro>(std::make_shared<UINotifyPopup::Data>());
    driver.Step();
    EXPECT_EQ(Open<UIPopupMistplayIntro>(), nullptr);
    EXPECT_TRUE(log.Contains("Target must be greater than 0"));
    EXPECT_TRUE(log.Contains("Data is not valid"));
}

TEST_F(OffersPartnerScreensTest, TheSpotlightTakesTapsOnlyOnceSettledAndTellsItsCloseOnce) {
    Load();
    int hidden = 0;
    ASSERT_TRUE(MisplayHexIntegration::Screens.ShowHighlight([&hidden] { ++hidden; }));
    UIHighlightMistplay* highlight = Open<UIHighlightMistplay>();
    ASSERT_NE(highlight, nullptr);
    // Read before any frame has run: the spotlight is open but its button takes no taps yet, and
    // the meter has been closed and given a sticker position without being shown again.
    EXPECT_FALSE(highlight->_btnHide.Get()->Interactable());
    EXPECT_EQ(Names(mistplay->Calls), (std::vector<std::string>{"Close", "SetStickerPosition"}));
    driver.StepSeconds(0.6);
    EXPECT_TRUE(highlight->_btnHide.Get()->Interactable());
    EXPECT_EQ(mistplay->Calls.Count("Show"), 1u) << "the meter comes back 0.1 s later";
    // The second Hide must not run the callback again, or whoever waits for the close would
    // continue twice.
    highlight->Hide();
    highlight->Hide();
    EXPECT_EQ(hidden, 1);
}

// Each popup, the buttons and the spotlight, drawn at both sizes, for a person to look at.
TEST_F(OffersPartnerScreensTest, ScreenshotsOfThePartnerPopupsButtonsAndSpotlight) {
    AlmediaIntegration::Instance().ApplyRemoteConfig(R"({"almedia_enable":true})");
    FluentIntegration::Instance().ApplyRemoteConfig(R"({"fluent_enable":true})");
    VybsIntegration::Instance().ApplyRemoteConfig(R"({"vybs_enable":true})");
    // The meter goes into the persistent scene so that loading "Partners" does not remove it.
    auto& meter = driver.Runtime.Scenes().PersistentScene().CreateObject("Mistplay").AddComponent<MisplayHexIntegration>();
    meter.ApplyRemoteConfig(R"({"mistplay_enable":1,"show_mistplay_level":10,"hex_show_popup_level":5})");
    driver.StepSeconds(0.7);
    Load();
    driver.StepSeconds(0.5);
    // With the partners enabled, a popup may have opened by itself during Load. It is cleared away
    // so that the first picture shows the bare buttons.
    UIManager::Instance()->HideAllUI();
    driver.StepSeconds(0.6);
    for (auto [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        testing_support::ScreenShot shot(width, height);
        ASSERT_TRUE(shot.Ready());
        const std::string size = "_" + std::to_string(width);
        shot.Shoot(driver.Runtime, "partners_home_buttons" + size + ".png");
        // Waits after opening so that the picture shows a settled popup, and again after hiding so
        // that the next picture does not catch this one on its way out.
        auto show = [&](auto open, const std::string& name) {
            open();
            driver.StepSeconds(0.6);
            shot.Shoot(driver.Runtime, name + size + ".png");
            UIManager::Instance()->HideAllUI();
            driver.StepSeconds(0.6);
        };
        show([] { UIManager::Instance()->ShowUIGroupOverlay<UIAlmedia>(); }, "partners_almedia");
        show([] { UIManager::Instance()->ShowUIGroupOverlay<UIFluent>(); }, "partners_fluent");
        show([] { UIManager::Instance()->ShowUIGroupOverlay<UIVybs>(); }, "partners_vybs");
        // The same two states as in the intro test: 3 is on the way to the target of 10, and 10
        // has reached it.
        for (int current : {3, 10}) {
            show(
                [current] {
                    auto data = std::make_shared<UIPopupMistplayIntro::Data>();
                    data->Current = current;
                    data->Target = 10;
                    data->BoostersRewardAmount = 5;
                    UIManager::Instance()->ShowUIGroupOverlay<UIPopupMistplayIntro>(data);
                },
                "partners_mistplay_intro_" + std::to_string(current));
        }
        show([] { MisplayHexIntegration::Screens.ShowHighlight(nullptr); }, "partners_mistplay_highlight");
    }
}

} // namespace
