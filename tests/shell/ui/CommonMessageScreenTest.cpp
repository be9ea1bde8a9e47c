/*
 * Checks the shared message dialog: the button texts a new CommonDialogueInfo offers, the buttons
 * each message type shows, and what a press does. An info reaches the screen through ShowMessage,
 * Show or SetDialogueInfo, and the buttons are then pressed with the pointer or their handlers
 * called directly. The localization table is filled during set-up, before any info is made,
 * because a default info already reports the localized texts. Presses that follow one another need
 * more than the touch gate's 0.25 s between them.
 */
#include "shell/ui/ShellUiFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/ui/CommonDialogueInfo.h"
#include "shell/ui/CommonMessageScreen.h"
#include "shell/ui/UIManager.h"

#include <gtest/gtest.h>

namespace shell_ui_tests {
namespace {

// The dialog as the game's scenes build it, with a loaded English-like table.
class CommonMessageScreenTest : public ShellUiFixture {
protected:
    // The scene is loaded first, and the managers are looked up only after that. A failed ASSERT
    // here keeps the test body from running, so the tests can use the screen pointer without
    // checking it.
    void SetUp() override {
        parts = LoadStandardScene();
        Corvend::LocalizationManager* texts = Corvend::LocalizationManager::Instance();
        ASSERT_NE(texts, nullptr);
        // These words differ from the plain OK, Yes and No, so a matching label must have come
        // from this table.
        texts->localizedTags = {{"txtOk", "Got it"}, {"txtYes", "Sure"}, {"txtNo", "Nope"}};
        screen = parts.Manager->FindGroup<CommonMessageScreen>();
        ASSERT_NE(screen, nullptr);
    }

    static bool Shown(const engine::Weak<engine::Button>& button) { return button->GetGameObject().ActiveSelf(); }
    static std::string Label(const engine::Weak<engine::Text>& text) { return text->GetText(); }
    void Press(const engine::Weak<engine::Button>& button) { pointer.Click(button->GetGameObject()); }

    GameScenes::SceneParts parts;
    CommonMessageScreen* screen = nullptr;
};

TEST_F(CommonMessageScreenTest, InfoStartsWithTheLocalizedButtonTexts) {
    CommonDialogueInfo info;
    EXPECT_EQ(info.GetConfirmButtonText(), "Got it");
    EXPECT_EQ(info.GetPositiveButtonText(), "Sure");
    EXPECT_EQ(info.GetNegativeButtonText(), "Nope");
    EXPECT_EQ(info.GetMessageType(), CommonDialogueMessageType::Info);
    EXPECT_FALSE(info.GetOnConfirmButtonClickListener());
}

TEST_F(CommonMessageScreenTest, ShowMessageShowsOnlyTheConfirmButtonWhichCloses) {
    parts.Manager->ShowMessage("Title here", "Some message");
    driver.Step();
    ASSERT_TRUE(screen->IsOpen());
    EXPECT_EQ(Label(screen->txtTitle), "Title here");
    EXPECT_EQ(Label(screen->txtDescription), "Some message");
    EXPECT_TRUE(Shown(screen->btnConfirm));
    EXPECT_FALSE(Shown(screen->btnPositive));
    EXPECT_FALSE(Shown(screen->btnNegative));
    EXPECT_EQ(Label(screen->btnConfirmText), "Got it");

    // Drops the breadcrumbs written while opening, so the exact comparison below sees only what
    // the press adds.
    crumbs.clear();
    Press(screen->btnConfirm);
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_EQ(crumbs, (std::vector<std::string>{"hide_ui: CommonMessageScreen"}));
}

TEST_F(CommonMessageScreenTest, ConfirmationKeepsTheConfirmActionOfAnEarlierInfo) {
    int confirmed = 0, yes = 0, no = 0;
    CommonDialogueInfo first;
    first.SetTitle("one").SetOnConfirmButtonClickListener([&] { ++confirmed; });
    first.txtConfirmButtonText = "Fine";
    screen->SetDialogueInfo(first);

    // This info has no confirm listener. Applying it must leave the first info's action and its
    // label \"Fine\" on the hidden confirm button, although the new info offers \"Got it\".
    CommonDialogueInfo second;
    second.SetMessageType(CommonDialogueMessageType::Confirmation);
    second.onPositiveButtonPressedAction = [&] { ++yes; };
    second.onNegativeButtonPressedAction = [&] { ++no; };
    screen->SetDialogueInfo(second);
    EXPECT_FALSE(Shown(screen->btnConfirm));
    EXPECT_TRUE(Shown(screen->btnPositive));
    EXPECT_TRUE(Shown(screen->btnNegative));
    EXPECT_EQ(Label(screen->btnPositiveText), "Sure");
    EXPECT_EQ(Label(screen->btnConfirmText), "Fine") << "an unset action keeps its label";

    // Called directly because the confirm button is hidden by now. The counter shows that the
    // first info's action is still attached.
    screen->OnConfirmButtonPressed();
    // Waits out the 0.25 s touch gate, which the confirm call has just closed for the other
    // buttons as well.
    driver.StepSeconds(0.3);
    screen->OnPositiveButtonPressed();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
}

TEST_F(CommonMessageScreenTest, ButtonsGoThroughTheTouchGateAndNeverCloseTheDialog) {
    int yes = 0, no = 0;
    auto info = std::make_shared<CommonDialogueInfo>();
    info->SetMessageType(CommonDialogueMessageType::Confirmation);
    info->onPositiveButtonPressedAction = [&] { ++yes; };
    info->onNegativeButtonPressedAction = [&] { ++no; };
    info->Show();
    driver.Step();

    Press(screen->btnPositive);
    Press(screen->btnNegative); // within 0.25 s of the first tap
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    // Unlike the confirm button of a plain message, these two only run their action; closing the
    // dialog is left to that action.
    EXPECT_TRUE(screen->IsOpen());

    driver.StepSeconds(0.3);
    Press(screen->btnNegative);
    EXPECT_EQ(no, 1);
    EXPECT_TRUE(screen->IsOpen());
}

TEST_F(CommonMessageScreenTest, CloseButtonClosesWithoutActionOrBreadcrumb) {
    int confirmed = 0;
    // The info is a temporary that is gone before the click below, while the counter its listener
    // refers to lives until the end of the test.
    CommonDialogueInfo().SetOnConfirmButtonClickListener([&] { ++confirmed; }).Show();
    driver.Step();
    crumbs.clear();
    Press(engine::Weak<engine::Button>(screen->GetGameObject().FindDeep("BtnClose")->GetComponent<engine::Button>()));
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_EQ(confirmed, 0);
    EXPECT_TRUE(crumbs.empty());
}

} // namespace
} // namespace shell_ui_tests
