/*
 * Checks the small booster widgets on their own, without opening a popup. Each test builds its
 * widget under the scene's content object, changes the player record or the design data, and reads
 * back the texts, sprites and active flags. Some widgets are refreshed by an explicit UpdateUI
 * call, while the ad badge follows ticket changes by itself and the button row settles once at
 * start. Several tests therefore depend on whether an object was active when the data changed.
 */
#include "BoosterUiFixture.h"

#include "foundation/utils/EnumText.h"
#include "play/boosterui/UIAdsButton.h"
#include "play/boosterui/UIBoosterItem.h"
#include "play/boosterui/UIGameplaySkillButtonsContainer.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/localization/LocalizedText.h"

namespace boosterui_tests {
namespace {

class BoosterWidgetsTest : public BoosterUiFixture {
protected:
    engine::GameObject& Content() { return *parts.Content; }
};

TEST_F(BoosterWidgetsTest, ACounterShowsCoinsOrTicketsAndLeavesOtherItemsAlone) {
    Owned().AddCoin(1250);
    Owned().AddSkipAdTickets(3);
    struct Case {
        Design::ItemId Id;
        const char* Text;
    };
    for (Case c : {Case{Design::ItemId::Coin, "1250"}, Case{Design::ItemId::SkipAdTicket, "3"},
                   Case{Design::ItemId::BoosterUndo, "designed"}, Case{Design::ItemId::Heart, "designed"}}) {
        UIItemCounter& counter = BoosterPopupsBuilder::BuildItemCounter(Content(), c.Id, {0, 0});
        // A marker text: if it survives UpdateUI, the counter left the item alone.
        counter.txtAmount->SetText("designed");
        counter.itemId = c.Id;
        counter.UpdateUI();
        EXPECT_EQ(TextOf(counter.txtAmount), c.Text) << EnumText::Name(c.Id);
    }
}

TEST_F(BoosterWidgetsTest, ABoosterItemShowsThePictureAndLocalizedNameOfEachBooster) {
    // The language is stored before the manager is created, and its start-up delay is waited out,
    // so that the names below come out in Spanish.
    engine::Preferences::Instance().SetString(Corvend::LocalizationManager::CurrentLangKey, "ES");
    parts.Scene->CreateObject("Localization").AddComponent<Corvend::LocalizationManager>();
    driver.StepSeconds(Corvend::LocalizationManager::InitializeDelay);
    UIBoosterItem& item = BoosterPopupsBuilder::BuildBoosterItem(Content(), {240, 300}, {0, 0});
    driver.Step();
    struct Case {
        SkillButtonID Id;
        const char* Sprite;
        const char* Name;
    };
    const Case cases[] = {{SkillButtonID::UNDO, "icon_undo", "Deshacer"},
                          {SkillButtonID::REROLL, "icon_reroll", "Cambiar"},
                          {SkillButtonID::ROTATE, "icon_rotate", "Girar"},
                          {SkillButtonID::BREAK, "icon_hammer", "Martillo"},
                          {SkillButtonID::SHAKE, "icon_shake", "Agitar"}};
    // One item serves all the cases, so each update also has to replace the picture and name of
    // the booster before it.
    for (const Case& c : cases) {
        item.UpdateUI(c.Id);
        EXPECT_NE(item.imgIcon->GetSprite().Path().find(c.Sprite), std::string::npos) << c.Name;
        EXPECT_EQ(item.txtName->GetGameObject().GetComponent<engine::Text>()->GetText(), c.Name);
    }
}

TEST_F(BoosterWidgetsTest, ABoosterItemWithoutAnEntryLogsAndKeepsWhatItShows) {
    UIBoosterItem& item = BoosterPopupsBuilder::BuildBoosterItem(Content(), {240, 300}, {0, 0});
    item.UpdateUI(SkillButtonID::REROLL);
    const engine::Sprite before = item.imgIcon->GetSprite();
    // Relies on SHAKE being the last entry in the built list; if that order changes, another
    // booster would lose its entry and the expected log line would not come.
    item.configData.pop_back();
    item.UpdateUI(SkillButtonID::SHAKE);
    EXPECT_TRUE(log.Contains("No config data found for boosterId: SHAKE"));
    // The item still shows the REROLL picture, not an empty one.
    EXPECT_EQ(item.imgIcon->GetSprite(), before);

    // Without its widgets an entry sets nothing and fails nothing.
    UIBoosterItem& bare = Content().CreateChild("Bare").AddComponent<UIBoosterItem>();
    bare.configData = {{SkillButtonID::UNDO, engine::Sprite::Named("icon_undo"), "txtBoosterUndo"}};
    bare.UpdateUI(SkillButtonID::UNDO);
}

TEST_F(BoosterWidgetsTest, TheBadgeShowsTheAdSignWithoutTicketsAndTheCountWithThem) {
    UIAdsButton& badge = BoosterPopupsBuilder::BuildAdsBadge(Content(), {90, 90}, {0, 0});
    driver.Step();
    EXPECT_TRUE(badge.pnlAds->ActiveSelf());
    EXPECT_FALSE(badge.pnlSkipTicket->ActiveSelf());

    // Each ticket change refreshes it while shown.
    Owned().AddSkipAdTickets(4);
    // No frame is stepped after the tickets are added: the badge refreshes within the change
    // itself.
    EXPECT_FALSE(badge.pnlAds->ActiveSelf());
    EXPECT_TRUE(badge.pnlSkipTicket->ActiveSelf());
    EXPECT_EQ(TextOf(badge.txtTicketCount), "4");
    // Spends exactly what is owned, taking the count back to zero and the badge back to the ad
    // sign.
    ASSERT_TRUE(Owned().UseSkipAdTickets(4));
    EXPECT_TRUE(badge.pnlAds->ActiveSelf());
    EXPECT_FALSE(badge.pnlSkipTicket->ActiveSelf());

    // Hidden, it stops listening; shown again, it catches up.
    badge.GetGameObject().SetActive(false);
    Owned().AddSkipAdTickets(2);
    // The player now has two tickets, yet the flag still reads as it did at zero. ActiveSelf is
    // the panel's own flag, so it can be read while its parent is hidden.
    EXPECT_TRUE(badge.pnlAds->ActiveSelf());
    badge.GetGameObject().SetActive(true);
    EXPECT_EQ(TextOf(badge.txtTicketCount), "2");
    EXPECT_TRUE(badge.pnlSkipTicket->ActiveSelf());
}

TEST_F(BoosterWidgetsTest, TheRunShowsExactlyTheBoostersInUseOnceAtStart) {
    struct Case {
        const char* Name;
        // No value means the design default; an empty list is a real choice that hides every
        // button.
        std::optional<std::vector<SkillButtonID>> InUse;
        std::vector<bool> Shown; // UNDO, REROLL, ROTATE, BREAK, SHAKE
    };
    using enum SkillButtonID;
    const Case cases[] = {
        {"shipped default", std::nullopt, {true, true, true, true, false}},
        {"remote list", std::vector{UNDO, ROTATE, SHAKE}, {true, false, true, false, true}},
        {"empty list", std::vector<SkillButtonID>{}, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set afresh for each case, because the end of the loop body puts all five boosters in
        // use.
        if (c.InUse) design->BoostersInUse.BoosterIdsInUse = *c.InUse;
        else design->BoostersInUse = {};
        engine::GameObject& row = Content().CreateChild("Row");
        // The row stays inactive while it is being filled, so the container starts with its
        // complete list of buttons and not with an empty one.
        row.SetActive(false);
        auto& container = row.AddComponent<UIGameplaySkillButtonsContainer>();
        std::vector<engine::GameObject*> buttons;
        // The order must match the flags in Shown, which are compared by index.
        for (SkillButtonID id : {UNDO, REROLL, ROTATE, BREAK, SHAKE}) {
            buttons.push_back(&row.CreateChild(EnumText::Name(id)));
            container.configs.push_back({id, buttons.back()});
        }
        row.SetActive(true);
        driver.Step();
        for (size_t i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(buttons[i]->ActiveSelf(), c.Shown[i]) << buttons[i]->Name();

        // Not revisited while the screen lives.
        design->BoostersInUse.BoosterIdsInUse = {UNDO, REROLL, ROTATE, BREAK, SHAKE};
        // With all five now in use, a container that looked again would turn on the buttons the
        // case expects hidden.
        driver.Step(3);
        for (size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->ActiveSelf(), c.Shown[i]);
        // Removes this case's row, and the step lets the removal finish before the next one is
        // built.
        driver.Runtime.Destroy(row);
        driver.Step();
    }
}

} // namespace
} // namespace boosterui_tests
