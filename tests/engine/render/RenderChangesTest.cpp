/*
 * Checks two pieces of working out what changed between frames: a comparison of two call lists
 * that yields the removed and added indices, and a set of pixel rects that cuts, pads and merges
 * what is added to it. The tests use plain letters and numbers, so no renderer or window is
 * needed.
 */
#include "engine/render/DirtyRects.h"
#include "engine/render/FrameDiff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace render_test {
namespace {

using namespace engine;

// Removed holds indices into Before and Added holds indices into After, so a changed call appears
// in both.
struct DiffCase {
    const char* Name;
    std::string Before, After;
    std::vector<size_t> Removed, Added;
};

// Calls as letters: the edits found are the ones a reader would name.
TEST(RenderChanges, TheDifferenceOfTwoFramesNamesOnlyTheCallsThatChanged) {
    const DiffCase cases[] = {
        {"same", "abcdef", "abcdef", {}, {}},
        {"one changed", "abcdef", "abXdef", {2}, {2}},
        {"one added", "abcdef", "abcXdef", {}, {3}},
        {"one gone", "abcdef", "abdef", {2}, {}},
        {"two far apart", "abcdefghij", "aXcdefghYj", {1, 8}, {1, 8}},
        {"all new", "abc", "xyz", {0, 1, 2}, {0, 1, 2}},
        {"from nothing", "", "ab", {}, {0, 1}},
    };
    for (const DiffCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<size_t> removed, added;
        ASSERT_TRUE(FrameDiff::Compare(c.Before.size(), c.After.size(),
                                       [&](size_t i, size_t j) { return c.Before[i] == c.After[j]; }, 64, removed, added));
        // The order in which the indices are reported is not part of the check.
        std::sort(removed.begin(), removed.end());
        std::sort(added.begin(), added.end());
        EXPECT_EQ(removed, c.Removed);
        EXPECT_EQ(added, c.Added);
    }
    std::vector<size_t> removed, added;
    // Nothing matches, so three removals and three additions are needed.
    EXPECT_FALSE(FrameDiff::Compare(3, 3, [](size_t, size_t) { return false; }, 4, removed, added))
        << "six edits are past a limit of four";
}

TEST(RenderChanges, ChangedRectsMergeWhereTheyOverlapOrTouchAndStayApartElsewhere) {
    DirtyRects far({0, 0, 1000, 1000});
    far.Add({10, 10, 20, 20}, 0);
    far.Add({900, 900, 20, 20}, 0);
    EXPECT_EQ(far.Rects().size(), 2u);
    EXPECT_EQ(far.Area(), 800);

    DirtyRects near({0, 0, 1000, 1000});
    near.Add({10, 10, 20, 20}, 0);
    near.Add({25, 25, 20, 20}, 0);
    // The first two join into {10, 10, 35, 35}, which ends at x 45 where this one begins; the
    // union then reaches x 55 and y 45.
    near.Add({45, 10, 10, 20}, 0); // touches the second once it is merged
    ASSERT_EQ(near.Rects().size(), 1u);
    EXPECT_EQ(near.Rects()[0], (PixelRect{10, 10, 45, 35}));

    DirtyRects edge({0, 0, 100, 100});
    // The margin of 2 widens this to x -52 to 32 and y 88 to 132, and the cut to the output leaves
    // {0, 88, 32, 12}.
    edge.Add({-50, 90, 80, 40}, 2);
    edge.Add({200, 200, 5, 5}, 0);
    ASSERT_EQ(edge.Rects().size(), 1u) << "what lies outside the output is cut or left out";
    EXPECT_EQ(edge.Rects()[0], (PixelRect{0, 88, 32, 12}));

    DirtyRects many({0, 0, 4000, 4000});
    // The loop runs to MaxRects inclusive, which adds one rect too many for the limit. They lie
    // 150 apart and are 10 wide, so none merge by touching.
    for (int i = 0; i <= static_cast<int>(DirtyRects::MaxRects); ++i) many.Add({i * 150, i * 150, 10, 10}, 0);
    ASSERT_EQ(many.Rects().size(), 1u) << "past the limit, one rect around them all";
    EXPECT_EQ(many.Rects()[0], (PixelRect{0, 0, int(DirtyRects::MaxRects) * 150 + 10, int(DirtyRects::MaxRects) * 150 + 10}));

    // However they came, no two rects overlap.
    DirtyRects mixed({0, 0, 500, 500});
    // Joining two rects can make the result cover a third that neither touched, so merging has to
    // go on until nothing overlaps.
    for (int i = 0; i < 40; ++i) mixed.Add({(i * 97) % 450, (i * 61) % 450, 30 + i % 20, 25 + i % 15}, 1);
    const std::vector<PixelRect>& rects = mixed.Rects();
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(rects[i].Overlaps(rects[j])) << i << " and " << j;
}

} // namespace
} // namespace render_test
