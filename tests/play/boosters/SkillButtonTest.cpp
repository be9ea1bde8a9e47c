/*
 * Checks the booster buttons themselves: badge, visibility, interactability, and the ways a
 * booster is obtained, used and paid for. A press with stock runs the skill, and success takes one
 * booster, saves the record and raises the bus event; a press without stock opens the popup, where
 * an ad or tickets add a booster without using it. Player data outlives a scene, so tests that
 * loop over cases set or reset it for each one. The Calls journal is cleared just before the
 * action under test, so that exact comparisons see that action's entries alone.
 */
#include "BoosterFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "play/shapes/BlockShape.h"

namespace booster_tests {
namespace {

using Id = SkillButtonID;

class SkillButtonTest : public BoosterFixture {
protected:
    // The handle is weak, so an object that no longer exists counts as not shown.
    bool Shown(const engine::Weak<engine::GameObject>& object) { return object && object->ActiveSelf(); }
    // Shapes are compared by address: equal lists mean the very same shapes are still in the
    // slots, while a new deal shows as different pointers even if it repeats an id.
    std::vector<BlockShape*> Held() {
        std::vector<BlockShape*> shapes;
        for (ShapeContainer* slot : tray->allShapeContainers) shapes.push_back(slot->blockShape.Get());
        return shapes;
    }
    std::vector<float> Rotations() {
        std::vector<float> z;
        for (const ShapeInfo& info : tray->GetCurrentShapesInfo()) z.push_back(info.shapeRotation);
        return z;
    }
};

TEST_F(SkillButtonTest, BadgeShowsTheStockOrTheAdSignAndFollowsChanges) {
    SetStock(Id::ROTATE, 3);
    Start(GameMode::Mode9x9Normal);
    SkillButton& rotate = Button(Id::ROTATE);
    SkillButton& undo = Button(Id::UNDO);
    EXPECT_TRUE(Shown(rotate.pnlAmount));
    EXPECT_FALSE(Shown(rotate.pnlAds));
    EXPECT_EQ(rotate.txtAmount->GetText(), "3");
    EXPECT_FALSE(Shown(undo.pnlAmount));
    EXPECT_TRUE(Shown(undo.pnlAds));

    // A change of the stock from anywhere (a shop, a reward) reaches the button at once.
    SetStock(Id::ROTATE, 0);
    // No step lies between the change and the check, so the button has to react within the stock
    // change itself and not on a later frame.
    EXPECT_TRUE(Shown(rotate.pnlAds));
    EXPECT_EQ(rotate.skillRemainingTimes, 0);
    SetStock(Id::UNDO, 12);
    EXPECT_EQ(undo.txtAmount->GetText(), "12");
    EXPECT_TRUE(Shown(undo.pnlAmount));
}

TEST_F(SkillButtonTest, OnlyTheBoostersInUseShow) {
    // The list must be replaced before Start, because the scene copies it into the design data
    // while it is built.
    InUse = {Id::UNDO, Id::ROTATE, Id::SHAKE};
    Start(GameMode::Mode9x9Normal);
    for (Id id : {Id::UNDO, Id::REROLL, Id::ROTATE, Id::BREAK, Id::SHAKE}) {
        const bool listed = std::find(InUse.begin(), InUse.end(), id) != InUse.end();
        EXPECT_EQ(Button(id).GetGameObject().ActiveSelf(), listed) << static_cast<int>(id);
    }
}

TEST_F(SkillButtonTest, EmptyStockOpensTheGetBoosterPopupAndUsesNothing) {
    Start(GameMode::Mode9x9Normal);
    const std::vector<BlockShape*> before = Held();
    Button(Id::REROLL).button->OnClick.Invoke();
    // The popup is looked up after one frame has passed since the press.
    driver.Step();
    UIGetBooster* popup = Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->cachedData, nullptr);
    EXPECT_EQ(popup->cachedData->SkillID, Id::REROLL);
    EXPECT_EQ(Held(), before) << "nothing was dealt";
    EXPECT_EQ(Stock(Id::REROLL), 0);
}

// The popup's ad button: nothing without a ready ad; with one, the taps are
// reported, and only the granted reward adds a booster, which is not used.
TEST_F(SkillButtonTest, RewardedAdAddsOneBoosterOnlyWhenGranted) {
    Start(GameMode::Mode9x9Normal);
    Button(Id::BREAK).OnButtonPressed();
    driver.Step();
    ASSERT_NE(Popup(), nullptr);
    Popup()->OnWatchAds();
    EXPECT_EQ(Count("ShowRewardedAd"), 0) << "no ad ready";
    EXPECT_EQ(Popup(), nullptr) << "the popup closes either way";

    AdReady = true;
    Button(Id::BREAK).OnButtonPressed();
    driver.Step();
    Calls.clear();
    Popup()->OnWatchAds();
    // The whole journal is compared, so the order matters too: both tap reports come before the ad
    // is asked for.
    EXPECT_EQ(Calls, (std::vector<std::string>{"rv_button_tap classic", "rv_booster_tap Hammer classic", "ShowRewardedAd"}));
    EXPECT_EQ(Stock(Id::BREAK), 0) << "an ad closed without reward grants nothing";
    ASSERT_TRUE(pendingAd);
    // Running the stored callback plays the part of the ad granting its reward. Until then the
    // stock stays at zero, however far the ad has got.
    pendingAd();
    EXPECT_EQ(Stock(Id::BREAK), 1);
    EXPECT_EQ(Button(Id::BREAK).skillRemainingTimes, 1);
    // SavedStock drops the user data held in memory and reads it again from the file, so it would
    // return 0 if the reward had changed just the live record.
    EXPECT_EQ(SavedStock(Id::BREAK), 1) << "the record is saved";
}

TEST_F(SkillButtonTest, RewardGrantedAfterTheSceneWentAwayIsStillKept) {
    AdReady = true;
    Start(GameMode::Mode9x9Normal);
    Button(Id::UNDO).UseRewardedAdToGetSkill();
    ASSERT_TRUE(pendingAd);
    // The scene with the button is gone before the reward arrives, so the granted callback has to
    // credit the booster without relying on it.
    Kill();
    pendingAd();
    EXPECT_EQ(SavedStock(Id::UNDO), 1);
}

TEST_F(SkillButtonTest, TicketsBuyOneBoosterOrFallBackToTheAd) {
    struct Case {
        int tickets;
        int price;
        int stock;
        int ticketsLeft;
        std::vector<std::string> calls;
    };
    // Three tickets at price 1 leave 2. Two at price 2 leave 0, which adds the report of running
    // out, with level 1. One ticket at price 2 is not enough: it is kept, the ad is requested
    // instead, and the stock stays 0 as the ad is never granted here.
    const std::vector<Case> cases{
        {3, 1, 1, 2, {"skipi_used 1 booster_hammer"}},
        {2, 2, 1, 0, {"skipi_used 2 booster_hammer", "skipi_currency_zero 1"}},
        {1, 2, 0, 1, {"rv_button_tap classic", "rv_booster_tap Hammer classic", "ShowRewardedAd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tickets) + " tickets at " + std::to_string(c.price));
        AdReady = true;
        Start(GameMode::Mode9x9Normal);
        SetTicketPrice(c.price);
        SetTickets(c.tickets);
        Calls.clear();
        Button(Id::BREAK).UseSkipAdTicketToGetSkill();
        EXPECT_EQ(Calls, c.calls);
        EXPECT_EQ(Stock(Id::BREAK), c.stock);
        EXPECT_EQ(Owned().GetSkipAdTickets(), c.ticketsLeft);
        EXPECT_EQ(SavedStock(Id::BREAK), c.stock);
        tracker->ClearProgressData();
        Kill();
        // Boosters and tickets persist in the player record. Without this reset and save, the
        // booster bought in the first case would make the second end with 2 instead of 1.
        TilvaroUserData::Instance().SecuredData = SecuredData{};
        TilvaroUserData::Instance().Save();
    }
}

TEST_F(SkillButtonTest, BoosterBoughtWithTicketsIsUsedByTheNextPress) {
    Start(GameMode::Mode9x9Normal);
    SetTickets(1);
    Button(Id::REROLL).OnButtonPressed();
    driver.Step();
    ASSERT_NE(Popup(), nullptr);
    const std::vector<BlockShape*> before = Held();
    Popup()->OnUseTicket();
    EXPECT_EQ(Stock(Id::REROLL), 1);
    // The purchase adds to the stock and leaves the row alone; it takes a second press to deal new
    // shapes and bring the stock back to 0.
    EXPECT_EQ(Held(), before) << "buying does not use it";

    Button(Id::REROLL).OnButtonPressed();
    driver.Step();
    EXPECT_NE(Held(), before) << "the row was dealt anew";
    EXPECT_EQ(Stock(Id::REROLL), 0);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(SkillButtonTest, SuccessTakesOneSavesAndRaisesTheBusEvent) {
    SetStock(Id::REROLL, 2);
    Start(GameMode::Mode9x9Normal);
    SkillJournal& journal = Journal();
    Button(Id::REROLL).OnButtonPressed();
    // A reroll finishes within the press, so stock, event, report and badge can be checked without
    // moving the clock.
    EXPECT_EQ(Stock(Id::REROLL), 1);
    EXPECT_EQ(journal.Used, (std::vector<Id>{Id::REROLL}));
    EXPECT_EQ(Count("classic_booster_use Reroll"), 1);
    EXPECT_EQ(Button(Id::REROLL).txtAmount->GetText(), "1");
    // The progress is read before SavedStock, which replaces the user data instance this lookup
    // goes through.
    auto saved = TilvaroUserData::Instance().GetGameplayProgress(GameMode::Mode9x9Normal);
    ASSERT_NE(saved, nullptr) << "the running game is saved with the stock";
    EXPECT_EQ(SavedStock(Id::REROLL), 1);
}

TEST_F(SkillButtonTest, UseIsReportedByTheRunsMode) {
    // A daily puzzle reports no use at all, yet the booster is still taken: the mode decides the
    // report and not the price.
    const std::vector<std::pair<GameMode, std::vector<std::string>>> cases{
        {GameMode::Mode9x9Normal, {"classic_booster_use Reroll"}},
        {GameMode::Mode9X9LevelBase, {"journey_booster_use Reroll 1"}},
        {GameMode::DailyPuzzle, {}},
    };
    for (const auto& [mode, reported] : cases) {
        SCOPED_TRACE(static_cast<int>(mode));
        Start(mode);
        SetStock(Id::REROLL, 1);
        Calls.clear();
        Button(Id::REROLL).OnButtonPressed();
        std::vector<std::string> uses;
        // A press journals other calls as well, so the list is narrowed to the two kinds of use
        // report before it is compared.
        for (const std::string& call : Calls)
            if (call.find("booster_use") != std::string::npos) uses.push_back(call);
        EXPECT_EQ(uses, reported);
        EXPECT_EQ(Stock(Id::REROLL), 0);
        tracker->ClearProgressData();
        Kill();
    }
}

// A use that lands when the stock is already gone takes a ticket instead, or nothing.
TEST_F(SkillButtonTest, SuccessWithoutStockTakesOneTicketWhenThereIsOne) {
    Start(GameMode::Mode9x9Normal);
    for (auto [tickets, left] : std::vector<std::pair<int, int>>{{2, 1}, {0, 0}}) {
        SetTickets(tickets);
        // Success is signalled directly, with no press before it, to reach the state in which a
        // skill has finished but its stock is 0. Two tickets become one; zero stays zero and does
        // not go negative.
        Button(Id::ROTATE).OnUseSkillSuccessful();
        EXPECT_EQ(Owned().GetSkipAdTickets(), left);
        EXPECT_EQ(Stock(Id::ROTATE), 0);
    }
}

TEST_F(SkillButtonTest, RerollWithAnEmptyPoolUsesNothing) {
    SetStock(Id::REROLL, 1);
    Start(GameMode::Mode9x9Normal);
    // Emptied after Start, when the opening row has already been dealt, so the slots hold shapes
    // that a refused reroll must leave in place.
    tray->blockShapesPool.clear();
    const std::vector<BlockShape*> before = Held();
    Button(Id::REROLL).OnButtonPressed();
    EXPECT_EQ(Held(), before);
    EXPECT_EQ(Stock(Id::REROLL), 1);
}

TEST_F(SkillButtonTest, RotateBlocksInputTurnsEveryShapeAndUsesOneAfterTheTurn) {
    SetStock(Id::ROTATE, 2);
    Start(GameMode::Mode9x9Normal);
    const std::vector<float> before = Rotations();
    ASSERT_EQ(before.size(), 3u);
    Calls.clear();
    Button(Id::ROTATE).OnButtonPressed();
    // Input is blocked within the press, before the first frame of the turn, so no shape can be
    // picked up while it rotates.
    EXPECT_EQ(Calls, (std::vector<std::string>{"BlockInput on"}));
    driver.StepSeconds(0.2);
    EXPECT_EQ(Stock(Id::ROTATE), 2) << "used once the turn is over";
    // The clock now stands at 0.3 s. The turn ended after 0.2 s, and by now both the input is
    // released and the booster is taken.
    driver.StepSeconds(0.1);
    EXPECT_EQ(Count("BlockInput off"), 1);
    EXPECT_EQ(Stock(Id::ROTATE), 1);
    const std::vector<float> after = Rotations();
    // It is the stored angle that is compared, so a shape that looks the same after a turn still
    // has to change.
    for (size_t i = 0; i < before.size(); ++i) EXPECT_NE(after[i], before[i]) << "slot " << i;
}

TEST_F(SkillButtonTest, RotateThatLeavesNothingPlaceableStartsTheRescuePath) {
    SetStock(Id::ROTATE, 1);
    Start(GameMode::Mode9x9Normal);
    // One free column of three cells: a vertical I3 fits, turned it does not.
    std::vector<std::pair<int, int>> keep{{0, 0}, {1, 0}, {2, 0}};
    // The pairs are row and column, so the gap runs down column 0. The upright shape needs those
    // three cells; turned, it needs three side by side and finds one free cell in each of the
    // rows.
    FillAllBut(keep);
    OfferOne("I3v");
    ASSERT_FALSE(run->isOnRescue);
    Button(Id::ROTATE).OnButtonPressed();
    driver.StepSeconds(0.3);
    EXPECT_TRUE(run->isOnRescue);
    // The use is still paid for, although the turn left the player without a move.
    EXPECT_EQ(Stock(Id::ROTATE), 0);
}

TEST_F(SkillButtonTest, PulseOnANoFitWarningOnlyOnInteractableButtons) {
    Start(GameMode::Mode9x9Normal);
    // An empty board: nothing to break or shake, nothing to undo.
    ASSERT_FALSE(Interactable(Id::BREAK));
    ASSERT_FALSE(Interactable(Id::UNDO));
    // Reroll has no stock here and is interactable all the same, since a press without stock is
    // what opens the popup.
    ASSERT_TRUE(Interactable(Id::REROLL));
    Broadcaster::Instance()->DispatchEvent("ON_HAVE_SHAPE_CAN_NOT_BE_PLACED");
    // At 0.25 s the pulse is well under way; by 0.65 s the scale must be back at exactly 1.
    // Disabled buttons never leave 1.
    driver.StepSeconds(0.25);
    EXPECT_GT(Button(Id::REROLL).GetTransform().LocalScale().x, 1.05f);
    EXPECT_GT(Button(Id::ROTATE).GetTransform().LocalScale().x, 1.05f);
    EXPECT_FLOAT_EQ(Button(Id::BREAK).GetTransform().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(Button(Id::UNDO).GetTransform().LocalScale().x, 1);
    driver.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(Button(Id::REROLL).GetTransform().LocalScale().x, 1);

    // A second warning mid-pulse restarts it and still ends at full size.
    Broadcaster::Instance()->DispatchEvent("ON_HAVE_SHAPE_CAN_NOT_BE_PLACED");
    driver.StepSeconds(0.2);
    Broadcaster::Instance()->DispatchEvent("ON_HAVE_SHAPE_CAN_NOT_BE_PLACED");
    // If the restarted pulse took its mid-pulse scale as the size to return to, the button would
    // end up larger than 1.
    driver.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Button(Id::REROLL).GetTransform().LocalScale().x, 1);
}

TEST_F(SkillButtonTest, BreakAndShakeFollowTheBoardAndRefreshAfterAPlacement) {
    Start(GameMode::Mode9x9Normal);
    EXPECT_FALSE(Interactable(Id::BREAK));
    EXPECT_FALSE(Interactable(Id::SHAKE));
    // Place lets half a second pass after the drop, so the buttons have had time to follow the new
    // board. Undo becomes available as well, now that there is a placement to take back.
    Place("O2", 4, 4);
    EXPECT_TRUE(Interactable(Id::BREAK));
    EXPECT_TRUE(Interactable(Id::SHAKE));
    EXPECT_TRUE(Interactable(Id::UNDO));
}

// A booster can save a run that has no move left: the press takes the game-over
// panel down; a press that ends without using anything puts it back.
TEST_F(SkillButtonTest, PressTakesTheGameOverPanelDownAndAClosedOverlayPutsItBack) {
    SetStock(Id::BREAK, 1);
    Start(GameMode::Mode9x9Normal);
    Place("O2", 4, 4);
    // The panel is raised by hand, so the board need not really be without a move; what counts is
    // who takes it down and who restores it.
    RunScreens::CallShowPnlGameOver(true);
    Button(Id::BREAK).OnButtonPressed();
    EXPECT_FALSE(RunScreens::GameOverPanelShown());
    ASSERT_TRUE(boosters.Hammer->IsShown());
    boosters.Hammer->hideButton->OnClick.Invoke();
    EXPECT_TRUE(RunScreens::GameOverPanelShown());
    EXPECT_EQ(Stock(Id::BREAK), 1);

    Button(Id::BREAK).OnButtonPressed();
    EXPECT_FALSE(RunScreens::GameOverPanelShown());
    // There is no strike pool in this test, so the break and the payment are complete when this
    // call returns. As something was used, the panel stays down, unlike after the closed overlay
    // above.
    boosters.Hammer->OnBreakAtBlock(4, 4);
    EXPECT_FALSE(RunScreens::GameOverPanelShown()) << "the run goes on";
    EXPECT_EQ(Stock(Id::BREAK), 0);
}

} // namespace
} // namespace booster_tests
