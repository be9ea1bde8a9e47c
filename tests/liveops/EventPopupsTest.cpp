/*
 * Runs the event popups and home buttons frame by frame and reads the state of their widgets. A
 * test builds an in-app message, turns it into popup data either directly with DataOf or by
 * handing it to the event manager, shows it and steps the driver before looking. The manager's way
 * is needed where the event itself matters, as with home buttons or an event that outlives its
 * popup. One set of popups serves a whole test, so a later show must also undo what the earlier
 * one left behind. Game time moves by driver steps and clock jumps, while picture downloads need
 * real time.
 */
#include "EventsFixture.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/services/PngCodec.h"
#include "engine/services/TextureDownloader.h"
#include "engine/tasks/MainThread.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "liveops/InGameEventUtils.h"
#include "liveops/KinoaDUIBadgeData.h"
#include "liveops/KinoaDUIButtonData.h"
#include "liveops/KinoaDUITextData.h"
#include "liveops/ui/DUIBadge.h"
#include "liveops/ui/DUICtaBtn.h"
#include "liveops/ui/DUIElementLayout.h"
#include "liveops/ui/DUIImage.h"
#include "liveops/ui/DUIOffersPopup.h"
#include "liveops/ui/DUIOneCtaTemplate.h"
#include "liveops/ui/DUIPnlLoading.h"
#include "liveops/ui/DUIProgressionEvent.h"
#include "liveops/ui/DUIProgressionEventReward.h"
#include "liveops/ui/DUIText.h"
#include "liveops/ui/EventPopupsBuilder.h"
#include "liveops/ui/InGameEventMenuButton.h"
#include "liveops/ui/PnlHomeButtons.h"
#include "shop/ui/UIIapPriceTexts.h"
#include "support/LocalHttpServer.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace liveops_tests {
namespace {

using InGameEvents::KinoaDUIButtonData;

// The three event popups and the home buttons built as the game builds them,
// in the home scene over the fake LiveOps service, with a loopback picture server.
class EventPopupsTest : public EventsFixture {
protected:
    EventPopupsTest() {
        // Layout warnings are given once per value, so what earlier tests already triggered has to
        // be forgotten or the exact counts below would come out too low.
        DUIElementLayout::ResetWarnings();
        engine::GameObject& canvas = *ui->GetGameObject().Parent();
        popups = EventPopupsBuilder::AddAll(*ui, canvas);
        server.Get("/art.png", [](const httplib::Request&, httplib::Response& response) {
            engine::PixelBuffer art;
            art.Width = 4;
            art.Height = 2;
            // Four bytes per pixel make 4 * 2 * 4 = 32 bytes. The width of 4 is what a test later
            // uses to recognise this picture in the popup.
            art.Rgba.assign(4 * 2 * 4, 200);
            auto png = engine::PngCodec::Encode(art);
            response.set_content(std::string(png->begin(), png->end()), "image/png");
        });
        server.Get("/missing.png", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    }
    // The popup registry is static and outlives the fixture, so both template keys go back to the
    // plain DynamicUIGroup for whatever test runs next in the process.
    ~EventPopupsTest() override {
        DynamicUIGroup::RegisterPopup("ProgressionEvent", typeid(DynamicUIGroup));
        DynamicUIGroup::RegisterPopup("OneCtaTemplate", typeid(DynamicUIGroup));
    }

    // Builds a progression event whose goal counts as reached when current equals total. The
    // rewards hang on the claim button, so zero rewards leave that button with an empty resource
    // list.
    static sdk::InAppMessagePtr Progression(const std::string& uuid, double current, double total, int rewards) {
        auto message = std::make_shared<sdk::InAppMessage>();
        message->Uuid = uuid;
        message->MessageId = "msg-" + uuid;
        sdk::InAppCustomTemplateData data;
        data.TemplateKey = "ProgressionEvent";
        data.Texts.push_back({"title", std::string("LINES"), {}});
        sdk::InAppCustomButton claim;
        claim.Id = "claim_btn";
        claim.Click = sdk::InAppClickConfig{sdk::InAppClickConfig::Kind::CollectResource, ""};
        // The amounts 10, 11, 12 and so on make each reward differ from its neighbours.
        for (int i = 0; i < rewards; ++i) claim.Resources.push_back({"Coin", 10 + i, ""});
        data.Buttons.push_back(claim);
        message->CustomTemplate = data;
        message->ProgressionScore = sdk::InAppProgressionScore{current, total};
        message->Capping = sdk::InAppMessageCapping{sdk::InAppEligibilityLimit{1, 1}};
        return message;
    }
    // Builds a message with one text and one action button. Fine print and header are left out on
    // purpose, since a test checks that their places stay hidden; withClose decides only whether a
    // close_btn entry exists.
    static sdk::InAppMessagePtr OneCta(const std::string& uuid, bool withClose) {
        auto message = std::make_shared<sdk::InAppMessage>();
        message->Uuid = uuid;
        message->MessageId = "msg-" + uuid;
        message->Name = "Gift";
        sdk::InAppCustomTemplateData data;
        data.TemplateKey = "OneCtaTemplate";
        data.Texts.push_back({"upper_txt", std::string("A gift"), {}});
        sdk::InAppCustomButton cta;
        cta.Id = "cta_btn";
        cta.Label = "TAKE";
        cta.Click = sdk::InAppClickConfig{sdk::InAppClickConfig::Kind::CollectResource, ""};
        data.Buttons.push_back(cta);
        if (withClose) {
            sdk::InAppCustomButton close;
            close.Id = "close_btn";
            close.Click = sdk::InAppClickConfig{sdk::InAppClickConfig::Kind::Close, ""};
            data.Buttons.push_back(close);
        }
        message->CustomTemplate = data;
        return message;
    }
    // The offer with a picture at `path` of the loopback server.
    sdk::InAppMessagePtr OfferWithPicture(const std::string& uuid, const std::string& path) const {
        auto message = Offer(uuid, 0, 1, "Close");
        sdk::InAppCustomImage image;
        image.Id = "popup_img";
        // The path picks the server's behaviour: /art.png answers with the small picture,
        // /missing.png with a 404, and /slow waits until ReleaseSlow.
        image.Picture = sdk::InAppPicture{sdk::InAppPicture::ContentType::WebUrl, server.Url(path)};
        message->CustomTemplate->Images.push_back(image);
        return message;
    }
    // Goes around the event manager, so the manager does not know an event shown this way. The
    // cast gives null if the message yields data of another kind.
    static std::shared_ptr<DUIData> DataOf(const sdk::InAppMessagePtr& message) {
        return std::dynamic_pointer_cast<DUIData>(InGameEvents::InGameEventUtils::CreateDynamicUIGroupData(*message));
    }
    // Steps frames until `done`, letting the picture downloads of worker threads land.
    bool StepUntil(const std::function<bool()>& done) {
        // Up to 600 rounds with a 2 ms sleep give the worker threads at least 1.2 seconds of real
        // time, and a download that never lands ends in false instead of a hang.
        for (int i = 0; i < 600; ++i) {
            if (done()) return true;
            driver.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Looks once more, because the last step may have been the one that finished the work.
        return done();
    }
    void StepSeconds(double seconds) {
        // A second is 60 frames. Adding 0.5 before the cut to int rounds to the nearest frame, so
        // 1.9 seconds gives 114 even if the product lands just below it.
        for (int frames = static_cast<int>(seconds * 60 + 0.5); frames > 0; --frames) driver.Step();
    }
    // The device clock moves on by `seconds`; then the countdowns get a second to look at it.
    void JumpSeconds(int64_t seconds) {
        // Only the wall clock jumps here; the frames that follow are few, so timers that count
        // frame time see one second and not the whole jump.
        driver.Clock.SetUtc(driver.Clock.UtcNow() + std::chrono::seconds(seconds));
        StepSeconds(1);
    }
    // The weak handle is tested first, as the object may be gone. ActiveInHierarchy also takes the
    // parents into account, so an active widget under a hidden panel counts as not shown.
    static bool Shown(const engine::Weak<engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }
    template <class W>
    static bool ShownWidget(const engine::Weak<W>& widget) { return widget && widget->GetGameObject().ActiveInHierarchy(); }

    EventPopupsBuilder::Parts popups;
    LocalHttpServer server;
};

// The same button goes through all three cases, so each one also has to clear the look of the one
// before: Billing must take off the ad mark that ShowAd put on, and Close must take off the price.
TEST_F(EventPopupsTest, TheCallToActionShowsThePriceTheAdMarkOrItsLabelByItsAction) {
    DUICtaBtn& cta = *popups.Offers->_btnCta;
    struct Case {
        sdk::InAppClickConfig::Kind Kind;
        bool Label, Price, Ads;
    };
    using K = sdk::InAppClickConfig::Kind;
    sdk::StoreSdk::Product pack;
    pack.Definition = {"event.pack", sdk::StoreSdk::ProductType::Consumable};
    pack.Metadata = {"$1.99", 1.99, "USD", "event.pack"};
    // The product goes into the store before the store manager starts, so its price is already
    // there when the button asks for it.
    store->AddProduct(pack);
    StartStoreManager();
    for (const Case& c : {Case{K::ShowAd, true, false, true}, Case{K::Billing, false, true, false}, Case{K::Close, true, false, false}}) {
        sdk::InAppCustomButton button;
        button.Id = "cta_btn";
        button.Label = "GET";
        button.Click = sdk::InAppClickConfig{c.Kind, ""};
        // Each case carries the package, which shows that the price depends on the click action
        // and not on a package being present.
        button.Packages = sdk::InAppPackages{"event.pack", "", "", ""};
        KinoaDUIButtonData data(button);
        cta.SetData(&data);
        SCOPED_TRACE(data.ClickActionType);
        EXPECT_EQ(cta._btnText->GetGameObject().ActiveSelf(), c.Label);
        EXPECT_EQ(cta._iapPriceTexts->GetGameObject().ActiveSelf(), c.Price);
        EXPECT_EQ(cta._pnlAds->ActiveSelf(), c.Ads);
        if (c.Label) EXPECT_EQ(cta._btnText->GetText(), "GET");
        if (c.Price) EXPECT_EQ(cta._iapPriceTexts->txtPrice->GetText(), "$1.99");
    }
}

TEST_F(EventPopupsTest, RemoteLooksFallBackToTheDesignWithOneWarningEach) {
    DUIBadge& badge = *popups.OneCta->_pnlPriceCutBadge;
    // Colour and position are noted before any remote data touches the badge, as they are what it
    // must return to.
    const engine::Color designed = badge._imgBadge->GetColor();
    const engine::Vector2 designedAt = badge.GetTransform().AnchoredPosition();

    // A background colour without a background picture tints the designed picture.
    sdk::InAppCustomText text{"price_cut_badge_txt", std::string("-50%"), {{"bg_color", "#00FF00"}, {"position", "[10, 20]"}}};
    InGameEvents::KinoaDUIBadgeData green(text);
    badge.SetData(&green);
    EXPECT_EQ(badge._imgBadge->GetColor(), engine::Color(0, 1, 0, 1));
    EXPECT_EQ(badge._txt->GetText(), "-50%");
    EXPECT_EQ(badge.GetTransform().AnchoredPosition(), (engine::Vector2{10, 20}));

    // Bad values, twice: the design comes back, each value is warned about once.
    text.CustomFields = {{"bg_color", "green"}, {"position", "[9000, 0]"}};
    InGameEvents::KinoaDUIBadgeData bad(text);
    badge.SetData(&bad);
    // The same data a second time must change nothing and add no second warning, which the counts
    // of 1 below rely on.
    badge.SetData(&bad);
    EXPECT_EQ(badge._imgBadge->GetColor(), designed);
    EXPECT_EQ(badge.GetTransform().AnchoredPosition(), designedAt) << "nothing leaves its popup";
    EXPECT_EQ(log.Count("The bg_color of <<price_cut_badge_txt>> cannot be read"), 1u);
    EXPECT_EQ(log.Count("The position [9000, 0] of <<price_cut_badge_txt>> leaves its popup"), 1u);
}

// Five rewards take two columns and switch off the line at index 2 only; index 4, the last reward,
// keeps its line. Four rewards stay in one column and switch off the line at index 3.
TEST_F(EventPopupsTest, ProgressionRewardsFillOneOrTwoColumnsAndTheLastRowOfEachHidesItsLine) {
    struct Case {
        int Rewards, Columns;
        std::vector<bool> LineShown;
    };
    for (const Case& c : {Case{5, 2, {true, true, false, true, true}}, Case{4, 1, {true, true, true, false}},
                          Case{0, 1, {}}}) {
        SCOPED_TRACE(c.Rewards);
        // The popup is still open from the case before, so it is hidden and given a frame before
        // it is shown again.
        popups.Progression->Hide();
        driver.Step();
        popups.Progression->Show(DataOf(Progression("p" + std::to_string(c.Rewards), 3, 10, c.Rewards)), nullptr);
        driver.Step();
        ASSERT_TRUE(popups.Progression->IsOpen());
        std::vector<bool> lines;
        for (const auto& child : popups.Progression->_rewardContainer->Children())
            if (!child->IsDestroying())
                lines.push_back(child->GetComponent<DUIProgressionEventReward>()->_imgEndLine->ActiveSelf());
        EXPECT_EQ(lines, c.LineShown) << "the rows of the event before are gone";
        // Without rewards there are no rows to arrange, so the column count is left unchecked.
        if (c.Rewards > 0) EXPECT_EQ(popups.Progression->_rewardContainerLayoutGroup->ConstraintCount, c.Columns);
    }
}

TEST_F(EventPopupsTest, AReachedGoalOffersTheClaimOnlyAndNoCountdown) {
    auto message = Progression("done", 10, 10, 1);
    // The timer still has an hour to run, so the hidden time panel below is due to the reached
    // goal and not to a missing or ended countdown.
    message->CountdownTimer = sdk::InAppCountdownTimer{1767225600 + 3600, true};
    popups.Progression->Show(DataOf(message), nullptr);
    driver.Step();
    DUIProgressionEvent& popup = *popups.Progression;
    EXPECT_TRUE(popup._btnClaim->GetGameObject().ActiveSelf());
    EXPECT_FALSE(popup._btnGo->GetGameObject().ActiveSelf());
    // The close button is hidden as well, which leaves the claim as the only button of the three
    // on offer.
    EXPECT_FALSE(popup._btnClose->GetGameObject().ActiveSelf());
    EXPECT_TRUE(popup._pnlCongrats->ActiveSelf());
    EXPECT_FALSE(popup._pnlSubTitle->ActiveSelf());
    EXPECT_FALSE(popup._pnlTimeRemaining->ActiveSelf());
    EXPECT_EQ(popup._txtProgress->GetText(), "10/10");
    EXPECT_EQ(popup._txtTitle->GetText(), "LINES");
}

TEST_F(EventPopupsTest, TheCountdownShowsHoursPastADayAndClosesThePopupAtTheEnd) {
    auto message = Offer("timed", 0, 1, "Close");
    message->CountdownTimer = sdk::InAppCountdownTimer{1767225600 + 49 * 3600 + 5 * 60 + 9, true};
    // The message goes through the manager because the end of the test asks whether the event
    // outlives its popup.
    manager->HandleKinoaInAppMessage(message);
    popups.Offers->Show(Event("timed")->EventVisualData->DUIData, nullptr);
    driver.Step();
    ASSERT_TRUE(popups.Offers->IsOpen());
    const std::string shown = popups.Offers->_txtTimeRemaining->Text()->GetText();
    // The hours are not split into days: 49 hours stay 49 instead of becoming two days and one
    // hour. Two texts are accepted because the clock may pass into the next second during the
    // step.
    EXPECT_TRUE(shown == "Ends In: 49:05:09" || shown == "Ends In: 49:05:08") << shown;
    // Moves one second past the end of 49:05:09, then runs a second of frames in which the popup
    // can notice it.
    JumpSeconds(49 * 3600 + 5 * 60 + 10);
    EXPECT_FALSE(popups.Offers->IsOpen()) << "the time is up";
    EXPECT_TRUE(Event("timed")) << "the event itself stays";
}

TEST_F(EventPopupsTest, TheOneButtonPopupShowsItsCloseButtonOnlyWhenTheMessageHasOne) {
    // The case without a close button runs first, so the second show must bring the button back.
    // It also leaves the event with a close button open for the click after the loop.
    for (bool withClose : {false, true}) {
        SCOPED_TRACE(withClose);
        const std::string uuid = withClose ? "with" : "without";
        manager->HandleKinoaInAppMessage(OneCta(uuid, withClose));
        popups.OneCta->Hide();
        driver.Step();
        popups.OneCta->Show(Event(uuid)->EventVisualData->DUIData, nullptr);
        driver.Step();
        ASSERT_TRUE(popups.OneCta->IsOpen());
        EXPECT_EQ(popups.OneCta->_btnClose->GetGameObject().ActiveSelf(), withClose);
        EXPECT_FALSE(popups.OneCta->_txtFinePrint->GetGameObject().ActiveSelf()) << "no fine print in the message";
        EXPECT_FALSE(popups.OneCta->_pnlHeader->GetGameObject().ActiveSelf());
    }
    popups.OneCta->OnCloseClicked();
    EXPECT_FALSE(popups.OneCta->IsOpen());
    // The key ends in the event's uuid, so having been shown is remembered for each event and not
    // for the popup they share.
    EXPECT_TRUE(engine::Preferences::Instance().HasKey("ui_event_has_shown:with"));
}

TEST_F(EventPopupsTest, APopupOpensOnceItsPictureIsInAndClosesWhenThePictureFails) {
    DUIOffersPopup& popup = *popups.Offers;
    // The designed picture is noted before the first show, to be compared after the failed
    // download.
    const engine::Sprite designed = popup._imgPopupBackground->Image()->GetSprite();
    popup.Show(DataOf(OfferWithPicture("art", "/art.png")), nullptr);
    // No frame has been stepped yet, so Show itself must put up the loading panel and keep the
    // popup hidden.
    EXPECT_TRUE(popup.IsLoadingUI());
    EXPECT_FALSE(Shown(popup._pnlPopup)) << "only the loading panel while the picture comes";
    EXPECT_TRUE(ShownWidget(popup._pnlLoading));
    ASSERT_TRUE(StepUntil([&] { return !popup.IsLoadingUI(); }));
    EXPECT_TRUE(popup.IsOpen() && Shown(popup._pnlPopup));
    EXPECT_FALSE(ShownWidget(popup._pnlLoading));
    // Width 4 is that of the served picture, which proves the download was applied and not merely
    // finished.
    EXPECT_EQ(popup._imgPopupBackground->Image()->GetSprite().Pixels()->Width, 4);

    // The next event's picture is missing: the popup gives up, unseen, and the design is back for later.
    popup.Hide();
    driver.Step();
    popup.Show(DataOf(OfferWithPicture("gone", "/missing.png")), nullptr);
    // Loading ends on failure too, so this wait alone does not mean success; IsOpen and
    // LastShowFailed tell the two apart.
    ASSERT_TRUE(StepUntil([&] { return !popup.IsLoadingUI(); }));
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_TRUE(popup.LastShowFailed());
    // The player never saw the event, so it must not be marked as shown.
    EXPECT_FALSE(engine::Preferences::Instance().HasKey("ui_event_has_shown:gone"));
    // The sprite of the earlier event must not linger either: after the failure the popup holds
    // its designed picture, not the 4 pixel wide one.
    EXPECT_EQ(popup._imgPopupBackground->Image()->GetSprite(), designed);
}

TEST_F(EventPopupsTest, ASlowPictureLetsThePlayerCloseTheLoadingPanelAfterTwoSeconds) {
    DUIOffersPopup& popup = *popups.Offers;
    popup.Show(DataOf(OfferWithPicture("slow", "/slow")), nullptr);
    // This is 114 frames, just short of the two seconds; the 12 frames of the next step bring it
    // to 126, past the 120 at which the button is due.
    StepSeconds(1.9);
    EXPECT_FALSE(popup._pnlLoading->_btnClose->GetGameObject().ActiveSelf());
    StepSeconds(0.2);
    ASSERT_TRUE(popup._pnlLoading->_btnClose->GetGameObject().ActiveSelf());
    // Fires the button's own click event instead of calling a popup method, so the wiring between
    // the two is tested as well.
    popup._pnlLoading->_btnClose->OnClick.Invoke();
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_FALSE(popup.IsLoadingUI());
    server.ReleaseSlow();
    // Waits until the released download has fully landed. Without that the last check would pass
    // simply because the answer was still on its way.
    ASSERT_TRUE(StepUntil([] { return engine::TextureDownloader::Instance().PendingCount() == 0; }));
    EXPECT_FALSE(popup.IsOpen()) << "the cancelled picture opens nothing";
}

TEST_F(EventPopupsTest, HomeButtonsFollowTheEventsInArrivalOrderAndComeBackForTheSameEvent) {
    engine::GameObject& home = Create("Home");
    PnlHomeButtons& panel = EventPopupsBuilder::BuildHomeButtons(home, "home");
    // B comes before A so that arrival order and alphabetical order differ.
    for (const std::string& uuid : {"B", "A"}) manager->HandleKinoaInAppMessage(Offer(uuid, 0, -1));
    driver.Step();
    // This one arrives after a frame has run, so the panel must also take in events that come once
    // its first buttons exist.
    manager->HandleKinoaInAppMessage(Offer("C", 0, -1));
    auto expired = Offer("old", 0, -1);
    // The countdown ended five seconds before the event arrives.
    expired->CountdownTimer = sdk::InAppCountdownTimer{1767225600 - 5, true};
    manager->HandleKinoaInAppMessage(expired);
    driver.Step();
    // Lists only the active buttons, because the panel keeps the button of an ended event and
    // merely switches it off.
    auto ids = [&] {
        std::vector<std::string> shown;
        for (const auto& button : panel.Buttons())
            if (button->GetGameObject().ActiveSelf()) shown.push_back(button->EventId());
        return shown;
    };
    EXPECT_EQ(ids(), (std::vector<std::string>{"B", "A", "C"})) << "an ended event gets no button";

    // The address is noted before the event goes away, to find out afterwards whether the button
    // was reused or built anew.
    InGameEventMenuButton* a = panel.Buttons()[1].Get();
    manager->DeactiveEvent("A");
    // No frame is stepped in between, so the panel has to react while the event is being
    // deactivated.
    EXPECT_EQ(ids(), (std::vector<std::string>{"B", "C"}));
    manager->HandleKinoaInAppMessage(Offer("A", 0, -1));
    // A takes its old place between B and C again, although it has now arrived last.
    EXPECT_EQ(ids(), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(panel.Buttons()[1].Get(), a) << "the same button again";
}

TEST_F(EventPopupsTest, AHomeButtonCountsDownTapsToItsPopupAndReportsItsTap) {
    engine::GameObject& home = Create("Home");
    PnlHomeButtons& panel = EventPopupsBuilder::BuildHomeButtons(home, "home");
    auto message = Offer("goal", 0, -1, "Close");
    message->CountdownTimer = sdk::InAppCountdownTimer{1767225600 + 2 * 3600 + 3 * 60 + 4, true};
    message->ProgressionScore = sdk::InAppProgressionScore{3, 10};
    // The lambda is called on the spot to fill in the button. It has no click action, only the
    // tracking id and how often to send it.
    message->CustomTemplate->Buttons.push_back([] {
        sdk::InAppCustomButton lobby;
        lobby.Id = "lobby_btn";
        lobby.CustomFields = {{"firebase_tracking_id", "event_lobby_tap"}, {"send_firebase_event_frequency", "OnlyOne"}};
        return lobby;
    }());
    manager->HandleKinoaInAppMessage(message);
    driver.Step();
    ASSERT_EQ(panel.Buttons().size(), 1u);
    InGameEventMenuButton& button = *panel.Buttons()[0];
    // The time left is 2 hours, 3 minutes and 4 seconds, or one second less if the clock moved on
    // during the step.
    const std::string left = button._txtTime->GetText();
    EXPECT_TRUE(left == "02:03:04" || left == "02:03:03") << left;

    button.OnClick();
    driver.Step();
    EXPECT_TRUE(popups.Offers->IsOpen() && popups.Offers->EventId() == "goal") << "its popup opens";
    // The key joins the event's id and the tracking id, so the single report is remembered for
    // this event alone.
    EXPECT_TRUE(Prefs().HasKey("analytics-goal-event_lobby_tap")) << "its one report is sent";

    // Another event holds the popup: the button says why nothing opens.
    manager->HandleKinoaInAppMessage(Offer("other", 0, -1, "Close"));
    driver.Step();
    InGameEventMenuButton& other = *panel.Buttons()[1];
    other.OnClick();
    EXPECT_EQ(Notice(), InGameEventMenuButton::CannotShowNotice);

    // One second past the end of 2:03:04, after which the home button must hide by itself.
    JumpSeconds(2 * 3600 + 3 * 60 + 5);
    EXPECT_FALSE(button.GetGameObject().ActiveSelf()) << "the time is up";
}

} // namespace
} // namespace liveops_tests
