/*
 * Checks the geometry built for images, without drawing anything. Sliced and linear fills produce
 * quads that pair a local rectangle with its part of the picture, while a partial radial fill
 * produces a fan of points with matching texture coordinates. The tests compare these with figures
 * worked out from the rectangle, the borders and the fill amount. Y points up throughout, so the
 * first row of quads is the lowest and clockwise fans have negative area.
 */
#include "engine/ui/ImageMesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine;

// Twice the area of the fan, by the shoelace formula; positive when counter-clockwise.
float FanArea(const ImageMesh& mesh) {
    float twice = 0;
    // Point 0 is shared by all triangles of the fan, and each later neighbouring pair closes one.
    // With fewer than three points the loop does not run and the area is 0.
    for (size_t i = 1; i + 1 < mesh.FanLocal.size(); ++i) {
        Vector2 a = mesh.FanLocal[i] - mesh.FanLocal[0], b = mesh.FanLocal[i + 1] - mesh.FanLocal[0];
        twice += a.x * b.y - a.y * b.x;
    }
    // Each cross product is twice a triangle's signed area, so half the sum is the area covered: a
    // fan over a whole 200 x 100 rect would give 20000 in size.
    return twice / 2;
}

TEST(UiImageMesh, SlicedKeepsCornersAtTheirSize) {
    // A 96-unit sprite with 32-unit borders over a 400 x 200 rect.
    ImageMesh mesh = ImageMesh::Sliced({10, 20, 400, 200}, {96, 96}, {32, 32, 32, 32});
    ASSERT_EQ(mesh.Quads.size(), 9u);
    // Quads run row by row from the lower left, so 0 is the lower left corner, 4 the centre and 8
    // the upper right corner.
    const ImageQuad& lowerLeft = mesh.Quads[0];
    EXPECT_EQ(lowerLeft.Local, (Rect{10, 20, 32, 32}));
    // The corner takes 32 of the sprite's 96 units, a third of the picture, however large the rect
    // is.
    EXPECT_NEAR(lowerLeft.Uv.width, 1 / 3.f, 1e-6);
    const ImageQuad& centre = mesh.Quads[4];
    // The centre gets what the borders leave: 400 - 64 by 200 - 64, starting 32 units in from (10,
    // 20).
    EXPECT_EQ(centre.Local, (Rect{42, 52, 336, 136}));
    EXPECT_NEAR(centre.Uv.x, 1 / 3.f, 1e-6);
    EXPECT_NEAR(centre.Uv.width, 1 / 3.f, 1e-6);
    EXPECT_EQ(mesh.Quads[8].Local, (Rect{378, 188, 32, 32}));

    // The last argument set to false leaves out the centre quad and keeps the eight around it.
    EXPECT_EQ(ImageMesh::Sliced({0, 0, 400, 200}, {96, 96}, {32, 32, 32, 32}, false).Quads.size(), 8u);
    // Narrower than its borders: they shrink in proportion and the middle column goes.
    ImageMesh narrow = ImageMesh::Sliced({0, 0, 40, 200}, {96, 96}, {30, 10, 32, 32});
    // Borders of 30 and 10 use up the whole width of 40, so the middle column has no width. Two
    // columns in three rows leave six quads, and index 1 is now the right column.
    ASSERT_EQ(narrow.Quads.size(), 6u);
    EXPECT_FLOAT_EQ(narrow.Quads[0].Local.width, 30);
    EXPECT_FLOAT_EQ(narrow.Quads[1].Local.width, 10);
    // At a width of 20 the borders are scaled by 20 / 40, so 30 and 10 become 15 and 5 and keep
    // their ratio.
    narrow = ImageMesh::Sliced({0, 0, 20, 200}, {96, 96}, {30, 10, 32, 32});
    EXPECT_FLOAT_EQ(narrow.Quads[0].Local.width, 15);
    EXPECT_FLOAT_EQ(narrow.Quads[1].Local.width, 5);
}

TEST(UiImageMesh, LinearFillsShowTheirShareFromTheOrigin) {
    const Rect r{0, 0, 200, 100};
    struct Case {
        FillMethod Method;
        int Origin;
        Rect Local, Uv;
    };
    // Origin 0 fills from the left or bottom, 1 from the right or top. A quarter of 200 is 50, so
    // from the right the quad starts at 150. The texture part is cut by the same share, which
    // crops the picture instead of squeezing it.
    for (Case c : {Case{FillMethod::Horizontal, 0, {0, 0, 50, 100}, {0, 0, 0.25f, 1}},
                   Case{FillMethod::Horizontal, 1, {150, 0, 50, 100}, {0.75f, 0, 0.25f, 1}},
                   Case{FillMethod::Vertical, 0, {0, 0, 200, 25}, {0, 0, 1, 0.25f}},
                   Case{FillMethod::Vertical, 1, {0, 75, 200, 25}, {0, 0.75f, 1, 0.25f}}}) {
        ImageMesh mesh = ImageMesh::Filled(r, c.Method, c.Origin, true, 0.25f);
        ASSERT_EQ(mesh.Quads.size(), 1u);
        EXPECT_EQ(mesh.Quads[0].Local, c.Local);
        EXPECT_EQ(mesh.Quads[0].Uv, c.Uv);
    }
    // Amounts of zero or below give an empty mesh, and those above 1 count as full, where even a
    // radial fill is a single quad and needs no fan.
    EXPECT_TRUE(ImageMesh::Filled(r, FillMethod::Horizontal, 0, true, 0).Empty());
    EXPECT_TRUE(ImageMesh::Filled(r, FillMethod::Radial360, 0, true, -1).Empty());
    EXPECT_EQ(ImageMesh::Filled(r, FillMethod::Radial360, 0, true, 1.5f).Quads.size(), 1u);
}

TEST(UiImageMesh, RadialFillCoversItsShareOfTheRect) {
    const Rect r{-100, -50, 200, 100}; // centred on the origin
    // The amounts mix exact eighths such as 0.125 and 0.875 with values in between, so the fan
    // ends on corners as well as partway along an edge.
    for (float amount : {0.1f, 0.125f, 0.3f, 0.5f, 0.62f, 0.875f, 0.99f}) {
        for (bool clockwise : {true, false}) {
            ImageMesh mesh = ImageMesh::Filled(r, FillMethod::Radial360, static_cast<int>(Origin360::Bottom), clockwise, amount);
            ASSERT_GE(mesh.FanLocal.size(), 3u);
            // Positions and texture coordinates are paired by index, so the two lists must be of
            // equal length.
            ASSERT_EQ(mesh.FanLocal.size(), mesh.FanUv.size());
            EXPECT_EQ(FanArea(mesh) < 0, clockwise) << amount;
            // It starts straight down from the centre...
            EXPECT_NEAR(mesh.FanLocal[1].x, 0, 1e-3);
            EXPECT_NEAR(mesh.FanLocal[1].y, -50, 1e-3);
            EXPECT_NEAR(mesh.FanUv[1].x, 0.5f, 1e-6);
            EXPECT_NEAR(mesh.FanUv[1].y, 0, 1e-6);
            // ...and ends at its share of a turn, measured in the sprite's square.
            Vector2 end = mesh.FanUv.back();
            // The angle is taken in texture space because the rect is twice as wide as it is high,
            // which would distort an angle measured there.
            float degrees = std::atan2(end.y - 0.5f, end.x - 0.5f) * 180 / 3.14159265f;
            float expected = -90 + (clockwise ? -1 : 1) * amount * 360;
            // The expected angle can leave the range of atan2: 0.875 clockwise gives -90 - 315 =
            // -405, while atan2 gives -45. The remainder removes the full turn between them.
            EXPECT_NEAR(std::remainder(degrees - expected, 360.f), 0, 1e-2) << amount;
            // Eighths end on corners or edge middles, where the area is that share too.
            float eighths = amount * 8;
            // At 0.125 the fan is the triangle from the centre to the bottom middle and a lower
            // corner: 100 x 50 / 2 = 2500, an eighth of 20000. Between eighths, equal angles do
            // not cover equal areas, so the check is skipped.
            if (std::abs(eighths - std::round(eighths)) < 1e-4) EXPECT_NEAR(std::abs(FanArea(mesh)), amount * 200 * 100, 1e-2);
        }
    }
    // A quarter clockwise from the bottom ends at the left edge's middle; from the top, at the right.
    ImageMesh quarter = ImageMesh::Filled(r, FillMethod::Radial360, static_cast<int>(Origin360::Bottom), true, 0.25f);
    EXPECT_NEAR(quarter.FanLocal.back().x, -100, 1e-3);
    EXPECT_NEAR(quarter.FanLocal.back().y, 0, 1e-3);
    quarter = ImageMesh::Filled(r, FillMethod::Radial360, static_cast<int>(Origin360::Top), true, 0.25f);
    EXPECT_NEAR(quarter.FanLocal.back().x, 100, 1e-3);
    EXPECT_NEAR(quarter.FanLocal.back().y, 0, 1e-3);
}

TEST(UiImageMesh, PreserveAspectFitsInsideByThePivot) {
    // The smaller ratio wins: 200 / 50 is 4 and 100 / 50 is 2, so the picture becomes 100 x 100.
    // The spare width of 100 is shared out by the pivot, which puts x at 50 for a pivot of 0.5 and
    // at 0 for a pivot of 0.
    EXPECT_EQ(ImageMesh::PreserveAspect({0, 0, 200, 100}, {50, 50}, {0.5f, 0.5f}), (Rect{50, 0, 100, 100}));
    EXPECT_EQ(ImageMesh::PreserveAspect({0, 0, 200, 100}, {50, 50}, {0, 0}), (Rect{0, 0, 100, 100}));
    // Here the width limits the scale to 2.5, giving 100 x 50. The spare height of 150 goes wholly
    // below the picture because the pivot's y is 1.
    EXPECT_EQ(ImageMesh::PreserveAspect({0, 0, 100, 200}, {40, 20}, {0.5f, 1}), (Rect{0, 150, 100, 50}));
    // A size of zero has no proportions to keep, so the rect comes back unchanged.
    EXPECT_EQ(ImageMesh::PreserveAspect({0, 0, 100, 200}, {0, 0}, {0.5f, 0.5f}), (Rect{0, 0, 100, 200}));
}

} // namespace
