/*
 * Clicks toggles and sets them from code, then checks their state, their check marks and the
 * change events they raise, first alone and then in a group. Watch turns each event into a short
 * text in one shared list, so the order of events across several toggles can be compared too. The
 * group fixture builds on the single-toggle one and needs SetUpGroup to run before its members are
 * used.
 */
#include "UiTestScene.h"

namespace ui_test {
namespace {

class UiInteractiveToggle : public UiScene {
protected:
    void Watch(Toggle& toggle, const std::string& name) {
        // The name is captured by value because the listener outlives this call.
        toggle.OnValueChanged.Add([this, name](bool on) { changes.push_back(name + (on ? "=on" : "=off")); });
    }
    std::vector<std::string> changes;
};

TEST_F(UiInteractiveToggle, AClickFlipsItAndShowsTheCheckMark) {
    Toggle& toggle = MakeToggle(*canvasObject, "Sound", {100, 100, 100, 100});
    Watch(toggle, "Sound");
    GameObject& check = *toggle.Graphic;
    // The builder leaves the check mark active, so it takes a frame before it can match a toggle
    // that is off.
    driver.Step();
    EXPECT_FALSE(check.ActiveSelf()) << "the check mark follows the state once the toggle starts";

    pointer.Click(*canvas, {150, 150});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.ActiveSelf());
    pointer.Click(*canvas, {150, 150});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(check.ActiveSelf());
    EXPECT_EQ(changes, (std::vector<std::string>{"Sound=on", "Sound=off"}));

    toggle.SetInteractable(false);
    pointer.Click(*canvas, {150, 150});
    EXPECT_FALSE(toggle.IsOn());
}

TEST_F(UiInteractiveToggle, SettingWithoutNotifyRaisesNothingButShowsTheState) {
    Toggle& toggle = MakeToggle(*canvasObject, "Music", {100, 100, 100, 100});
    Watch(toggle, "Music");
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(toggle.Graphic->ActiveSelf());
    toggle.SetIsOn(true); // unchanged: nothing to tell
    EXPECT_TRUE(changes.empty());
    toggle.SetIsOn(false);
    EXPECT_EQ(changes, (std::vector<std::string>{"Music=off"}));
}

class UiInteractiveToggleGroup : public UiInteractiveToggle {
protected:
    // Builds three toggles in a row under one group. They are watched before the first frame, so
    // an event raised while the group starts is recorded as well.
    void SetUpGroup(bool allowSwitchOff) {
        GameObject& tabs = Place(*canvasObject, "Tabs", {0, 0, 1080, 200});
        group = &tabs.AddComponent<ToggleGroup>();
        group->AllowSwitchOff = allowSwitchOff;
        for (int i = 0; i < 3; ++i) {
            Toggle& t = MakeToggle(tabs, "Tab" + std::to_string(i), {100.f + 300 * i, 50, 100, 100});
            t.SetGroup(group);
            Watch(t, t.GetGameObject().Name());
            tabs_.push_back(&t);
        }
        driver.Step(); // the group starts
    }
    // Centre of toggle i: the toggles are 100 wide and start at 100, 400 and 700, so At(2) is x
    // 750.
    Vector2 At(int i) const { return {150.f + 300 * i, 100}; }
    // Null until SetUpGroup has run.
    ToggleGroup* group = nullptr;
    // Plain pointers, which do not notice when a toggle is destroyed.
    std::vector<Toggle*> tabs_;
};

TEST_F(UiInteractiveToggleGroup, StartsWithOneOnAndKeepsExactlyOneOn) {
    SetUpGroup(false);
    EXPECT_TRUE(tabs_[0]->IsOn()) << "a group that may not be empty switches its first toggle on";
    // Drops what was recorded while the group started, leaving only the effects of the click.
    changes.clear();

    pointer.Click(*canvas, At(2));
    // The order matters: the old toggle reports off before the clicked one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"Tab0=off", "Tab2=on"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{tabs_[2]}));

    changes.clear();
    pointer.Click(*canvas, At(2));
    EXPECT_TRUE(tabs_[2]->IsOn()) << "the only toggle on cannot be clicked off";
    EXPECT_TRUE(changes.empty());

    tabs_[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{tabs_[1]}));
    EXPECT_TRUE(changes.empty()) << "without notify the others switch off silently too";
}

TEST_F(UiInteractiveToggleGroup, AGroupThatAllowsSwitchingOffCanBeEmpty) {
    SetUpGroup(true);
    EXPECT_FALSE(group->AnyTogglesOn());
    pointer.Click(*canvas, At(1));
    pointer.Click(*canvas, At(1));
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"Tab1=on", "Tab1=off"}));

    tabs_[0]->SetIsOn(true);
    tabs_[2]->SetIsOn(true);
    group->SetAllTogglesOff(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiInteractiveToggleGroup, AToggleLeavingTheGroupIsFreeOfIt) {
    SetUpGroup(false);
    tabs_[2]->SetGroup(nullptr);
    tabs_[2]->SetIsOn(true);
    // Tab2 is on now as well, yet Tab0 keeps its state because the two no longer share a group.
    EXPECT_TRUE(tabs_[0]->IsOn());
    EXPECT_EQ(group->Toggles().size(), 2u);
    // Destroying a member has to take it off the group's list too; the count is read after a frame
    // has passed. Of the two members left, only Tab0 remains.
    driver.Runtime.Destroy(tabs_[1]->GetGameObject());
    driver.Step();
    EXPECT_EQ(group->Toggles().size(), 1u);
}

} // namespace
} // namespace ui_test
