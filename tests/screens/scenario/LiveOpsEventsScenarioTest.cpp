/*
 * Feeds operator messages to the running game as an inbox file and checks what becomes of them. A
 * test builds its messages, writes them to the session's folder and then polls the manager's event
 * list, because a message becomes an event only some steps after the file is written. Writing
 * before ToHome covers the inbox read at launch, writing after it covers the watching. Claims go
 * straight to the callback held in the event's data, so no popup has to be open, and results are
 * read from the notice, the player's data and the saved record.
 */
#include "PlaySession.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/services/Clipboard.h"
#include "engine/ui/Text.h"
#include "liveops/DUIData.h"
#include "liveops/InGameEventsManager.h"
#include "liveops/KinoaInAppMessageEventData.h"
#include "liveops/KinoaPlayerAccountService.h"
#include "liveops/UIKinoaIdText.h"
#include "screens/settings/UISettings.h"
#include "shell/popups/UINotifyPopup.h"
#include "shell/popups/UIToastMessage.h"
#include "shop/ui/UIStoreSheet.h"
#include "support/ScreenShot.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace scenario {
namespace {

// LiveOps events in the running game on the local stand-in: the operator's
// inbox file read at launch and watched while the game runs, the events in
// their order, claims, an ad claim and a purchase through the actions their
// popup buttons are bound to, and the uses kept across a relaunch.
class LiveOpsEventsScenarioTest : public PlaySession {
protected:
    // Builds one inbox message with a single button and a single resource. The uuid is also the id
    // its event is found by. Both counts start at limit, and a claim lowers Actual: a message made
    // with 2 reads 1 after one claim, and one made with 1 loses its event.
    static nlohmann::json Message(const std::string& uuid, int order, const std::string& click,
                                  const std::string& resource, int amount, int limit) {
        // The extra braces round the resource make an array holding one object; without them the
        // two pairs would become a plain object and the reader would find no list.
        nlohmann::json button = {{"Id", "cta_btn"},
                                 {"Label", "GO"},
                                 {"Click", {{"Type", click}}},
                                 {"Resources", {{{"ResourceKey", resource}, {"Amount", amount}}}}};
        // Just the purchase carries a package. The purchase test looks up its bought count under
        // this same id, so the two must change together.
        if (click == "Billing") button["Packages"] = {{"AndroidPackageID", "game.darvost.quellin.liveops_event_pack"}};
        return {{"Uuid", uuid},
                {"MessageId", "msg-" + uuid},
                {"Name", uuid},
                {"Order", order},
                {"Data", {{"Type", "CustomTemplate"}, {"TemplateKey", "OffersPopup"}, {"Buttons", {button}}}},
                {"Capping", {{"EligibilityLimit", {{"Actual", limit}, {"Total", limit}}}}}};
    }
    // Each call writes a whole new document, so a message that is to stay must be passed again.
    void WriteInbox(const std::vector<nlohmann::json>& messages) {
        // Starting from an explicit array means an empty list is written as [] and not as null.
        nlohmann::json document = {{"Messages", nlohmann::json::array()}};
        for (const auto& message : messages) document["Messages"].push_back(message);
        ASSERT_TRUE(engine::FileSystem::WriteAtomic(folder.Path() / "liveops_inbox.json", document.dump()));
    }
    // The tutorial is marked as seen before the launch, as otherwise the start leads into the
    // tutorial and not to the home screen. A failed assertion leaves just this helper, which is
    // why the tests wrap the call in ASSERT_NO_FATAL_FAILURE.
    void ToHome() {
        TutorialAlreadySeen();
        Launch();
        StartToHome();
        ASSERT_TRUE(StepUntil([this] { return At(Home); }, 5)) << DescribeScreen();
        StepSeconds(0.5);
    }
    static InGameEvents::InGameEventsManager& Manager() { return *InGameEvents::InGameEventsManager::Instance(); }
    // Keeps the manager's own order, so comparing with a list checks the order as well as the
    // members.
    static std::vector<std::string> Live() {
        std::vector<std::string> ids;
        for (const auto& event : Manager().Events) ids.push_back(event->Id());
        return ids;
    }
    // What the popup's call-to-action does: the action bound to "cta_btn".
    static void PressCallToAction(const std::string& uuid) {
        auto event = Manager().FindEvent(uuid);
        ASSERT_TRUE(event) << uuid;
        // The cast gives null when the visual data is of another type, and the assertion then
        // stops before the callback map is touched.
        auto data = std::dynamic_pointer_cast<DUIData>(event->EventVisualData->DUIData);
        ASSERT_TRUE(data);
        data->ButtonClickCallbacks.at("cta_btn")("cta_btn");
    }
    // Empty while no notice is open or it has no data yet, so a poll for a certain text simply
    // goes on waiting.
    std::string Notice() {
        UINotifyPopup* notice = Open<UINotifyPopup>();
        return notice != nullptr && notice->uiData ? notice->uiData->Text : std::string();
    }
    void ShootAtHalf(const std::string& name) {
        testing_support::ScreenShot half{540, 960};
        if (half.Ready()) half.Shoot(Runtime(), name + "_540.png");
    }
    // A sheet that exists but is hidden counts as none.
    UIStoreSheet* Sheet() {
        UIStoreSheet* sheet = One<UIStoreSheet>();
        return sheet != nullptr && sheet->IsShowing() ? sheet : nullptr;
    }
};

TEST_F(LiveOpsEventsScenarioTest, TheInboxBecomesEventsInOrderAClaimIsSavedAndItsUsesAreKeptAcrossARelaunch) {
    // The order numbers run against the file on purpose: "coins" has 2 but stands first, "tickets"
    // has 1 but stands second. The events are expected as coins, tickets, so position in the file
    // decides and not the number.
    WriteInbox({Message("coins", 2, "CollectResource", "Coin", 120, 1), Message("tickets", 1, "CollectResource", "SkipAdTicket", 3, 2)});
    ASSERT_NO_FATAL_FAILURE(ToHome());
    ASSERT_TRUE(StepUntil([] { return Manager().Events.size() == 2; }, 5)) << "the inbox at launch";
    EXPECT_EQ(Live(), (std::vector<std::string>{"coins", "tickets"})) << "in the inbox's order";

    const int32_t coins = TilvaroUserData::Instance().SecuredData.Coin;
    PressCallToAction("coins");
    ASSERT_TRUE(StepUntil([this] { return Notice() == "Claimed reward successfully"; }, 2)) << DescribeScreen();
    EXPECT_EQ(TilvaroUserData::Instance().SecuredData.Coin, coins + 120);
    EXPECT_EQ(Live(), (std::vector<std::string>{"tickets"})) << "its one use is spent";
    // The coins in memory are checked at once, while the record is polled because it may be
    // written a little later.
    ASSERT_TRUE(StepUntil([this, coins] { auto saved = SavedRecord(); return saved && saved->SecuredData.Coin == coins + 120; }, 3))
        << "the reward is in the saved record";

    // The spent event is gone; the other claims once of its two uses and stays.
    EXPECT_FALSE(Manager().FindEvent("coins"));
    ASSERT_TRUE(TapLabel("OK"));
    StepSeconds(1);
    PressCallToAction("tickets");
    ASSERT_TRUE(StepUntil([] { return TilvaroUserData::Instance().SecuredData.GetSkipAdTickets() == 3; }, 2));
    EXPECT_EQ(Live(), (std::vector<std::string>{"tickets"}));

    // The next launch: the inbox is the same, but the service has counted its uses.
    Close();
    // The inbox is not written again, so the file still gives "tickets" 2 of 2 uses and "coins" 1
    // of 1. What was spent has to come from counts kept outside that file.
    ASSERT_NO_FATAL_FAILURE(ToHome());
    ASSERT_TRUE(StepUntil([] { return !Manager().Events.empty(); }, 5));
    // The extra second gives a spent message time to turn up, so that the check of the list means
    // something.
    StepSeconds(1);
    EXPECT_EQ(Live(), (std::vector<std::string>{"tickets"})) << "a spent message is not delivered again";
    ASSERT_TRUE(Manager().FindEvent("tickets")->InAppMessage->HasEligibilityLimit());
    EXPECT_EQ(Manager().FindEvent("tickets")->InAppMessage->Capping->EligibilityLimit->Actual, 1) << "one use left";
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(LiveOpsEventsScenarioTest, AMessageTheOperatorAddsWhileTheGameRunsArrivesAndAnUpdateChangesItsEvent) {
    // No inbox is written before this launch, so the event that follows can come only from the
    // watching.
    ASSERT_NO_FATAL_FAILURE(ToHome());
    StepSeconds(1);
    EXPECT_TRUE(Live().empty());
    WriteInbox({Message("late", 1, "CollectResource", "Coin", 10, 1)});
    ASSERT_TRUE(StepUntil([] { return Manager().Events.size() == 1; }, 5)) << "the running game watches the inbox";
    WriteInbox({Message("late", 1, "CollectResource", "Coin", 40, 1)});
    // The list holds one event before and after the update, so its size can't show the change; the
    // wait looks at the amount, which goes from 10 to 40.
    ASSERT_TRUE(StepUntil(
        [] {
            auto event = Manager().FindEvent("late");
            return event && event->InAppMessage->CustomTemplate->Buttons.front().Resources.front().Amount == 40;
        },
        5));
    EXPECT_EQ(Manager().Events.size(), 1u) << "updated in place";
}

TEST_F(LiveOpsEventsScenarioTest, APurchaseActionBuysThroughTheStoresSheet) {
    WriteInbox({Message("pack", 1, "Billing", "BoosterRotate", 5, 2)});
    ASSERT_NO_FATAL_FAILURE(ToHome());
    ASSERT_TRUE(StepUntil([] { return Manager().Events.size() == 1; }, 5));
    // The offer waits for its product's registration.
    ASSERT_TRUE(StepUntil([] { return Manager().Events.front()->EventVisualData->DUIData->AllDataIsReady(); }, 3));
    PressCallToAction("pack");
    ASSERT_TRUE(StepUntil([this] { return Sheet() != nullptr; }, 2)) << DescribeScreen();
    EXPECT_TRUE(Sees("Event Pack") && Sees("$1.99")) << DescribeScreen();
    ASSERT_TRUE(TapLabel("BUY"));
    ASSERT_TRUE(StepUntil([this] { return Notice() == "Purchase successful!"; }, 2)) << DescribeScreen();
    int rotate = 0;
    // The amount stays 0 if the player has no such booster. The check asks for at least 5 because
    // the player may have owned some before the purchase.
    for (const auto& booster : TilvaroUserData::Instance().SecuredData.Boosters)
        if (booster.Id == SkillButtonID::ROTATE) rotate = booster.Amount;
    EXPECT_GE(rotate, 5);
    EXPECT_EQ(TilvaroUserData::Instance().TrackingData.GetOthersIapBoughtTimes("game.darvost.quellin.liveops_event_pack"), 1);
    EXPECT_EQ(Live().size(), 1u) << "one of two uses spent";
}

TEST_F(LiveOpsEventsScenarioTest, AnAdClaimPaysOnceThePlayerHasClosedTheTestAd) {
    WriteInbox({Message("watch", 1, "ShowAd", "SkipAdTicket", 2, 1)});
    ASSERT_NO_FATAL_FAILURE(ToHome());
    ASSERT_TRUE(StepUntil([] { return Manager().Events.size() == 1; }, 5));
    // The local ads load a rewarded ad after a short while.
    StepSeconds(15);
    const int32_t tickets = TilvaroUserData::Instance().SecuredData.GetSkipAdTickets();
    // With this off the ad stays up until the test taps its close button, which leaves room to
    // check that nothing is paid while it shows.
    CloseAdsAsAPlayer = false;
    PressCallToAction("watch");
    ASSERT_TRUE(StepUntil([this] { return AdShowing(); }, 2)) << DescribeScreen();
    EXPECT_EQ(TilvaroUserData::Instance().SecuredData.GetSkipAdTickets(), tickets) << "nothing before the ad is over";
    // The close button is not there from the start of the ad, so it is polled for before the tap.
    ASSERT_TRUE(StepUntil([this] { return AdCloseButton() != nullptr; }, 40));
    Tap(*AdCloseButton());
    ASSERT_TRUE(StepUntil([this] { return Notice() == "Claimed reward successfully"; }, 2)) << DescribeScreen();
    EXPECT_EQ(TilvaroUserData::Instance().SecuredData.GetSkipAdTickets(), tickets + 2);
    EXPECT_TRUE(Live().empty());
}

TEST_F(LiveOpsEventsScenarioTest, TheSettingsShowThePlayersLiveOpsIdAndCopyIt) {
    ASSERT_NO_FATAL_FAILURE(ToHome());
    const std::string id = KinoaPlayerAccountService::Instance().ActivePlayerID();
    ASSERT_EQ(id.size(), 36u);
    ASSERT_TRUE(TapNamed("BtnSettings")) << DescribeScreen();
    ASSERT_TRUE(StepUntil([this] { return Open<UISettings>() != nullptr; }, 2));
    StepSeconds(0.6);
    EXPECT_TRUE(Sees(id)) << DescribeScreen();
    Shoot("liveops_settings_player_id");
    ShootAtHalf("liveops_settings_player_id");
    ASSERT_TRUE(TapLabel("COPY"));
    // The id was read from the account service before the settings opened, so this compares the
    // copied text with the source and not with the label.
    EXPECT_EQ(engine::Clipboard::Get(), id);
    EXPECT_TRUE(StepUntil([this] { return Sees("ID copied to clipboard"); }, 1)) << DescribeScreen();
}

} // namespace
} // namespace scenario
