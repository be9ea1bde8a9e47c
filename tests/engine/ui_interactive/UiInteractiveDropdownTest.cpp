/*
 * Opens, chooses from and closes a dropdown through pointer input, and checks its value, caption,
 * events and list placement. SetUp makes one dropdown with three options and records each notified
 * value in a vector, so a test sees how many events came as well as what they carried. The list
 * exists as objects in the scene while it is open, and tests look its items up by index after
 * confirming that it is expanded.
 */
#include "UiTestScene.h"

#include "engine/ui/DropdownItem.h"

namespace ui_test {
namespace {

class UiInteractiveDropdown : public UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        dropdown = &MakeDropdown("Language", {240, 1200, 600, 100}, {"English", "Deutsch", "Suomi"});
        dropdown->OnValueChanged.Add([this](int v) { chosen.push_back(v); });
        driver.Step();
    }
    std::string Caption() const { return dropdown->CaptionText->GetText(); }
    // Finds an item by its DropdownItem index and skips children without that component; the
    // result is null when no item matches. It dereferences the list object, so call it while the
    // list is open.
    GameObject* Item(int index) const {
        for (const auto& child : dropdown->ListObject()->Children())
            if (auto* item = child->GetComponent<DropdownItem>(); item && item->Index() == index) return child.get();
        return nullptr;
    }

    Dropdown* dropdown = nullptr;
    std::vector<int> chosen;
};

TEST_F(UiInteractiveDropdown, AClickOpensTheListUnderItAndAChoiceClosesIt) {
    EXPECT_EQ(Caption(), "English");
    pointer.Click(*canvas, {540, 1250});
    ASSERT_TRUE(dropdown->IsExpanded());
    GameObject* second = Item(1);
    ASSERT_NE(second, nullptr);
    Vector2 centre = testing_support::PointerDriver::CentreOf(*second);
    EXPECT_FLOAT_EQ(centre.x, 540);
    // Items are 100 high and start at the lower edge, 1200: item 0 covers 1100 to 1200 and item 1
    // covers 1000 to 1100, which puts its centre at 1050.
    EXPECT_FLOAT_EQ(centre.y, 1200 - 150) << "items stack down from the dropdown's lower edge, one height each";
    EXPECT_EQ(second->Find("Item Label")->GetComponent<Text>()->GetText(), "Deutsch");

    pointer.Click(*second);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(chosen, (std::vector<int>{1}));
    EXPECT_EQ(Caption(), "Deutsch");
    EXPECT_EQ(canvasObject->Find("Dropdown List"), nullptr) << "the list is gone by the end of the frame";
}

TEST_F(UiInteractiveDropdown, AClickOutsideTheListClosesItWithoutAChoice) {
    bool clicked = false;
    Button& below = MakeButton("Below", {0, 0, 300, 300});
    below.OnClick.Add([&] { clicked = true; });
    // As first sibling the button lies beneath the dropdown's objects, so the click at its centre
    // reaches it unless the open list takes the click first.
    below.GetGameObject().SetAsFirstSibling();

    pointer.Click(*canvas, {540, 1250});
    ASSERT_TRUE(dropdown->IsExpanded());
    pointer.Click(*canvas, {150, 150});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_FALSE(clicked) << "the click that closes the list goes nowhere else";
    EXPECT_TRUE(chosen.empty());

    pointer.Click(*canvas, {540, 1250});
    // If this click reached the dropdown too, the list would close and open again.
    pointer.Click(*canvas, {540, 1250}); // the dropdown itself is outside its list
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 0);
}

TEST_F(UiInteractiveDropdown, SetValueWithoutNotifyChangesTheCaptionOnly) {
    dropdown->SetValueWithoutNotify(2);
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(Caption(), "Suomi");
    EXPECT_TRUE(chosen.empty());

    dropdown->SetValue(2);
    EXPECT_TRUE(chosen.empty()) << "no change, no event";
    dropdown->SetValue(99);
    EXPECT_TRUE(chosen.empty()) << "clamped to the last option, which it already is";
    dropdown->SetValue(-3);
    // -3 clamps to 0, which differs from the current 2, so this is the first call here that
    // notifies.
    EXPECT_EQ(chosen, (std::vector<int>{0}));

    dropdown->ClearOptions();
    EXPECT_EQ(Caption(), "");
    dropdown->SetValue(1);
    // With no options left the value stays at 0, whatever index is asked for.
    EXPECT_EQ(dropdown->Value(), 0);
    pointer.Click(*canvas, {540, 1250});
    EXPECT_FALSE(dropdown->IsExpanded()) << "nothing to list";
}

TEST_F(UiInteractiveDropdown, TheChosenItemIsMarkedAndTheListOpensAboveWhenThereIsNoRoomBelow) {
    dropdown->SetValueWithoutNotify(2);
    // The dropdown now covers y 120 to 220. Three items need 300 units and only 120 are left
    // below, so the list opens upwards from 220 to 520, with item 0 at 420 to 520 and its centre
    // at 470.
    dropdown->GetTransform().SetAnchoredPosition({240, 120});
    pointer.Click(*canvas, {540, 170});
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_EQ(Item(2)->GetComponent<Image>()->GetColor(), dropdown->SelectedItemColor);
    EXPECT_EQ(Item(0)->GetComponent<Image>()->GetColor(), dropdown->ItemColor);
    EXPECT_FLOAT_EQ(testing_support::PointerDriver::CentreOf(*Item(0)).y, 220 + 250) << "top item right above the dropdown";
}

TEST_F(UiInteractiveDropdown, SwitchingTheDropdownOffClosesItsList) {
    pointer.Click(*canvas, {540, 1250});
    ASSERT_TRUE(dropdown->IsExpanded());
    dropdown->GetGameObject().SetActive(false);
    EXPECT_FALSE(dropdown->IsExpanded());
    // The list counts as closed at once, but the blocker object is looked for only after a frame
    // has run.
    driver.Step();
    EXPECT_EQ(canvasObject->Find("Dropdown Blocker"), nullptr);
    dropdown->GetGameObject().SetActive(true);
    // Active again but not interactable: the click that opened the list before must now do
    // nothing.
    dropdown->SetInteractable(false);
    pointer.Click(*canvas, {540, 1250});
    EXPECT_FALSE(dropdown->IsExpanded());
}

} // namespace
} // namespace ui_test
