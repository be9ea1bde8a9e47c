/*
 * Checks where the grid, row and column groups put their children and what sizes they give them.
 * The parameterised tests take a table of settings with the expected top-left corners in child
 * order, build one panel per case, force a rebuild and read the corners back. The other tests
 * cover preferred sizes, the sharing out of controlled widths, and children that a layout passes
 * over. Corners count from the panel's top-left with y downwards, so a larger y is lower on the
 * screen.
 */
#include "UiLayoutTestSupport.h"

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace ui_test {
namespace {

struct GridCase {
    const char* Name;
    GridConstraint Constraint;
    int Count;
    GridCorner Corner;
    GridAxis Axis;
    TextAnchor Alignment;
    RectOffset Padding;
    std::vector<Vector2> Corners;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside GridCase.
// Failures then show the case by its name.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.Name; }

// WithParamInterface adds just the parameter, because the fixture already brings in the GoogleTest
// base class.
class UiLayoutGrid : public UiLayoutFixture, public ::testing::WithParamInterface<GridCase> {};

// Five 100 x 100 cells 10 apart in a 500 x 500 panel.
TEST_P(UiLayoutGrid, PlacesCellsFromItsStartCorner) {
    const GridCase& c = GetParam();
    GameObject& panel = Panel({500, 500});
    auto& grid = panel.AddComponent<GridLayoutGroup>();
    grid.CellSize = {100, 100};
    grid.Spacing = {10, 10};
    grid.Constraint = c.Constraint;
    grid.ConstraintCount = c.Count;
    grid.StartCorner = c.Corner;
    grid.StartAxis = c.Axis;
    grid.ChildAlignment = c.Alignment;
    grid.Padding = c.Padding;
    // The 30 x 70 size differs from the cell size on purpose: the size check below passes only if
    // the grid overrides it on both axes.
    for (int i = 0; i < 5; ++i) AddChild(panel, {30, 70});

    LayoutRebuilder::ForceRebuild(panel);

    EXPECT_EQ(CornersOf(panel), c.Corners);
    for (Vector2 size : SizesOf(panel)) EXPECT_EQ(size, (Vector2{100, 100}));
}

using C = GridConstraint;
using K = GridCorner;
using A = GridAxis;
using T = TextAnchor;
// Four columns take 4 * 100 + 3 * 10 = 430 of the 500, and a fifth would need 540. Padding of 50
// on both sides leaves 400, which holds three columns (320) but not four. The start corner mirrors
// the order within the block of cells, while the alignment moves the whole block: two columns by
// three rows measure 210 x 320, so centring starts at (500 - 210) / 2 = 145 and (500 - 320) / 2 =
// 90. Padding is given as left, right, top, bottom.
INSTANTIATE_TEST_SUITE_P(
    UiLayout, UiLayoutGrid,
    ::testing::Values(
        GridCase{"flexible fills four columns", C::Flexible, 0, K::UpperLeft, A::Horizontal, T::UpperLeft, {},
                 {{0, 0}, {110, 0}, {220, 0}, {330, 0}, {0, 110}}},
        GridCase{"two columns", C::FixedColumnCount, 2, K::UpperLeft, A::Horizontal, T::UpperLeft, {},
                 {{0, 0}, {110, 0}, {0, 110}, {110, 110}, {0, 220}}},
        GridCase{"two rows", C::FixedRowCount, 2, K::UpperLeft, A::Horizontal, T::UpperLeft, {},
                 {{0, 0}, {110, 0}, {220, 0}, {0, 110}, {110, 110}}},
        GridCase{"from the upper right", C::FixedColumnCount, 2, K::UpperRight, A::Horizontal, T::UpperLeft, {},
                 {{110, 0}, {0, 0}, {110, 110}, {0, 110}, {110, 220}}},
        GridCase{"from the lower left", C::FixedColumnCount, 2, K::LowerLeft, A::Horizontal, T::UpperLeft, {},
                 {{0, 220}, {110, 220}, {0, 110}, {110, 110}, {0, 0}}},
        GridCase{"from the lower right", C::FixedColumnCount, 2, K::LowerRight, A::Horizontal, T::UpperLeft, {},
                 {{110, 220}, {0, 220}, {110, 110}, {0, 110}, {110, 0}}},
        GridCase{"columns first", C::FixedRowCount, 2, K::UpperLeft, A::Vertical, T::UpperLeft, {},
                 {{0, 0}, {0, 110}, {110, 0}, {110, 110}, {220, 0}}},
        GridCase{"centred block", C::FixedColumnCount, 2, K::UpperLeft, A::Horizontal, T::MiddleCenter, {},
                 {{145, 90}, {255, 90}, {145, 200}, {255, 200}, {145, 310}}},
        GridCase{"lower right block", C::FixedColumnCount, 2, K::UpperLeft, A::Horizontal, T::LowerRight, {},
                 {{290, 180}, {400, 180}, {290, 290}, {400, 290}, {290, 400}}},
        GridCase{"padded", C::FixedColumnCount, 2, K::UpperLeft, A::Horizontal, T::UpperLeft, {20, 0, 30, 0},
                 {{20, 30}, {130, 30}, {20, 140}, {130, 140}, {20, 250}}},
        GridCase{"padding narrows the flexible columns", C::Flexible, 0, K::UpperLeft, A::Horizontal, T::UpperLeft,
                 {50, 50, 0, 0}, {{50, 0}, {160, 0}, {270, 0}, {50, 110}, {160, 110}}}));

TEST_F(UiLayoutFixture, GridSizeFollowsItsConstraint) {
    GameObject& panel = Panel({500, 500});
    auto& grid = panel.AddComponent<GridLayoutGroup>();
    grid.CellSize = {100, 50};
    grid.Spacing = {10, 5};
    grid.Padding = {4, 6, 8, 2};
    for (int i = 0; i < 5; ++i) AddChild(panel, {10, 10});
    struct Case {
        GridConstraint Constraint;
        int Count;
        float Width, Height;
    };
    // Padding adds 4 + 6 = 10 across and 8 + 2 = 10 down. Five cells in two columns need three
    // rows, and in two rows three columns. The flexible grid prefers three columns, 330 wide,
    // although the panel has room for four; its two rows would be the same with either.
    for (Case c : {Case{C::FixedColumnCount, 2, 10 + 210, 10 + 3 * 55 - 5}, Case{C::FixedRowCount, 2, 10 + 3 * 110 - 10, 10 + 105},
                   Case{C::Flexible, 0, 10 + 3 * 110 - 10, 10 + 2 * 55 - 5}}) {
        grid.Constraint = c.Constraint;
        grid.ConstraintCount = c.Count;
        LayoutRebuilder::ForceRebuild(panel);
        // The argument picks the axis: 0 is the width and 1 the height. The panel has no fitter,
        // so these sizes are reported without changing its 500 x 500.
        EXPECT_FLOAT_EQ(grid.PreferredSize(0), c.Width) << static_cast<int>(c.Constraint);
        EXPECT_FLOAT_EQ(grid.PreferredSize(1), c.Height) << static_cast<int>(c.Constraint);
    }
}

struct RowCase {
    const char* Name;
    TextAnchor Alignment;
    bool ForceExpand;
    bool Reverse;
    std::vector<Vector2> Corners;
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.Name; }

class UiLayoutRow : public UiLayoutFixture, public ::testing::WithParamInterface<RowCase> {};

// Three 100 x 50 children 10 apart in a 500 x 100 row, their sizes their own.
TEST_P(UiLayoutRow, PlacesChildrenSideBySide) {
    const RowCase& c = GetParam();
    GameObject& panel = Panel({500, 100});
    auto& row = panel.AddComponent<HorizontalLayoutGroup>();
    row.Spacing = 10;
    row.ChildAlignment = c.Alignment;
    // Expansion widens the slots but not the children, whose sizes the row does not control here.
    // That is why the size check after the rebuild holds in the expanded cases too.
    row.ChildForceExpandWidth = row.ChildForceExpandHeight = c.ForceExpand;
    row.ReverseArrangement = c.Reverse;
    for (int i = 0; i < 3; ++i) AddChild(panel, {100, 50});

    LayoutRebuilder::ForceRebuild(panel);

    EXPECT_EQ(CornersOf(panel), c.Corners);
    for (Vector2 size : SizesOf(panel)) EXPECT_EQ(size, (Vector2{100, 50}));
}

// The children and gaps take 3 * 100 + 2 * 10 = 320, which leaves 180 spare. Centring starts at
// 180 / 2 = 90, and lower right at 180. In the expanded cases a slot is 100 + 60 = 160 wide, so
// slots start at 0, 170 and 340, and centring adds (160 - 100) / 2 = 30. Reversing puts the first
// child rightmost within the same block.
INSTANTIATE_TEST_SUITE_P(
    UiLayout, UiLayoutRow,
    ::testing::Values(RowCase{"upper left", T::UpperLeft, false, false, {{0, 0}, {110, 0}, {220, 0}}},
                      RowCase{"middle centre", T::MiddleCenter, false, false, {{90, 25}, {200, 25}, {310, 25}}},
                      RowCase{"lower right", T::LowerRight, false, false, {{180, 50}, {290, 50}, {400, 50}}},
                      // Expanding spreads the spare 180 as three 160-wide slots.
                      RowCase{"expanded", T::UpperLeft, true, false, {{0, 0}, {170, 0}, {340, 0}}},
                      RowCase{"expanded, centred in the slots", T::MiddleCenter, true, false, {{30, 25}, {200, 25}, {370, 25}}},
                      RowCase{"reversed", T::UpperLeft, false, true, {{220, 0}, {110, 0}, {0, 0}}}));

TEST_F(UiLayoutFixture, ControlledSizesGoFromMinimumToPreferredThenFlexible) {
    GameObject& panel = Panel({500, 100});
    auto& row = panel.AddComponent<HorizontalLayoutGroup>();
    row.Spacing = 10;
    row.ChildControlWidth = row.ChildControlHeight = true;
    row.ChildForceExpandWidth = row.ChildForceExpandHeight = false;
    // The arguments are preferred, flexible and minimum, and they go to both axes. Flexible -1
    // leaves a child without a flexible size, so the third alone can grow past its preferred
    // width.
    Element(AddChild(panel, {1, 1}), 80, -1, 40);
    Element(AddChild(panel, {1, 1}), 120, -1, 40);
    Element(AddChild(panel, {1, 1}), 100, 1, 40);

    struct Case {
        float Width;
        std::vector<float> Widths;
        std::vector<float> Lefts;
    };
    // Two gaps take 20, so the preferred total is 80 + 120 + 100 + 20 = 320, and a width of 500
    // leaves 180 for the third child: 100 + 180 = 280. At 248 the share is (248 - 140) / (320 -
    // 140) = 0.6, which gives 40 + 0.6 * 40 = 64, then 88 and 76.
    for (const Case& c : {// Room to spare: the flexible child takes it all.
                          Case{500, {80, 120, 280}, {0, 90, 220}},
                          // Exactly preferred.
                          Case{320, {80, 120, 100}, {0, 90, 220}},
                          // Between the minimums (140) and the preferred sizes (320): 60% of the way.
                          Case{248, {64, 88, 76}, {0, 74, 172}},
                          // Below the minimums: they stay at the minimum and overflow.
                          Case{100, {40, 40, 40}, {0, 50, 100}}}) {
        // One panel serves the whole table, so a case also shows that widths are worked out afresh
        // and not from what the previous case left behind.
        panel.GetTransform().SetSizeDelta({c.Width, 100});
        LayoutRebuilder::ForceRebuild(panel);
        for (size_t i = 0; i < 3; ++i) {
            const GameObject& child = *panel.Child(i);
            EXPECT_NEAR(child.GetTransform().Size().x, c.Widths[i], 1e-3) << "width " << c.Width << " child " << i;
            EXPECT_NEAR(FromTopLeft(child).x, c.Lefts[i], 1e-3) << "width " << c.Width << " child " << i;
            // Across the row, a controlled size fills up to the preferred height.
            EXPECT_NEAR(child.GetTransform().Size().y, i == 2 ? 100 : std::min(100.f, i == 0 ? 80.f : 120.f), 1e-3);
        }
    }
}

TEST_F(UiLayoutFixture, ColumnWithPaddingSkipsIgnoredAndInactiveChildren) {
    GameObject& panel = Panel({200, 600});
    auto& column = panel.AddComponent<VerticalLayoutGroup>();
    column.Padding = {10, 10, 20, 0};
    column.Spacing = 5;
    column.ChildForceExpandHeight = false;
    column.ChildControlWidth = true; // stretches across, as list rows do
    AddChild(panel, {50, 100}, "A");
    GameObject& hidden = AddChild(panel, {50, 100}, "Hidden");
    hidden.SetActive(false);
    GameObject& loose = AddChild(panel, {50, 40}, "Loose");
    // Unlike the hidden child, this one stays active; the flag alone takes it out of the layout,
    // so the position set next must survive the rebuild.
    loose.AddComponent<LayoutElement>().IgnoreLayout = true;
    loose.GetTransform().SetAnchoredPosition({7, 9});
    AddChild(panel, {50, 60}, "B");

    LayoutRebuilder::ForceRebuild(panel);

    EXPECT_EQ(FromTopLeft(*panel.Find("A")), (Vector2{10, 20}));
    // B starts at 20 + 100 + 5 = 125: the two skipped children between A and B add neither height
    // nor spacing. Its width is 200 - 10 - 10 = 180, while its height stays its own 60.
    EXPECT_EQ(FromTopLeft(*panel.Find("B")), (Vector2{10, 125}));
    EXPECT_EQ(panel.Find("B")->GetTransform().Size(), (Vector2{180, 60}));
    EXPECT_EQ(loose.GetTransform().AnchoredPosition(), (Vector2{7, 9}));
    EXPECT_FLOAT_EQ(column.PreferredSize(1), 20 + 100 + 5 + 60);
}

} // namespace
} // namespace ui_test
