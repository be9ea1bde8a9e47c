/*
 * Drives the whole package through its facade, from start-up to popup, widget and claims, with
 * fake functions and assets beneath it. A test adjusts the fakes or the configuration, calls
 * Start, hands over the scene nodes and then steps frames, because the backend call and the loads
 * need turns of the loop to finish. The fixture's data centres on the source quizly with its event
 * e1. The facade, the SDK registry and the preferences are shared by the process, so the fixture
 * clears all three after each test.
 */
#include "OffersBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "offers/package/Assets/R2AssetSource.h"
#include "offers/package/Configs/IRemoteConfigProvider.h"
#include "offers/package/PemrakExternalOffers.h"
#include "offers/package/UI/OfferPopup.h"
#include "offers/package/UI/OfferWidget.h"
#include "offers/package/UI/OfferWidgetRoot.h"
#include "sdk/assets/FakeAddressables.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/functions/FakeCloudFunctions.h"
#include "support/FrameDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace Pemrak::ExternalOffers;

// Configuration held in memory. Tests change Values before Start, by clearing it or replacing a
// single key, to choose the mode the facade comes up in.
class MapProvider final : public Configs::IRemoteConfigProvider {
public:
    std::map<std::string, std::string> Values;
    std::optional<std::string> GetConfigValue(const std::string& key) override {
        // An absent key gives no value at all, which differs from a key stored with empty text.
        auto found = Values.find(key);
        return found == Values.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
};

// The package over recording fakes of the callable functions and the asset
// system, with the backend tool's own fixture as configuration and templates.
class ExternalOffersFacadeTest : public ::testing::Test {
protected:
    // The preferences are opened in a temporary folder before anything else, so the facade's saved
    // state stays away from real files. The fakes are registered here too, ahead of the Start call
    // in a test.
    ExternalOffersFacadeTest() {
        engine::Preferences::Open(folder.Path() / "prefs.json");
        std::string problem;
        fixture = *OffersBackend::LoadFixture(OffersBackend::DefaultFixture(), problem);
        sdk::SdkRegistry::Install(functions);
        sdk::SdkRegistry::Install(assets);
        // The provider deals in text, so each fixture value is turned back into JSON text for the
        // package to parse.
        for (const auto& [key, value] : fixture["remote_config"].items()) provider->Values[key] = value.dump();
        // The asset files are registered under the addresses the package asks for: a file with
        // widget in its name becomes quizly.e1.widget, another becomes quizly.e1. The catalog is
        // skipped because it is not a template.
        for (const auto& [name, document] : fixture["assets"].items())
            if (name != "catalog_live.json") assets->Assets["quizly." + std::string(name.find("widget") != std::string::npos ? "e1.widget" : "e1")] = document;
        functions->SetResult("GetUserData", {{"network_id", "net-9"},
                                             {"asset_token", "tok"},
                                             {"active_events", fixture["active_events"]},
                                             {"eligible_rewards", fixture["eligible_rewards"]}});
        scene = &driver.LoadEmptyScene();
        popups = &scene->CreateObject("Popups");
        widgets = &scene->CreateObject("Widgets");
    }
    // The facade goes first, while the fakes are still registered and the scene still exists,
    // since members are destroyed after this body. The preferences are emptied last, so nothing
    // saved here reaches the next test.
    ~ExternalOffersFacadeTest() override {
        PemrakExternalOffers::ResetForTests();
        sdk::SdkRegistry::ResetAll();
        engine::Preferences::Instance().DeleteAll();
    }

    // A full set of start values that tests copy and alter. The install date lies two days before
    // the test clock's 2026-01-01.
    ExternalOffersInitParams Params() {
        ExternalOffersInitParams params;
        params.Adid = "adid-1";
        params.AppId = "quellin_android";
        params.NetworkName = "Meta";
        params.InstallDate = DateTime::FromParts(2025, 12, 30);
        params.UrlOpener = [this](const std::string& url) { opened.push_back(url); };
        params.RemoteConfigProvider = provider;
        return params;
    }
    // The listeners are added after Initialize and still miss nothing, because the backend is
    // asked one frame later. Calling Start again adds another set of listeners, so a test that
    // does so should not count events afterwards.
    PemrakExternalOffers& Start(ExternalOffersInitParams params) {
        PemrakExternalOffers& facade = PemrakExternalOffers::Initialize(params);
        facade.OfferRewardsReceived.Add([this](const std::vector<OfferRewardGrant>& g) {
            events.push_back("rewards");
            // Holds the latest batch only, whereas events and errors grow over the whole test.
            grants = g;
        });
        facade.ActiveEventsFetched.Add([this](const auto&) { events.push_back("events"); });
        facade.Initialized.Add([this] { events.push_back("initialized"); });
        facade.ErrorOccurred.Add([this](const std::string& key, const std::string&) { errors.push_back(key); });
        return facade;
    }
    // Needs a started facade, because Instance() is null before Initialize. The result is null
    // until the popup has been prepared, and stays null when its template is refused.
    UI::OfferPopup* Popup() { return PemrakExternalOffers::Instance()->PopupOf("quizly", "e1"); }

    // Declared first and therefore destroyed last, so the folder outlives the members below it.
    testing_support::TempFolder folder{"tilvaro-offers-facade"};
    nlohmann::json fixture;
    std::shared_ptr<sdk::FakeCloudFunctions> functions = std::make_shared<sdk::FakeCloudFunctions>();
    std::shared_ptr<sdk::FakeAddressables> assets = std::make_shared<sdk::FakeAddressables>();
    std::shared_ptr<MapProvider> provider = std::make_shared<MapProvider>();
    testing_support::FrameDriver driver;
    engine::Scene* scene = nullptr;
    engine::GameObject* popups = nullptr;
    engine::GameObject* widgets = nullptr;
    std::vector<std::string> events, errors, opened;
    std::vector<OfferRewardGrant> grants;
    engine::LogCapture log;
};

TEST_F(ExternalOffersFacadeTest, AStartAnnouncesRewardsThenEventsThenItsEnd) {
    // Empty parameters throw straight away and leave no half-built instance behind.
    EXPECT_THROW(PemrakExternalOffers::Initialize(ExternalOffersInitParams{}), std::invalid_argument);
    EXPECT_EQ(PemrakExternalOffers::Instance(), nullptr);
    Start(Params());
    EXPECT_TRUE(events.empty()) << "the backend is asked one turn later";
    driver.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"rewards", "events", "initialized"}));
    ASSERT_EQ(grants.size(), 1u);
    // The grant is named after the source and event it belongs to, while the claim ids keep the
    // backend's own reward id. The claim ids are what has to be sent back.
    EXPECT_EQ(grants[0].RewardId(), "quizly.e0");
    EXPECT_EQ(grants[0].ClaimIds, std::vector<std::string>{"rw-quizly-e0"});
    const auto call = functions->Calls.Last("CallAsync");
    EXPECT_EQ(call.Args["name"], "GetUserData");
    EXPECT_EQ(call.Args["data"], (nlohmann::json{{"adid", "adid-1"}, {"app_id", "quellin_android"}, {"network_name", "Meta"}}));
}

TEST_F(ExternalOffersFacadeTest, AnUnreachableBackendIsReportedOnceAndTheStartStillEnds) {
    // Three frames are stepped, though one is enough for the call, to show that the error is not
    // repeated. The start ends without rewards or events being announced, so a game waiting for
    // the initialized event is not left hanging.
    functions->Script.Next("GetUserData", sdk::FakeScript::Answer::Fail("no functions base URL is set"));
    Start(Params());
    driver.Step(3);
    EXPECT_EQ(errors, std::vector<std::string>{"backend_unreachable"});
    EXPECT_EQ(events, std::vector<std::string>{"initialized"});
    EXPECT_EQ(log.Count("[PemrakExternalOffers] [backend_unreachable] getUserData failed: no functions base URL is set"), 1u);
}

TEST_F(ExternalOffersFacadeTest, WithoutConfigurationItRunsManualAndStillFetches) {
    // With no configuration there is no managed flow, so handing over a popup root logs a warning
    // and showing a popup is refused. The fetch goes on, but the fixture's eligible reward raises
    // no rewards event here.
    provider->Values.clear();
    PemrakExternalOffers& facade = Start(Params());
    facade.SetPopupsRoot(popups);
    EXPECT_FALSE(facade.TryShowOfferPopup(nullptr, nullptr));
    driver.Step();
    EXPECT_TRUE(log.Contains("running in manual mode"));
    EXPECT_TRUE(log.Contains("SetPopupsRoot needs the offers remote configs"));
    EXPECT_EQ(events, (std::vector<std::string>{"events", "initialized"}));
}

TEST_F(ExternalOffersFacadeTest, ADisabledConfigurationAsksTheBackendNothing) {
    // Switched off is not the same as unconfigured. No call goes out, not even the initialized
    // event is raised, and the popup root is accepted without the warning seen in manual mode.
    provider->Values["external_offers_config"] = R"({"is_enabled":false})";
    PemrakExternalOffers& facade = Start(Params());
    facade.SetPopupsRoot(popups);
    driver.Step(3);
    EXPECT_EQ(functions->Calls.Count("CallAsync"), 0u);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(facade.TryShowOfferPopup(nullptr, nullptr));
    EXPECT_FALSE(log.Contains("SetPopupsRoot needs"));
}

TEST_F(ExternalOffersFacadeTest, APopupIsPreparedOnceAndOpensWithItsRewardsAndDelayedCloseButton) {
    PemrakExternalOffers& facade = Start(Params());
    facade.SetPopupsRoot(popups);
    facade.SetRewardIconResolver([](const std::string&) { return engine::Sprite::Named("coin"); });
    // The popup root has already made the flow prepare this popup, so the request joins that work.
    // Both end with the same popup object, from one asset load.
    auto again = facade.PreloadOfferPopupAsync("quizly", "e1", popups);
    driver.Step(2);
    EXPECT_EQ(assets->Calls.Count("LoadAssetAsync"), 1u) << "the flow's preload and ours shared one load";
    UI::OfferPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(again.Result().Get(), popup);
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf()) << "prepared hidden";

    const Flow::OfferCallData level{{"level", 2}};
    ASSERT_TRUE(facade.TryShowOfferPopup(&level, nullptr));
    driver.Step();
    EXPECT_EQ(popup->State(), UI::OfferPopupState::Opening);
    EXPECT_EQ(popup->RewardRowCount(), 2u);
    engine::GameObject* close = &popup->_closeButton->GetGameObject();
    EXPECT_FALSE(close->ActiveSelf()) << "the close button waits its delay";
    // A game often stops its time while a popup is up. With the scale at 0 the fade and the close
    // button's delay must still advance, which the next two steps check at 0.3 and about 2.1
    // seconds.
    driver.Runtime.Time().SetTimeScale(0);
    driver.StepSeconds(0.3);
    EXPECT_EQ(popup->State(), UI::OfferPopupState::Opened) << "fades on unscaled time";
    EXPECT_FLOAT_EQ(popup->_canvasGroup->Alpha, 1.f);
    EXPECT_FLOAT_EQ(popup->_panel->GetTransform().LocalScale().x, 1.f);
    driver.StepSeconds(1.8);
    EXPECT_TRUE(close->ActiveSelf());

    // The call to action opens the link and closes the popup in one go. The link's placeholders
    // are filled from three places: the adid from the start values, the source and event from the
    // offer, and net-9 from the backend's answer.
    popup->_ctaButton->OnClick.Invoke();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://quizly.example/play?uid=adid-1&src=quizly&evt=e1&net=net-9");
    EXPECT_EQ(popup->State(), UI::OfferPopupState::Closing);
    driver.StepSeconds(0.3);
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
}

TEST_F(ExternalOffersFacadeTest, TheWidgetComesOnceThePopupWasSeen) {
    PemrakExternalOffers& facade = Start(Params());
    facade.SetPopupsRoot(popups);
    facade.SetWidgetsRoot(widgets);
    driver.Step(2);
    // Both roots are set and two frames have passed, so what still holds the widget back is that
    // the popup has not been shown.
    EXPECT_EQ(facade.ManagedFlow()->WidgetOf("quizly"), nullptr);
    ASSERT_TRUE(facade.TryShowOfferPopup(nullptr, nullptr));
    driver.Step(2);
    UI::OfferWidget* widget = facade.ManagedFlow()->WidgetOf("quizly");
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetGameObject().Parent(), widgets);
    // Closed at once, without a fade, so that the Opening state seen below can come from the tap
    // alone.
    Popup()->Close(true);
    widget->GetGameObject().GetComponent<engine::Button>()->OnClick.Invoke();
    driver.Step();
    EXPECT_EQ(Popup()->State(), UI::OfferPopupState::Opening) << "a tap on the widget opens its popup";
}

TEST_F(ExternalOffersFacadeTest, ATemplateWithoutThePopupIsRefusedAndReleased) {
    // The template loads but carries no popup component. The facade refuses it, gives the asset
    // back and reports it as missing, once over three frames.
    assets->Assets["quizly.e1"] = {{"root", {{"name", "Bare"}}}};
    PemrakExternalOffers& facade = Start(Params());
    facade.SetPopupsRoot(popups);
    driver.Step(3);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "popup_asset_missing"), 1);
    EXPECT_EQ(assets->Calls.Count("Release"), 1u);
    EXPECT_FALSE(facade.TryShowOfferPopup(nullptr, nullptr));
}

TEST_F(ExternalOffersFacadeTest, AnUnknownComponentKindRunsNothingAndLoadsNothing) {
    // A component kind the loader does not know rejects the template. The kind is named in the
    // log, and the event then ends like one whose asset is missing.
    assets->Assets["quizly.e1"] = {{"root", {{"name", "Evil"}, {"components", {{{"kind", "Script"}}}}}}};
    PemrakExternalOffers& facade = Start(Params());
    facade.SetPopupsRoot(popups);
    driver.Step(3);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(log.Contains("unknown component kind \"Script\""));
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "popup_asset_missing"), 1);
}

TEST_F(ExternalOffersFacadeTest, ClaimsDropEmptyIdsAndCarryTheDaysSinceInstall) {
    PemrakExternalOffers& facade = Start(Params());
    driver.Step();
    // The empty ids are removed and the order kept, so a and b are sent. The second list has
    // nothing left after that and makes no call: the two calls counted are the user data request
    // and one claim.
    const std::vector<std::string> ids{"a", "", "", "b"};
    facade.ClaimRewards(&ids);
    const std::vector<std::string> empties{"", ""};
    facade.ClaimRewards(&empties);
    driver.Step();
    const auto claims = functions->Calls.Calls("CallAsync");
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[1].Args["data"]["reward_ids"], (nlohmann::json{"a", "b"}));
    EXPECT_EQ(claims[1].Args["data"]["days_since_install"], 2) << "2025-12-30 to the clock's 2026-01-01";
}

TEST_F(ExternalOffersFacadeTest, AnR2SourceRewritesPlaceholdersAndAuthorizesOnlyItsOwnUrls) {
    // Surplus slashes are trimmed where the parts meet, and the base ends in exactly one. The
    // doubled slash after the host and those around the folder therefore cannot produce an address
    // that differs from the catalog's own.
    Assets::R2AssetSource source("http://127.0.0.1:9//", "/offers/live/", "catalog_live.json");
    EXPECT_EQ(source.Base(), "http://127.0.0.1:9/offers/live/");
    EXPECT_EQ(source.CatalogUrl(), "http://127.0.0.1:9/offers/live/catalog_live.json");
    EXPECT_EQ(source.TransformId("https://pemrak-offers.invalid/a/b.json"), "http://127.0.0.1:9/offers/live/a/b.json");
    source.SetToken("t");
    engine::WebRequestOptions own{.Url = "http://127.0.0.1:9/offers/live/x"};
    source.Authorize(own);
    EXPECT_EQ(own.Headers, (engine::WebHeaders{{"Authorization", "Bearer t"}}));
    EXPECT_FALSE(source.Owns("https://elsewhere/x"));
}

TEST_F(ExternalOffersFacadeTest, AnEventWithoutRewardsIsReportedOnceAndNeverOffered) {
    // The event e9 is in the backend's answer but not in the configuration. Its reward cannot be
    // turned into a grant, so its id is claimed straight away and no listener hears of it.
    functions->SetResult("GetUserData", {{"active_events", {{{"source", "quizly"}, {"event_id", "e9"}}}},
                                         {"eligible_rewards", {{{"reward_id", "rw-9"}, {"source", "quizly"}, {"event_id", "e9"}}}}});
    PemrakExternalOffers& facade = Start(Params());
    // Asked too early, before a popup root is set, the facade logs this and returns false. It does
    // not remember the request for later.
    EXPECT_FALSE(facade.TryShowOfferPopup(nullptr, nullptr));
    EXPECT_TRUE(log.Contains("TryShowOfferPopup called before SetPopupsRoot"));
    facade.SetPopupsRoot(popups);
    driver.Step(2);
    // The reward is looked at before the offer, which gives this order, and each is reported once.
    // No asset is requested for an event without configuration.
    EXPECT_EQ(errors, (std::vector<std::string>{"reward_config_missing", "offer_config_missing"}));
    EXPECT_TRUE(grants.empty());
    EXPECT_EQ(functions->Calls.Last("CallAsync").Args["data"]["reward_ids"], nlohmann::json{"rw-9"})
        << "acknowledged at once, so the backend stops offering it";
    EXPECT_FALSE(facade.TryShowOfferPopup(nullptr, nullptr));
    EXPECT_EQ(assets->Calls.Count("LoadAssetAsync"), 0u);
}

TEST_F(ExternalOffersFacadeTest, AWidgetThatLoadsAfterItsRootWentIsDestroyed) {
    PemrakExternalOffers& facade = Start(Params());
    facade.SetPopupsRoot(popups);
    facade.SetWidgetsRoot(widgets);
    driver.Step(2);
    // By now the popup has been loaded by the two frames above, so the next load is the widget's.
    // It is held open until the root has been withdrawn.
    assets->Script.Next("LoadAssetAsync", sdk::FakeScript::Answer::LateSuccess());
    ASSERT_TRUE(facade.TryShowOfferPopup(nullptr, nullptr));
    facade.ClearWidgetsRoot(widgets);
    // The load succeeds after its root is gone. The widget must not be attached to the old node,
    // so the node ends with no children.
    assets->Script.DeliverLate();
    driver.Step();
    EXPECT_EQ(facade.ManagedFlow()->WidgetOf("quizly"), nullptr);
    EXPECT_EQ(widgets->ChildCount(), 0u);
}

TEST_F(ExternalOffersFacadeTest, ASourceUntouchedForItsInactiveDaysLosesPopupAndWidget) {
    PemrakExternalOffers& facade = Start(Params());
    facade.SetPopupsRoot(popups);
    facade.SetWidgetsRoot(widgets);
    driver.Step(2);
    ASSERT_TRUE(facade.TryShowOfferPopup(nullptr, nullptr));
    driver.Step();
    Popup()->Close(true);
    ASSERT_NE(facade.ManagedFlow()->WidgetOf("quizly"), nullptr);
    // Moves the clock on by 14 days, that is 336 hours, in one jump. From then on the source
    // counts as inactive and its popup is refused, although the backend's answer has not changed.
    driver.Clock.SetUtc(driver.Clock.UtcNow() + std::chrono::hours(24 * 14));
    EXPECT_TRUE(facade.ManagedFlow()->IsInactive("quizly")) << "14 days after it was first met";
    EXPECT_FALSE(facade.TryShowOfferPopup(nullptr, nullptr));
    // Handing over the same root again, then one frame, is enough for the widget to be removed.
    facade.SetWidgetsRoot(widgets);
    driver.Step();
    EXPECT_EQ(facade.ManagedFlow()->WidgetOf("quizly"), nullptr);
}

TEST_F(ExternalOffersFacadeTest, AWidgetRootHandsItsNodeOverOnceTheFacadeExistsAndTakesItBack) {
    engine::GameObject& node = scene->CreateObject("WidgetRoot");
    // The component sits in the scene before a facade exists. It waits without error and registers
    // its node within two frames of the start, so scene and facade may be set up in either order.
    auto& root = node.AddComponent<UI::OfferWidgetRoot>();
    driver.Step(2);
    EXPECT_FALSE(root.Registered()) << "no facade yet";
    PemrakExternalOffers& facade = Start(Params());
    facade.SetPopupsRoot(popups);
    driver.Step(2);
    EXPECT_TRUE(root.Registered());
    ASSERT_TRUE(facade.TryShowOfferPopup(nullptr, nullptr));
    driver.Step(2);
    ASSERT_NE(facade.ManagedFlow()->WidgetOf("quizly"), nullptr);
    EXPECT_EQ(facade.ManagedFlow()->WidgetOf("quizly")->GetGameObject().Parent(), &node);
    // Destroying the node withdraws it from the facade too, so the flow forgets the widget that
    // was hanging there and keeps no reference to it.
    driver.Runtime.Destroy(node);
    driver.Step();
    EXPECT_EQ(facade.ManagedFlow()->WidgetOf("quizly"), nullptr);
}

TEST_F(ExternalOffersFacadeTest, WithoutAUrlOpenerTheStartFailsAndAThrowingListenerStopsNothing) {
    ExternalOffersInitParams params = Params();
    // Unlike empty parameters, a missing opener does not throw from Initialize. The failure comes
    // later as an error, and the initialized event is held back.
    params.UrlOpener = nullptr;
    PemrakExternalOffers& facade = Start(params);
    facade.OfferPopupOpened.Add([](const std::string&, const std::string&) { throw std::runtime_error("listener broke"); });
    driver.Step(2);
    EXPECT_EQ(errors, std::vector<std::string>{"initialization_failed"});
    EXPECT_TRUE(std::find(events.begin(), events.end(), "initialized") == events.end());
    EXPECT_TRUE(log.Contains("Initialization failed: SetUrlOpener must be called before InitializeAsync."));

    // A failed start can be repeated with complete parameters. The throwing listener added before
    // it still fires, so the facade and its listeners carry over.
    Start(Params());
    facade.SetPopupsRoot(popups);
    driver.Step(2);
    ASSERT_TRUE(facade.TryShowOfferPopup(nullptr, nullptr));
    driver.Step();
    // The exception is caught and logged around the listener, so it does not reach the popup's
    // opening.
    EXPECT_TRUE(log.Contains("[PemrakExternalOffers] Event handler threw: listener broke"));
    EXPECT_EQ(Popup()->State(), UI::OfferPopupState::Opening) << "the popup stays open";
}

} // namespace
