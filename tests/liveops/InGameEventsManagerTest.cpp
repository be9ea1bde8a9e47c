/*
 * Follows live events through the events manager, from delivery to claim, on a clock the tests
 * step by hand. A delivered message becomes an event or updates one, a queue opens the popups one
 * at a time, and a tapped button claims through the service, an ad or a purchase before the event
 * ends at its limit. Scripted late answers from the fake service and store let a test look at the
 * state between request and answer, so they must be set before the call they answer. Popup, player
 * record and logs are shared within a test, so an open popup or notice has to be closed before the
 * next one can be observed.
 */
#include "liveops/EventsFixture.h"

#include "engine/platform/FileSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SaveWriter.h"
#include "liveops/InGameEventDisplayScheduler.h"

namespace {

using liveops_tests::EventsFixture;
using E = InGameEvents::KinoaInAppMessageEventData;
using shop_tests::Format;

class InGameEventsManagerTest : public EventsFixture {
protected:
    // The messages go in without a step between them, so the queue first looks when all of them
    // have arrived.
    void Deliver(const std::vector<sdk::InAppMessagePtr>& messages) {
        for (const auto& message : messages) manager->HandleKinoaInAppMessage(message);
    }
    std::vector<std::string> Live() const {
        std::vector<std::string> ids;
        for (const auto& event : manager->Events) ids.push_back(event->Id());
        return ids;
    }
    // Frees the popup for the queue, which does not open another event while this one is showing.
    void ClosePopup() { popup->Hide(); }
    std::string PopupEvent() const { return popup->IsOpen() ? popup->EventId() : std::string(); }
};

TEST_F(InGameEventsManagerTest, NewInstancesBecomeEventsInArrivalOrderAndTheSameInstanceUpdatesInPlace) {
    Deliver({Offer("b"), Offer("a"), Offer("c")});
    EXPECT_EQ(Live(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(activated, (std::vector<std::string>{"b", "a", "c"}));

    // The pointer is kept so that the later comparison proves the update changed this very object,
    // which others may be holding.
    auto event = Event("a");
    auto newer = Offer("a", 0, 1, "CollectResource", 75);
    newer->Name = "Changed";
    manager->HandleKinoaInAppMessage(newer);
    EXPECT_EQ(manager->Events.size(), 3u);
    EXPECT_EQ(activated.size(), 3u) << "an update raises nothing";
    EXPECT_EQ(Event("a"), event) << "the same event";
    EXPECT_EQ(Event("a")->InAppMessage->Name, "Changed");
    // A null message is ignored and neither adds nor removes an event.
    manager->HandleKinoaInAppMessage(nullptr);
    EXPECT_EQ(manager->Events.size(), 3u);
}

TEST_F(InGameEventsManagerTest, AReachedProgressionGoalQueuesThePopupAgainOthersDoNot) {
    struct Case {
        const char* id;
        bool command;
        double current, total;
        bool queued;
    };
    // The popup comes back only with a command and a goal above zero that is reached. 10 of 10
    // passes, 3 of 10 does not, 0 of 0 has no goal, and 10 of 10 without a command stays quiet.
    const Case cases[] = {{"reached", true, 10, 10, true},
                          {"open", true, 3, 10, false},
                          {"no-goal", true, 0, 0, false},
                          {"no-command", false, 10, 10, false}};
    for (const Case& c : cases) {
        // The first delivery opens the popup in any case, so it has to be shown and closed before
        // a second show can be credited to the update.
        manager->HandleKinoaInAppMessage(Offer(c.id));
        driver.StepSeconds(0.3);
        ASSERT_EQ(PopupEvent(), c.id);
        ClosePopup();
        auto update = Offer(c.id);
        update->ProgressionScore = sdk::InAppProgressionScore{c.current, c.total};
        if (c.command) update->Command = sdk::InAppCommand{"ScoreChanged"};
        // The counter runs on across the cases, so each one compares the difference and not the
        // total.
        const int before = popup->shows;
        manager->HandleKinoaInAppMessage(update);
        driver.StepSeconds(0.5);
        EXPECT_EQ(popup->shows - before, c.queued ? 1 : 0) << c.id;
        ClosePopup();
    }
}

TEST_F(InGameEventsManagerTest, TheIgnoreListDropsMessagesAndRemovesTheFirstLiveEventOfAnId) {
    auto first = Offer("one");
    auto second = Offer("two");
    // Two instances now share one message id, so the ignored id matches both, yet only the earlier
    // one is removed.
    second->MessageId = first->MessageId;
    Deliver({first, second, Offer("three")});
    // The empty string and the number stand in the list to show that odd entries do not stop the
    // valid id from working.
    manager->ApplyRemoteConfig(R"(["msg-one", "", 7])");
    EXPECT_EQ(Live(), (std::vector<std::string>{"two", "three"})) << "only the first of that message";
    EXPECT_EQ(deactivated, (std::vector<std::string>{"one"}));
    manager->HandleKinoaInAppMessage(Offer("one"));
    EXPECT_EQ(Live(), (std::vector<std::string>{"two", "three"})) << "an ignored message is dropped";

    // An empty config clears the list. The accepted event joins at the end, since it is new and
    // does not get its old place back.
    manager->ApplyRemoteConfig("");
    manager->HandleKinoaInAppMessage(Offer("one"));
    EXPECT_EQ(Live(), (std::vector<std::string>{"two", "three", "one"})) << "accepted again";
    // Text that cannot be parsed leaves the ignore list empty and the live events alone.
    manager->ApplyRemoteConfig("not json");
    EXPECT_TRUE(manager->IgnoredIds().empty());
    EXPECT_EQ(Live().size(), 3u);
}

TEST_F(InGameEventsManagerTest, ShowingAtOnceAnswersForUnknownEventsBusyPopupsAndEventsWithoutAPopup) {
    auto wheel = Offer("wheel");
    // No popup data is built for this template, but the message still becomes a live event.
    wheel->CustomTemplate->TemplateKey = "Wheel";
    Deliver({Offer("a"), Offer("b"), wheel});
    driver.StepSeconds(0.1);
    ASSERT_EQ(PopupEvent(), "a") << "the queue opened the first";
    // True covers both an event already on screen and one with nothing to open; false means the
    // event was not shown, because the popup is taken or the id is unknown.
    EXPECT_TRUE(manager->ShowEventPopup("a")) << "already shown";
    EXPECT_FALSE(manager->ShowEventPopup("b")) << "the popup shows another event";
    EXPECT_FALSE(manager->ShowEventPopup("nobody"));
    EXPECT_TRUE(manager->ShowEventPopup("wheel")) << "no popup: nothing opens";
    EXPECT_EQ(PopupEvent(), "a");
}

TEST_F(InGameEventsManagerTest, TheQueueOpensInAscendingOrderOneAtATimeAndOnlyWherePopupsMayShow) {
    // Popups may not open in this scene, so the queue fills up and its order can be read. The
    // fixture's popup must not be touched from here on.
    driver.Runtime.Scenes().LoadScene("_Tilvaro/Scenes/Gameplay");
    driver.Step();
    // The scene's popups went with the home scene; the queue keeps its own list.
    auto& queue = manager->DisplayScheduler();
    // The arrival order differs from the wanted one, and two messages share order 1, so both the
    // sorting and its stability are tested: 3, 1, 2, 1 becomes 1, 1, 2, 3.
    Deliver({Offer("three", 3), Offer("one", 1), Offer("two", 2), Offer("one-b", 1)});
    // Two seconds are far more than the home scene tests need to see a popup open, so a full queue
    // here is due to the scene and not to a short wait.
    driver.StepSeconds(2);
    ASSERT_EQ(queue.Waiting().size(), 4u) << "nothing shows in play";
    std::vector<std::string> order;
    for (const auto& event : queue.Waiting()) order.push_back(event->Id());
    EXPECT_EQ(order, (std::vector<std::string>{"one", "one-b", "two", "three"})) << "equal orders keep arrival order";
    EXPECT_TRUE(queue.IsRunning()) << "it keeps looking";
}

TEST_F(InGameEventsManagerTest, ANotReadyPopupDoesNotHoldBackTheOthersAndOpensOnceReady) {
    StartStoreManager();
    // The late answer must be in place before the delivery, or the products could be registered at
    // once and the offer would never have to wait.
    store->Script.Next("FetchAdditionalProducts", sdk::FakeScript::Answer::LateSuccess());
    Deliver({Offer("buy", 1, 1, "Billing"), Offer("free", 2)});
    driver.StepSeconds(0.3);
    // The offer of order 1 would come first, but its products are missing, so the free one of
    // order 2 overtakes it.
    EXPECT_EQ(PopupEvent(), "free");
    ClosePopup();
    // With the popup free again, only the missing products can keep the offer closed during this
    // second.
    driver.StepSeconds(1);
    EXPECT_EQ(PopupEvent(), "") << "the offer waits for its products";
    store->Script.DeliverLate();
    driver.StepSeconds(0.3);
    EXPECT_EQ(PopupEvent(), "buy");
}

TEST_F(InGameEventsManagerTest, AnEventOpenedFromItsButtonMeanwhileCountsAsShownAndAStaleOrFailedShowWaitsAgain) {
    Deliver({Offer("a", 1), Offer("b", 2)});
    driver.StepSeconds(0.1);
    ASSERT_EQ(PopupEvent(), "a");
    ClosePopup();
    // The mark that an event was seen is stored under its uuid, and only a show that finished sets
    // it.
    EXPECT_TRUE(engine::Preferences::Instance().HasKey("ui_event_has_shown:a"));

    // b's popup loads; the event changes meanwhile: the stale show closes unseen and b waits again.
    popup->loadAtOnce = false;
    driver.StepSeconds(0.3);
    ASSERT_EQ(popup->EventId(), "b");
    // The popup is still loading with the old 50 coins when the update to 99 arrives, so finishing
    // that load would show outdated data.
    manager->HandleKinoaInAppMessage(Offer("b", 2, 1, "CollectResource", 99));
    popup->FinishLoading();
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(engine::Preferences::Instance().HasKey("ui_event_has_shown:b")) << "a stale show is not seen";
    // Later loads finish at once again, so the retry by the queue can open the popup.
    popup->loadAtOnce = true;
    driver.StepSeconds(0.5);
    EXPECT_EQ(PopupEvent(), "b") << "shown again, with the newer data";
    auto data = std::dynamic_pointer_cast<DUIData>(popup->ShownData());
    ASSERT_TRUE(data);
    // 99 proves that the retry used the updated data and did not repeat the show that was given
    // up.
    EXPECT_EQ(data->Rewards.front().Amount, 99);
    ClosePopup();

    // A failed show is not seen either, and is tried again.
    manager->HandleKinoaInAppMessage(Offer("c", 3));
    popup->loadAtOnce = false;
    driver.StepSeconds(0.1);
    // The failure closes the show and the event keeps its place in the queue, so the next half
    // second is enough for another attempt.
    popup->FailLoading();
    popup->loadAtOnce = true;
    driver.StepSeconds(0.5);
    EXPECT_EQ(PopupEvent(), "c");
}

TEST_F(InGameEventsManagerTest, ARemovedEventIsDroppedFromTheQueueAndNeverGranted) {
    // In play no popup opens, so the event is still waiting in the queue when it is removed.
    driver.Runtime.Scenes().LoadScene("_Tilvaro/Scenes/Gameplay");
    driver.Step();
    Deliver({Offer("gone")});
    // This copy keeps the event alive after its removal, as a popup that is still open might.
    auto event = Event("gone");
    manager->DeactiveEvent("gone");
    EXPECT_EQ(deactivated, (std::vector<std::string>{"gone"}));
    // A claim on a removed event ends with a log line before the service is asked, so no use is
    // spent.
    event->OnClaimRewards("cta_btn");
    EXPECT_EQ(kinoa->Calls.Count("UseInboxMessageEligibilityAsync"), 0u);
    EXPECT_EQ(log.Count("is no longer live"), 1u);
}

TEST_F(InGameEventsManagerTest, AClaimGrantsOnlyWhatTheServiceAllowedSavesAndEndsTheEventAtItsLimit) {
    // The record is written to this folder, and the end of the test reads it back from disk.
    std::filesystem::create_directories(folder);
    Deliver({Offer("gift", 0, 1, "CollectResource", 50)});
    // Holding the answer back leaves the claim pending, with the event busy and the loading popup
    // open.
    kinoa->Script.Next("UseInboxMessageEligibilityAsync", sdk::FakeScript::Answer::LateSuccess());
    Tap("gift");
    EXPECT_TRUE(Event("gift")->IsBusy());
    EXPECT_TRUE(LoadingOpen());
    // The busy event swallows this tap. Without that guard a double tap would send two requests
    // and could grant the reward twice.
    Tap("gift");
    EXPECT_EQ(Coins(), 0) << "nothing before the service's answer";
    kinoa->Script.DeliverLate();
    driver.Step();
    EXPECT_EQ(kinoa->Calls.Count("UseInboxMessageEligibilityAsync"), 1u) << "a second tap while waiting does nothing";
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(Notice(), "Claimed reward successfully");
    EXPECT_FALSE(LoadingOpen());
    EXPECT_EQ(kinoa->Calls.Last("SendCollectedResourceEvent").Args["uuid"], "gift");
    EXPECT_EQ(deactivated, (std::vector<std::string>{"gift"})) << "its only use is spent";
    // The record on disk holds the coins.
    ASSERT_TRUE(engine::SaveWriter::Shared().Flush());
    // Dropping the record in memory makes the next access load it from disk, so the check below
    // cannot pass on unsaved coins.
    TilvaroUserData::ResetInstanceForTests();
    EXPECT_EQ(Record().SecuredData.Coin, 50);
}

TEST_F(InGameEventsManagerTest, ARefusedClaimTellsWhyAndGrantsNothing) {
    struct Case {
        const char* name;
        int limit;
        // Without a failure the scripted answer is left alone, and the service's own count of
        // remaining uses decides.
        std::optional<std::string> failure;
        int64_t serverLeft;
        const char* notice;
        bool removed;
    };
    // Only the service's word that no use is left removes the event: the message says 1, the
    // service says 0. After a connection or request failure the event stays, so the player can try
    // again. A message without a limit is refused too, since there is no use to spend.
    const Case cases[] = {
        {"offline", 1, "connection", 1, E::CheckConnection, false},
        {"a failed request", 1, "boom", 1, E::RequestClaimFailed, false},
        {"no limit", -1, std::nullopt, 1, E::RequestClaimFailed, false},
        {"past the limit", 1, std::nullopt, 0, E::RequestClaimFailed, true},
    };
    for (const Case& c : cases) {
        // Clearing the list directly raises no deactivation, so the ids collected afterwards
        // belong to the current case alone.
        manager->Events.clear();
        deactivated.clear();
        const std::string id = std::string("claim-") + c.name;
        kinoa->EligibilityLeft[id] = c.serverLeft;
        if (c.failure) kinoa->Script.Next("UseInboxMessageEligibilityAsync", sdk::FakeScript::Answer::Fail(*c.failure));
        manager->HandleKinoaInAppMessage(Offer(id, 0, c.limit));
        Tap(id);
        driver.Step();
        EXPECT_EQ(Coins(), 0) << c.name;
        EXPECT_EQ(Notice(), c.notice) << c.name;
        EXPECT_EQ(!deactivated.empty(), c.removed) << c.name;
        // Closes the notice so that the next case cannot read this one's text.
        ui->HideUIGroup<UINotifyPopup>();
        driver.StepSeconds(1);
    }
    EXPECT_EQ(kinoa->Calls.Count("SendCollectedResourceEvent"), 0u);
}

TEST_F(InGameEventsManagerTest, AnExpiredEventGrantsNothing) {
    auto ended = Offer("ended");
    // The end of this visible countdown has passed, so the event is expired from the moment it
    // arrives.
    ended->CountdownTimer = sdk::InAppCountdownTimer{1, true};
    Deliver({ended});
    EXPECT_TRUE(Event("ended")->IsExpired());
    // The tap must stop at the expiry check, before a request could spend a use.
    Tap("ended");
    EXPECT_EQ(kinoa->Calls.Count("UseInboxMessageEligibilityAsync"), 0u);
    auto hidden = Offer("hidden");
    // The same end time with a hidden countdown puts no limit on the event, so only the second
    // field makes the difference.
    hidden->CountdownTimer = sdk::InAppCountdownTimer{1, false};
    Deliver({hidden});
    EXPECT_FALSE(Event("hidden")->HasLimitedTime());
    EXPECT_FALSE(Event("hidden")->IsExpired()) << "a hidden countdown never ends the event";
}

TEST_F(InGameEventsManagerTest, AnAdClaimGrantsAfterTheAdAndCountsTheUseUntilTheServiceConfirms) {
    MakeAds();
    Deliver({Offer("watch", 0, 1, "ShowAd", 30)});
    // No ad is loaded yet, so the tap ends in a notice, and the event stays available for the
    // second try.
    Tap("watch");
    EXPECT_EQ(Notice(), E::AdNotAvailable);
    ui->HideUIGroup<UINotifyPopup>();
    driver.StepSeconds(1);

    mediation->SimulateLoaded(Format::Rewarded, "rv-a");
    // Holding the service back shows that this claim, unlike the plain one, does not wait for it:
    // the ad has already been watched.
    kinoa->Script.Next("UseInboxMessageEligibilityAsync", sdk::FakeScript::Answer::LateSuccess());
    Tap("watch");
    EXPECT_TRUE(LoadingOpen());
    // The reward arrives while the ad is on screen and the ad closes after it; the coins are
    // checked once both have happened.
    mediation->SimulateReward("rv-a");
    mediation->SimulateHidden(Format::Rewarded, "rv-a");
    driver.Step();
    EXPECT_EQ(Coins(), 30);
    EXPECT_EQ(deactivated, (std::vector<std::string>{"watch"})) << "removed before the service answers";
    // The spent use is noted as a debt in the record: one use minus a debt of one leaves none, so
    // the event ends before the service has counted it.
    EXPECT_EQ(Record().KinoaInAppMessageDataCache.GetInboxMessageEligibilityDebt("watch"), 1);
    kinoa->Script.DeliverLate();
    driver.Step();
    // Once the service has counted the use itself, the debt has to go, or the same use would be
    // taken off twice.
    EXPECT_EQ(Record().KinoaInAppMessageDataCache.GetInboxMessageEligibilityDebt("watch"), 0) << "confirmed";
}

TEST_F(InGameEventsManagerTest, APurchaseBuysTheButtonsProductGrantsAndConfirmsOnlyOnceSaved) {
    std::filesystem::create_directories(folder);
    // The fixture's destructor uninstalls these again, so the test needs no cleanup of its own.
    LiveOpsSeams::Install();
    StartStoreManager();
    // A limit of two keeps the event alive after one purchase, which separates spending a use from
    // ending the event.
    Deliver({Offer("pack", 0, 2, "Billing", 500)});
    driver.Step();
    Tap("pack");
    driver.Step();
    EXPECT_EQ(store->Calls.Last("InitiatePurchase").Args["id"], "event.pack");
    driver.StepSeconds(0.5);
    EXPECT_EQ(Coins(), 500);
    // The order matters here: the grant is written to disk first, and the step after it lets the
    // purchase be confirmed. Confirming earlier could lose a paid reward if the game stopped
    // before the save.
    ASSERT_TRUE(engine::SaveWriter::Shared().Flush());
    driver.Step();
    EXPECT_EQ(Record().TrackingData.GetOthersIapBoughtTimes("event.pack"), 1);
    EXPECT_EQ(Notice(), "Purchase successful!");
    EXPECT_FALSE(store->IsPending("event.pack")) << "confirmed once the grant is on disk";
    // A purchase is reported as a payment only; counting it as a collected resource as well would
    // record the same reward twice.
    EXPECT_EQ(kinoa->Calls.Count("SendPaymentEvent"), 1u) << "reported as a payment";
    EXPECT_EQ(kinoa->Calls.Count("SendCollectedResourceEvent"), 0u);
    EXPECT_TRUE(deactivated.empty()) << "one of two uses spent";
}

TEST_F(InGameEventsManagerTest, AFailedPurchaseLeavesRecordDebtAndEventAsTheyWere) {
    StartStoreManager();
    // With a limit of one, a use wrongly charged for the failed purchase would end the event, so
    // the check of the live list would catch it.
    Deliver({Offer("pack", 0, 1, "Billing", 500)});
    driver.Step();
    store->Script.Next("InitiatePurchase", sdk::FakeScript::Answer::Fail("UserCancelled"));
    Tap("pack");
    driver.StepSeconds(0.5);
    EXPECT_EQ(Coins(), 0);
    // No debt may remain, or the player would have lost the only use without getting anything.
    EXPECT_EQ(Record().KinoaInAppMessageDataCache.GetInboxMessageEligibilityDebt("pack"), 0);
    EXPECT_EQ(Live(), (std::vector<std::string>{"pack"}));
    EXPECT_FALSE(LoadingOpen());
    EXPECT_EQ(log.Count("Purchase IAP failed with reason: "), 1u);
}

TEST_F(InGameEventsManagerTest, FocusReShowsOnlyEventsThatAskAndHaveNotEnded) {
    // The event that asks has the higher order, so it opens second in the queue, and its reopening
    // on focus cannot be explained by its order.
    auto asks = Offer("asks", 5);
    asks->Extra = {{"show_pop_up_on_app_resume", "1"}};
    auto quiet = Offer("quiet", 1);
    // The extra counts only as "1", so "true" leaves this event quiet.
    quiet->Extra = {{"show_pop_up_on_app_resume", "true"}};
    Deliver({asks, quiet});
    // Both events must have been shown and closed first, or the queue and not the focus change
    // could open a popup below.
    for (int shown = 0; shown < 2; ++shown) {
        driver.StepSeconds(0.3);
        ASSERT_NE(PopupEvent(), "");
        ClosePopup();
    }
    driver.StepSeconds(1);
    // Losing focus opens nothing; only its return does.
    driver.Runtime.SendApplicationFocus(false);
    EXPECT_EQ(PopupEvent(), "");
    driver.Runtime.SendApplicationFocus(true);
    // There is no step in between, so the popup has to open within the focus call itself.
    EXPECT_EQ(PopupEvent(), "asks");
}

} // namespace
