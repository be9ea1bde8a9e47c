/*
 * Builds a theme list with a running manager and checks its buttons: which themes they show, how
 * they are dressed, and what a press does. SetUp registers a button template, starts the manager,
 * adds the list and steps one frame, in which the list makes its buttons. A press goes from the
 * button to the manager, whose change event brings the buttons' marks up to date. ExpectState
 * compares those marks with the expected state.
 */
#include "ThemeFixture.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/theme/SelectTheme.h"
#include "shell/theme/ThemeButton.h"

namespace shell_theme_tests {
namespace {

using Corvend::ThemeButton;
using Corvend::ThemeManager;

class ThemeListTest : public ThemeFixture {
protected:
    void SetUp() override {
        WriteSettings(true, 0);
        // The list finds this template by name, so it must be registered before the frame that
        // builds the buttons. The lambda wires each child to the button field that uses it.
        driver.Runtime.Templates().Register("ThemeButton", [](engine::GameObject& root) {
            root.AddComponent<engine::Button>();
            auto& button = root.AddComponent<ThemeButton>();
            button.background = &root.CreateChild("Background").AddComponent<engine::Image>();
            button.themeNameText = &root.CreateChild("Name").AddComponent<engine::Text>();
            button.priceText = &root.CreateChild("Price").AddComponent<engine::Text>();
            button.blockSample = &root.CreateChild("Sample").AddComponent<engine::Image>();
            button.border = &root.CreateChild("Border");
            button.activeMark = &root.CreateChild("Active");
            engine::GameObject& select = root.CreateChild("Select");
            select.AddComponent<engine::Image>();
            button.selectControl = &select;
            engine::GameObject& unlock = root.CreateChild("Unlock");
            unlock.AddComponent<engine::Image>();
            button.unlockControl = &unlock;
        });
        manager = &StartManager();
        listObject = &scene->CreateObject("ThemeList");
        engine::GameObject& content = listObject->CreateChild("Content");
        // A child that is not a button: it stays first in the content, so the buttons start at
        // index 1.
        content.CreateChild("Header");
        list = &listObject->AddComponent<Corvend::SelectTheme>();
        // Set after the component is added but before the first frame, since the list needs both
        // fields when it starts.
        list->themeButtonTemplate = "ThemeButton";
        list->themeListContent = &content;
        driver.Step();
    }

    static void ExpectState(ThemeButton& button, bool current, bool unlocked) {
        SCOPED_TRACE(button.Theme().themeName);
        EXPECT_EQ(button.IsCurrent(), current);
        EXPECT_EQ(button.border->ActiveSelf(), current);
        // At most one of these three shows: the active mark for an unlocked current theme, the
        // select control for another unlocked one, the unlock control for a locked one. The border
        // follows the current theme alone.
        EXPECT_EQ(button.activeMark->ActiveSelf(), unlocked && current);
        EXPECT_EQ(button.selectControl->ActiveSelf(), unlocked && !current);
        EXPECT_EQ(button.unlockControl->ActiveSelf(), !unlocked);
    }

    ThemeManager* manager = nullptr;
    engine::GameObject* listObject = nullptr;
    Corvend::SelectTheme* list = nullptr;
};

TEST_F(ThemeListTest, ListsValidThemesDressedInTheirOwnTagsAndMarksTheCurrentOne) {
    std::vector<ThemeButton*> buttons = list->Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    engine::GameObject& content = *list->themeListContent;
    // The header plus Ocean and Forest; the four invalid entries get no button.
    ASSERT_EQ(content.ChildCount(), 3u);
    EXPECT_EQ(content.Child(1)->Name(), "Ocean");
    EXPECT_EQ(content.Child(2)->Name(), "Forest");

    auto& prefs = engine::Preferences::Instance();
    EXPECT_EQ(prefs.GetInt(ThemeManager::UnlockStatusKey("Ocean")), 1);
    EXPECT_EQ(prefs.GetInt(ThemeManager::UnlockStatusKey("Forest")), 1);
    // An entry with defaultStatus 0 is not valid, so no unlock status is stored for it.
    EXPECT_FALSE(prefs.HasKey(ThemeManager::UnlockStatusKey("Locked")));

    ThemeButton& forest = *buttons[1];
    EXPECT_EQ(forest.themeNameText->GetText(), "Forest");
    // The price text is filled from unlockCost even though this theme is already unlocked.
    EXPECT_EQ(forest.priceText->GetText(), "250");
    EXPECT_EQ(forest.priceText->GetColor(), Green) << "its own theme's PopUpText, not the current one's";
    EXPECT_TRUE(SpriteIs(forest.background->GetSprite(), "bg_forest"));
    EXPECT_TRUE(SpriteIs(forest.blockSample->GetSprite(), "block_forest"));
    EXPECT_FLOAT_EQ(forest.blockSample->GetColor().a, 1.f);
    ExpectState(*buttons[0], true, true);
    ExpectState(forest, false, true);
}

TEST_F(ThemeListTest, PressingSwitchesThemeBehindTheTouchGateAndEveryButtonFollows) {
    std::vector<ThemeButton*> buttons = list->Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    std::vector<std::string> changed;
    // Added after the manager has started, so the list holds only the changes made by presses.
    ThemeManager::OnThemeChangedEvent.Add([&](const std::string& name) { changed.push_back(name); });

    buttons[1]->OnPressed();
    EXPECT_EQ(manager->GetCurrentThemeName(), "Forest");
    EXPECT_EQ(StoredTheme(), "Forest");
    ExpectState(*buttons[0], false, true);
    ExpectState(*buttons[1], true, true);

    // No time has passed since the first press, so this one is dropped without an event.
    buttons[0]->OnPressed();
    EXPECT_EQ(manager->GetCurrentThemeName(), "Forest") << "the gate is closed for 0.25 s";
    driver.StepSeconds(0.3);
    buttons[0]->OnPressed();
    // Three presses give two changes, because the one at the closed gate left no trace.
    EXPECT_EQ(changed, (std::vector<std::string>{"Forest", "Ocean"}));
}

TEST_F(ThemeListTest, LockedThemeShowsItsUnlockControlAndCannotBeChosen) {
    std::vector<ThemeButton*> buttons = list->Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    // The list leaves locked entries out, so the test makes one by hand and puts it on Forest's
    // button.
    Corvend::ThemeConfig locked;
    locked.isEnabled = true;
    locked.themeName = "Locked";
    locked.uiTheme = Corvend::UITheme::Load("UIThemes/Forest");
    locked.unlockCost = 500;
    buttons[1]->Set(locked, false, false);

    EXPECT_FLOAT_EQ(buttons[1]->blockSample->GetColor().a, ThemeButton::LockedSampleAlpha);
    ExpectState(*buttons[1], false, false);
    buttons[1]->OnPressed();
    EXPECT_EQ(manager->GetCurrentThemeName(), "Ocean");
    // News of another theme refreshes the button, which must stay locked and not turn to its
    // select control.
    buttons[1]->OnThemeChanged("Ocean");
    ExpectState(*buttons[1], false, false);
}

TEST_F(ThemeListTest, RebuildingReplacesTheButtonsAndClosingDeactivatesTheList) {
    list->PrepareList();
    // The children are counted a frame later, when the old buttons are gone: 1 header + 2 new
    // buttons = 3, not 5.
    driver.Step();
    EXPECT_EQ(list->Buttons().size(), 2u);
    EXPECT_EQ(list->themeListContent->ChildCount(), 3u);

    list->OnClosePressed();
    // Closing switches the list's object off and does not destroy it.
    EXPECT_FALSE(listObject->ActiveSelf());
}

} // namespace
} // namespace shell_theme_tests
