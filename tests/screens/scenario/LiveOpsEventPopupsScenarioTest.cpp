#include "GameSession.h"

#include "engine/platform/FileSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/design/ItemIdUtils.h"
#include "liveops/InGameEventsManager.h"
#include "liveops/KinoaInAppMessageEventData.h"
#include "liveops/ui/DUIOffersPopup.h"
#include "liveops/ui/DUIOneCtaTemplate.h"
#include "liveops/ui/DUIProgressionEvent.h"
#include "liveops/ui/DUIText.h"
#include "liveops/ui/InGameEventMenuButton.h"
#include "liveops/ui/PnlHomeButtons.h"
#include "shell/popups/UINotifyPopup.h"
#include "shell/popups/UIShowRewards.h"
#include "shop/ui/UIStoreSheet.h"
#include "support/ScreenShot.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace scenario {
namespace {

// The LiveOps events as a player meets them in the running game: the
// operator's inbox read at launch, a button per event on the home screen with
// the time left, the queued popups one at a time once the home screen is up,
// their claims, purchase and close through the popups' own buttons, and the
// popup that asks for it opening again when the player comes back to the app.
class LiveOpsEventPopupsScenarioTest : public GameSession {
protected:
    static constexpr int64_t Start = 1767225600; // the session clock's first second

    static nlohmann::json Sample() {
        std::ifstream file(std::string(TILVARO_SOURCE_DIR) + "/tools/liveops/liveops_inbox.json");
        std::stringstream text;
        text << file.rdbuf();
        return nlohmann::json::parse(text.str());
    }
    void WriteInbox(const nlohmann::json& document) {
        ASSERT_TRUE(engine::FileSystem::WriteAtomic(folder.Path() / "liveops_inbox.json", document.dump()));
    }
    void ToHome() {
        TutorialAlreadySeen();
        Launch();
        StartToHome();
        ASSERT_TRUE(StepUntil([this] { return At(Home); }, 5)) << DescribeScreen();
    }
    static InGameEvents::InGameEventsManager& Manager() { return *InGameEvents::InGameEventsManager::Instance(); }

    // The shown event buttons of the home screen, left to right.
    static std::vector<InGameEventMenuButton*> ShownButtons() {
        std::vector<InGameEventMenuButton*> shown;
        PnlHomeButtons* panel = One<PnlHomeButtons>();
        if (panel == nullptr) return shown;
        for (const auto& weak : panel->Buttons())
            if (InGameEventMenuButton* button = weak.Get(); button != nullptr && button->GetGameObject().ActiveInHierarchy())
                shown.push_back(button);
        return shown;
    }
    static std::vector<std::string> ShownButtonLabels() {
        std::vector<std::string> labels;
        for (InGameEventMenuButton* button : ShownButtons()) labels.push_back(button->_txtButtonName->GetText());
        return labels;
    }
    static InGameEventMenuButton* ButtonOf(const std::string& eventId) {
        for (InGameEventMenuButton* button : ShownButtons())
            if (button->EventId() == eventId) return button;
        return nullptr;
    }
    // The event popups open for the player (loaded, body shown).
    int OpenEventPopups() {
        int open = 0;
        if (Open<DUIProgressionEvent>() != nullptr) ++open;
        if (Open<DUIOffersPopup>() != nullptr) ++open;
        if (Open<DUIOneCtaTemplate>() != nullptr) ++open;
        return open;
    }
    template <class Popup>
    Popup* Shown(const std::string& eventId) {
        Popup* popup = Open<Popup>();
        return popup != nullptr && !popup->IsLoadingUI() && popup->EventId() == eventId ? popup : nullptr;
    }
    std::string Notice() {
        UINotifyPopup* notice = Open<UINotifyPopup>();
        return notice != nullptr && notice->uiData ? notice->uiData->Text : std::string();
    }
    void ShootBoth(const std::string& name) {
        Shoot(name);
        testing_support::ScreenShot half{540, 960};
        if (half.Ready()) half.Shoot(Runtime(), name + "_540.png");
    }
};

TEST_F(LiveOpsEventPopupsScenarioTest, TheSampleInboxGivesHomeButtonsAndOpensItsPopupsOneAtATimeThroughClaimAndPurchase) {
    WriteInbox(Sample());
    ASSERT_NO_FATAL_FAILURE(ToHome());
    ASSERT_TRUE(StepUntil([] { return Manager().Events.size() == 3; }, 5)) << "one event of each template";

    // A button per event, in the inbox's order, each with the time left.
    ASSERT_TRUE(StepUntil([] { return ShownButtons().size() == 3; }, 2)) << DescribeScreen();
    EXPECT_EQ(ShownButtonLabels(), (std::vector<std::string>{"Builder", "Pack", "Gift"}));
    StepSeconds(0.6);
    const std::regex countdown("[0-9]{2,}:[0-5][0-9]:[0-5][0-9]");
    for (InGameEventMenuButton* button : ShownButtons())
        EXPECT_TRUE(std::regex_match(button->_txtTime->GetText(), countdown)) << button->_txtTime->GetText();

    // The first popup by order, alone.
    ASSERT_TRUE(StepUntil([this] { return Shown<DUIProgressionEvent>("sample-progression-1") != nullptr; }, 3))
        << DescribeScreen();
    StepSeconds(1);
    EXPECT_EQ(OpenEventPopups(), 1) << "one event popup at a time";
    EXPECT_TRUE(Sees("BLOCK BUILDER") && Sees("10/10")) << DescribeScreen();
    ShootBoth("liveops_popup_progression");

    // Its goal is reached: the claim pays into the record and shows the rewards.
    const int32_t coins = TilvaroUserData::Instance().SecuredData.Coin;
    ASSERT_TRUE(TapLabel("CLAIM"));
    ASSERT_TRUE(StepUntil([this] { return Open<UIShowRewards>() != nullptr; }, 3)) << DescribeScreen();
    EXPECT_EQ(TilvaroUserData::Instance().SecuredData.Coin, coins + 200);
    ASSERT_TRUE(StepUntil([coins, this] { auto saved = SavedRecord(); return saved && saved->SecuredData.Coin == coins + 200; }, 3))
        << "the claim is in the saved record";
    EXPECT_EQ(OpenEventPopups(), 0) << "nothing queued opens over the rewards";
    StepSeconds(1);
    EXPECT_EQ(OpenEventPopups(), 0);
    EXPECT_EQ(ButtonOf("sample-progression-1"), nullptr) << "its one use is spent, so its button is gone";
    ASSERT_TRUE(TapLabel("OK"));

    // The offer comes next; its button buys through the store's sheet.
    ASSERT_TRUE(StepUntil([this] { return Shown<DUIOffersPopup>("sample-offer-1") != nullptr; }, 3)) << DescribeScreen();
    StepSeconds(0.6);
    EXPECT_TRUE(Sees("$1.99")) << DescribeScreen();
    ShootBoth("liveops_popup_offer");
    ASSERT_TRUE(TapLabel("$1.99"));
    ASSERT_TRUE(StepUntil([] { UIStoreSheet* sheet = One<UIStoreSheet>(); return sheet != nullptr && sheet->IsShowing(); }, 2))
        << DescribeScreen();
    EXPECT_TRUE(Sees("Event Pack")) << DescribeScreen();
    ShootBoth("liveops_popup_offer_store_sheet");
    ASSERT_TRUE(TapLabel("BUY"));
    ASSERT_TRUE(StepUntil([this] { return Notice() == "Purchase successful!"; }, 3)) << DescribeScreen();
    EXPECT_EQ(OpenEventPopups(), 0) << "the bought offer closes";
    EXPECT_EQ(TilvaroUserData::Instance().SecuredData.Coin, coins + 700);
    ASSERT_TRUE(TapLabel("OK"));

    // The gift last; its close button closes it and nothing else opens.
    ASSERT_TRUE(StepUntil([this] { return Shown<DUIOneCtaTemplate>("sample-gift-1") != nullptr; }, 3)) << DescribeScreen();
    StepSeconds(0.6);
    EXPECT_TRUE(Sees("FREE GIFT") && Sees("Watch a short ad for skip-ad tickets")) << DescribeScreen();
    ShootBoth("liveops_popup_one_cta");
    ASSERT_TRUE(TapNamed("BtnClose"));
    StepSeconds(1);
    EXPECT_EQ(OpenEventPopups(), 0);
    EXPECT_EQ(ShownButtonLabels(), (std::vector<std::string>{"Pack", "Gift"}));
    ShootBoth("liveops_home_event_buttons");

    // The gift asks to open again whenever the player comes back to the game.
    Runtime().SendApplicationFocus(false);
    Step();
    Runtime().SendApplicationFocus(true);
    ASSERT_TRUE(StepUntil([this] { return Shown<DUIOneCtaTemplate>("sample-gift-1") != nullptr; }, 2)) << DescribeScreen();
    EXPECT_EQ(OpenEventPopups(), 1);
}

TEST_F(LiveOpsEventPopupsScenarioTest, AHomeButtonReopensItsPopupCountsDownAndGoesWhenItsEventEnds) {
    ASSERT_NO_FATAL_FAILURE(ToHome());
    // The operator sends an offer that ends 75 s from now to the running game.
    nlohmann::json inbox = Sample();
    nlohmann::json offer = inbox["Messages"][1];
    const int64_t end = Start + static_cast<int64_t>(Seconds()) + 75;
    offer["CountdownTimer"]["EndTimestamp"] = end;
    inbox["Messages"] = nlohmann::json::array({offer});
    WriteInbox(inbox);
    ASSERT_TRUE(StepUntil([this] { return Shown<DUIOffersPopup>("sample-offer-1") != nullptr; }, 5)) << DescribeScreen();
    ASSERT_TRUE(TapNamed("BtnClose"));
    StepSeconds(0.6);
    ASSERT_EQ(OpenEventPopups(), 0);

    InGameEventMenuButton* button = ButtonOf("sample-offer-1");
    ASSERT_NE(button, nullptr);
    const std::regex countdown("00:01:[01][0-9]");
    EXPECT_TRUE(std::regex_match(button->_txtTime->GetText(), countdown)) << button->_txtTime->GetText();
    Tap(button->_btn->GetGameObject());
    ASSERT_TRUE(StepUntil([this] { return Shown<DUIOffersPopup>("sample-offer-1") != nullptr; }, 2)) << DescribeScreen();
    StepSeconds(0.6);
    EXPECT_TRUE(std::regex_search(Open<DUIOffersPopup>()->_txtTimeRemaining->Text()->GetText(), countdown));

    // At its end the popup closes itself and the button goes; the event stays live but shows nowhere.
    StepSeconds(static_cast<double>(end - Start) - Seconds() + 1);
    EXPECT_EQ(OpenEventPopups(), 0) << DescribeScreen();
    EXPECT_EQ(ButtonOf("sample-offer-1"), nullptr) << DescribeScreen();
    EXPECT_TRUE(Manager().FindEvent("sample-offer-1"));
}

TEST_F(LiveOpsEventPopupsScenarioTest, AClaimTheServiceNoLongerAllowsIsRefusedAndGrantsNothing) {
    nlohmann::json inbox = Sample();
    nlohmann::json progression = inbox["Messages"][0];
    progression["Capping"]["EligibilityLimit"] = {{"Actual", 2}, {"Total", 2}};
    progression.erase("Extra");
    inbox["Messages"] = nlohmann::json::array({progression});
    WriteInbox(inbox);
    ASSERT_NO_FATAL_FAILURE(ToHome());
    ASSERT_TRUE(StepUntil([this] { return Shown<DUIProgressionEvent>("sample-progression-1") != nullptr; }, 5));
    const int32_t coins = TilvaroUserData::Instance().SecuredData.Coin;
    ASSERT_TRUE(TapLabel("CLAIM"));
    ASSERT_TRUE(StepUntil([this] { return Open<UINotifyPopup>() != nullptr; }, 3)) << DescribeScreen();
    EXPECT_EQ(Notice(), "Claimed reward successfully");
    EXPECT_EQ(TilvaroUserData::Instance().SecuredData.Coin, coins + 200);
    ASSERT_TRUE(TapLabel("OK"));
    ASSERT_NE(ButtonOf("sample-progression-1"), nullptr) << "one use is left";

    // The operator takes the second use back while the game runs.
    progression["Capping"]["EligibilityLimit"] = {{"Actual", 1}, {"Total", 1}};
    inbox["Messages"] = nlohmann::json::array({progression});
    WriteInbox(inbox);
    StepSeconds(3);
    Tap(ButtonOf("sample-progression-1")->_btn->GetGameObject());
    ASSERT_TRUE(StepUntil([this] { return Shown<DUIProgressionEvent>("sample-progression-1") != nullptr; }, 2));
    ASSERT_TRUE(TapLabel("CLAIM"));
    ASSERT_TRUE(StepUntil([this] { return Open<UINotifyPopup>() != nullptr; }, 3)) << DescribeScreen();
    EXPECT_EQ(Notice(), "Request claim failed");
    EXPECT_EQ(TilvaroUserData::Instance().SecuredData.Coin, coins + 200) << "nothing more";
}

} // namespace
} // namespace scenario
