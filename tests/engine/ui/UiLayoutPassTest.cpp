/*
 * Checks when a layout pass does work, not just where things end up. Run returns how many subtrees
 * were rebuilt, so the tests change something, expect 1, check the corners, and expect 0 from a
 * second pass with nothing changed. Most of them share a column of two rows made by Build, which
 * has to be called before Row or the column pointer is used. State carries over between the steps
 * of a test, so later numbers depend on earlier changes.
 */
#include "UiLayoutTestSupport.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace ui_test {
namespace {

class UiLayoutPass : public UiLayoutFixture {
protected:
    int Run() { return LayoutRebuilder::Run(driver.Runtime, nullptr); }

    // A column of two rows of three 50 x 50 cells each.
    void Build() {
        column = &Panel({400, 400});
        auto& v = column->AddComponent<VerticalLayoutGroup>();
        v.ChildForceExpandHeight = false;
        v.Spacing = 10;
        for (int r = 0; r < 2; ++r) {
            GameObject& row = AddChild(*column, {300, 50}, "Row");
            auto& h = row.AddComponent<HorizontalLayoutGroup>();
            h.ChildForceExpandWidth = false;
            h.Spacing = 5;
            for (int i = 0; i < 3; ++i) AddChild(row, {50, 50}, "Cell");
        }
    }
    GameObject& Row(size_t i) { return *column->Child(i); }

    // Null until Build sets it. The object belongs to the canvas it was placed under, so this
    // pointer does not own it.
    GameObject* column = nullptr;
};

TEST_F(UiLayoutPass, RebuildsOnlyWhatChanged) {
    Build();
    EXPECT_EQ(Run(), 1); // the column and its rows, as one subtree
    EXPECT_EQ(FromTopLeft(Row(1)), (Vector2{0, 60}));
    EXPECT_EQ(FromTopLeft(*Row(1).Child(2)), (Vector2{110, 0}));
    // The first pass wrote positions itself; a zero here shows that those writes do not count as
    // changes and cause another rebuild.
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Run(), 0);

    struct Change {
        const char* Name;
        std::function<void()> Apply;
        Vector2 SecondRowCorner;
        Vector2 LastCellCorner;
    };
    // The changes add up, so their order matters. In the second row, spacing 20 puts the last cell
    // at 2 * (50 + 20) = 140, widening the first cell to 80 moves it to 170, and hiding that cell
    // brings it back to 70. The taller first row then pushes the second to 100 + 10 = 110, and the
    // top padding to 115.
    std::vector<Change> changes = {
        {"spacing of a row", [&] { Row(1).GetComponent<HorizontalLayoutGroup>()->Spacing = 20; }, {0, 60}, {140, 0}},
        {"a cell resized", [&] { Row(1).Child(0)->GetTransform().SetSizeDelta({80, 50}); }, {0, 60}, {170, 0}},
        {"a cell hidden", [&] { Row(1).Child(0)->SetActive(false); }, {0, 60}, {70, 0}},
        {"a row resized", [&] { Row(0).GetTransform().SetSizeDelta({300, 100}); }, {0, 110}, {70, 0}},
        {"a cell added", [&] { AddChild(Row(1), {50, 50}, "Cell"); }, {0, 110}, {140, 0}},
        {"the column's padding", [&] { column->GetComponent<VerticalLayoutGroup>()->Padding.Top = 5; }, {0, 115}, {140, 0}},
    };
    for (const Change& change : changes) {
        change.Apply();
        // Even a change inside one row counts as one rebuild.
        EXPECT_EQ(Run(), 1) << change.Name;
        EXPECT_EQ(FromTopLeft(Row(1)), change.SecondRowCorner) << change.Name;
        GameObject& row = Row(1);
        // A hidden cell is still a child, so the last index keeps pointing at the rightmost cell,
        // and at the new one once it has been added.
        EXPECT_EQ(FromTopLeft(*row.Child(row.ChildCount() - 1)), change.LastCellCorner) << change.Name;
        EXPECT_EQ(Run(), 0) << change.Name;
    }
}

TEST_F(UiLayoutPass, MovingAChildIsNotALayoutChange) {
    Build();
    Run();
    // A punch or a shake moves a cell; the layout leaves it to the tween.
    Transform& cell = Row(0).Child(1)->GetTransform();
    Vector2 placed = cell.AnchoredPosition();
    cell.SetAnchoredPosition(placed + Vector2{3, -4});
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(cell.AnchoredPosition(), (placed + Vector2{3, -4}));
    // Until the layout runs for another reason, or is asked to.
    LayoutRebuilder::MarkForRebuild(Row(0));
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(cell.AnchoredPosition(), placed);
}

TEST_F(UiLayoutPass, DisabledControllersAreLeftAloneAndRunAgainWhenEnabled) {
    Build();
    Run();
    auto* rowLayout = Row(0).GetComponent<HorizontalLayoutGroup>();
    rowLayout->SetEnabled(false);
    Row(0).Child(0)->GetTransform().SetSizeDelta({90, 50});
    // Only the column notices (its row's layout version went with the group).
    EXPECT_EQ(Run(), 1);
    // With its group off, the row keeps the old placement, 50 + 5 = 55, although the first cell is
    // now 90 wide. Enabling the group again gives 90 + 5 = 95.
    EXPECT_EQ(FromTopLeft(*Row(0).Child(1)), (Vector2{55, 0}));
    rowLayout->SetEnabled(true);
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(FromTopLeft(*Row(0).Child(1)), (Vector2{95, 0}));
    EXPECT_EQ(Run(), 0);

    column->SetActive(false);
    // A change made while the column is inactive is not lost: no pass handles it now, but the one
    // after reactivation places the second cell at 20 + 5 = 25.
    Row(0).Child(0)->GetTransform().SetSizeDelta({20, 50});
    EXPECT_EQ(Run(), 0);
    column->SetActive(true);
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(FromTopLeft(*Row(0).Child(1)), (Vector2{25, 0}));
}

TEST_F(UiLayoutPass, AFitterUnderAGroupRebuildsFromTheGroup) {
    GameObject& list = Panel({400, 400});
    auto& v = list.AddComponent<VerticalLayoutGroup>();
    v.ChildForceExpandHeight = false;
    GameObject& first = AddChild(list, {100, 10}, "First");
    auto& fit = first.AddComponent<ContentSizeFitter>();
    fit.VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // The reference is kept so that the preferred height can change later. The fitter turns that
    // height into the object's size, and the list places the second child by it.
    LayoutElement& content = Element(first, 70);
    GameObject& second = AddChild(list, {100, 30}, "Second");
    Run();
    EXPECT_EQ(FromTopLeft(second), (Vector2{0, 70}));

    content.PreferredHeight = 120;
    // One pass has to do both steps, resizing the first child to 120 and then moving the second
    // down to 120. Placing before fitting would leave the second at 70.
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(first.GetTransform().Size().y, 120);
    EXPECT_EQ(FromTopLeft(second), (Vector2{0, 120}));
    EXPECT_EQ(Run(), 0);
}

} // namespace
} // namespace ui_test
