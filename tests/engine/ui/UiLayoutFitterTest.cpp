/*
 * Checks components that size or place a rect by a rule: size fitters that follow a layout group,
 * a ratio fitter, and a safe area that follows the screen. A test builds objects under the
 * fixture's canvas, sets the components' fields, runs a layout pass and compares sizes and corners
 * with hand-worked numbers. The fitter tests rebuild one object with ForceRebuild, while the
 * safe-area test goes through Run on the runtime that holds the safe area it sets.
 */
#include "UiLayoutTestSupport.h"

#include "engine/ui/RatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace ui_test {
namespace {

using Fit = ContentSizeFitter::FitMode;

TEST_F(UiLayoutFixture, ContentSizeFitterTakesTheSizeOfItsLayout) {
    GameObject& list = Panel({300, 10});
    list.GetTransform().SetPivot({0, 1}); // grows downwards from its top edge
    // Read after the pivot is set and before the rebuild, so the later check shows that growing
    // from 10 to 170 left the top edge in place.
    float top = InCanvas(list).YMax();
    auto& column = list.AddComponent<VerticalLayoutGroup>();
    column.Padding = {5, 5, 5, 5};
    column.Spacing = 10;
    column.ChildForceExpandHeight = false;
    auto& fitter = list.AddComponent<ContentSizeFitter>();
    fitter.VerticalFit = Fit::PreferredSize;
    AddChild(list, {100, 100});
    AddChild(list, {100, 50});

    LayoutRebuilder::ForceRebuild(list);

    // The height is 5 + 100 + 10 + 50 + 5 = 170. The horizontal fit is left unset, so the width
    // stays 300.
    EXPECT_EQ(list.GetTransform().Size(), (Vector2{300, 170}));
    EXPECT_FLOAT_EQ(InCanvas(list).YMax(), top);
    EXPECT_EQ(CornersOf(list), (std::vector<Vector2>{{5, 5}, {5, 115}}));

    // The minimum of a grid of two columns of 40-wide cells, with no padding.
    GameObject& tiles = Place(*canvasObject, "Tiles", {0, 0, 900, 900});
    auto& grid = tiles.AddComponent<GridLayoutGroup>();
    grid.CellSize = {40, 40};
    grid.Constraint = GridConstraint::FixedColumnCount;
    grid.ConstraintCount = 2;
    auto& gridFitter = tiles.AddComponent<ContentSizeFitter>();
    gridFitter.HorizontalFit = Fit::MinSize;
    gridFitter.VerticalFit = Fit::PreferredSize;
    // Three cells in two columns make two rows, so both axes come to 2 * 40 = 80. The children's
    // own 1 x 1 size plays no part.
    for (int i = 0; i < 3; ++i) AddChild(tiles, {1, 1});
    LayoutRebuilder::ForceRebuild(tiles);
    EXPECT_EQ(tiles.GetTransform().Size(), (Vector2{80, 80}));
}

TEST_F(UiLayoutFixture, FittedChildrenGrowTheirParentsLayout) {
    // A row of two fitted columns; the row fits itself to them.
    GameObject& row = Panel({10, 10});
    auto& h = row.AddComponent<HorizontalLayoutGroup>();
    h.ChildForceExpandWidth = h.ChildForceExpandHeight = false;
    // The columns carry no fitter: these flags let the row replace their 1 x 1 with the preferred
    // size that their own groups report. With expansion off, the shorter column stays 30 high
    // instead of filling the row's 60.
    h.ChildControlWidth = h.ChildControlHeight = true;
    auto& rowFit = row.AddComponent<ContentSizeFitter>();
    rowFit.HorizontalFit = rowFit.VerticalFit = Fit::PreferredSize;
    for (int column = 0; column < 2; ++column) {
        GameObject& c = AddChild(row, {1, 1}, "Column");
        auto& v = c.AddComponent<VerticalLayoutGroup>();
        v.ChildForceExpandWidth = v.ChildForceExpandHeight = false;
        // The first column gets one item and the second two, for heights of 30 and 60. The row
        // adds up the widths and takes the larger height, which gives 120 x 60.
        for (int i = 0; i <= column; ++i) AddChild(c, {60, 30});
    }

    LayoutRebuilder::ForceRebuild(row);

    EXPECT_EQ(row.GetTransform().Size(), (Vector2{120, 60}));
    EXPECT_EQ(SizesOf(row), (std::vector<Vector2>{{60, 30}, {60, 60}}));
}

struct RatioCase {
    const char* Name;
    RatioFitter::RatioMode Mode;
    float Ratio;
    Vector2 Size;   // expected
    Vector2 Corner; // expected top-left in the 400 x 200 parent
};

void PrintTo(const RatioCase& c, std::ostream* os) { *os << c.Name; }

class UiLayoutRatio : public UiLayoutFixture, public ::testing::WithParamInterface<RatioCase> {};

// A 300 x 150 child centred in a 400 x 200 parent, its pivot in its middle.
TEST_P(UiLayoutRatio, KeepsTheRatioByItsMode) {
    const RatioCase& c = GetParam();
    GameObject& parent = Panel({400, 200});
    GameObject& child = parent.CreateChild("Child");
    child.GetTransform().SetSizeDelta({300, 150});
    auto& fitter = child.AddComponent<RatioFitter>();
    fitter.Mode = c.Mode;
    fitter.Ratio = c.Ratio;

    LayoutRebuilder::ForceRebuild(child);

    EXPECT_EQ(child.GetTransform().Size(), c.Size);
    EXPECT_EQ(FromTopLeft(child), c.Corner);
}

using M = RatioFitter::RatioMode;
// The ratio is width over height, so 300 / 1.5 = 200 and 150 * 4 = 600. A centred child's corner
// is half the difference from the parent, as in (400 - 600) / 2 = -100. Fitting takes the largest
// size inside the parent and enveloping the smallest that covers it: a ratio of 4 gives 400 x 100
// and 800 x 200.
INSTANTIATE_TEST_SUITE_P(UiLayout, UiLayoutRatio,
                         ::testing::Values(RatioCase{"none", M::None, 1, {300, 150}, {50, 25}},
                                           RatioCase{"width controls height", M::WidthControlsHeight, 1.5f, {300, 200}, {50, 0}},
                                           RatioCase{"height controls width", M::HeightControlsWidth, 4, {600, 150}, {-100, 25}},
                                           RatioCase{"fit a square", M::FitInParent, 1, {200, 200}, {100, 0}},
                                           RatioCase{"fit a wide one", M::FitInParent, 4, {400, 100}, {0, 50}},
                                           RatioCase{"envelope with a square", M::EnvelopeParent, 1, {400, 400}, {0, -100}},
                                           RatioCase{"envelope with a wide one", M::EnvelopeParent, 4, {800, 200}, {-200, 0}}));

TEST_F(UiLayoutFixture, SafeAreaIsTheScreenUnlessSet) {
    GameObject& safe = canvasObject->CreateChild("Safe");
    safe.AddComponent<SafeArea>();
    LayoutRebuilder::Run(driver.Runtime, nullptr);
    EXPECT_TRUE(RectNear(InCanvas(safe), Rect{0, 0, 1080, 1920}));

    // A notch of 90 pixels at the top and a 30-pixel bar at the bottom of a half-size screen.
    canvas->FitScreen({540, 960});
    // The rect is in screen pixels with y up from the bottom, so 960 - 30 - 840 = 90 is left for
    // the notch. One screen pixel is two canvas units here, which turns 30 and 840 into 60 and
    // 1680.
    SafeArea::SetScreenSafeArea(driver.Runtime, Rect{0, 30, 540, 840});
    LayoutRebuilder::Run(driver.Runtime, nullptr);
    EXPECT_TRUE(RectNear(InCanvas(safe), Rect{0, 60, 1080, 1680}));
    EXPECT_EQ(SafeArea::ScreenSafeArea(driver.Runtime, {540, 960}), (Rect{0, 30, 540, 840}));

    // Outside the screen is clipped to it; only the conformed axis follows.
    safe.GetComponent<SafeArea>()->ConformX = false;
    safe.GetTransform().SetAnchors({0.1f, 0}, {0.9f, 1});
    // Clipping leaves y from 0 to 490, or 980 canvas units. On x the anchors decide: 0.1 * 1080 =
    // 108 and 0.8 * 1080 = 864.
    SafeArea::SetScreenSafeArea(driver.Runtime, Rect{-50, -10, 700, 500});
    LayoutRebuilder::Run(driver.Runtime, nullptr);
    EXPECT_TRUE(RectNear(InCanvas(safe), Rect{108, 0, 864, 980}));

    SafeArea::SetScreenSafeArea(driver.Runtime, std::nullopt);
    LayoutRebuilder::Run(driver.Runtime, nullptr);
    EXPECT_EQ(InCanvas(safe).height, 1920);
}

} // namespace
} // namespace ui_test
