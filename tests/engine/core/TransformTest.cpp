/*
 * Checks how a transform derives its size and position from its parent's rectangle, and how world
 * positions pass through rotation, scale and reparenting. Tests hang children under one root of
 * fixed size and compare results with values worked out by hand, within a small tolerance. Local
 * positions are measured from the root's centre, with y pointing up.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class TransformTest : public ::testing::Test {
protected:
    TransformTest() {
        driver.LoadEmptyScene("T");
        root = &driver.Runtime.Scenes().ActiveScene()->CreateObject("Root");
        // The root's edges lie 500 and 1000 units from its centre, which the expected values below
        // build on.
        root->GetTransform().SetSizeDelta({1000, 2000});
    }
    testing_support::FrameDriver driver;
    GameObject* root = nullptr;
};

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

TEST_F(TransformTest, AnchorsSizeAndPositionFollowTheParentRect) {
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Vector2 size, localPosition;
    };
    // Size is the parent's size times the anchor span, plus the size delta: 1000 * 1 - 40 = 960.
    // Position is the anchor point plus the anchored offset: the top-left anchor is (-500, 1000),
    // and (30, -30) leads to (-470, 970).
    const Case cases[] = {
        // centred, fixed size
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {100, 50}, {10, 20}},
        // stretched to the parent, inset by 20 on each side
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {960, 1960}, {0, 0}},
        // pinned to the top-left corner by its own top-left corner
        {{0, 1}, {0, 1}, {0, 1}, {200, 100}, {30, -30}, {200, 100}, {-470, 970}},
        // bottom strip
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 0}, {1000, 150}, {0, -1000}},
    };
    for (const auto& c : cases) {
        GameObject& child = root->CreateChild("C");
        Transform& t = child.GetTransform();
        t.SetAnchors(c.anchorMin, c.anchorMax);
        t.SetPivot(c.pivot);
        t.SetSizeDelta(c.sizeDelta);
        t.SetAnchoredPosition(c.anchored);
        ExpectNear(t.Size(), c.size);
        ExpectNear(t.LocalPosition().XY(), c.localPosition);
    }
}

TEST_F(TransformTest, ResizingTheParentKeepsAnchoredChildrenInPlaceRelativeToTheirAnchors) {
    GameObject& child = root->CreateChild("TopRight");
    Transform& t = child.GetTransform();
    t.SetAnchors({1, 1}, {1, 1});
    t.SetAnchoredPosition({-50, -50});
    root->GetTransform().SetSizeDelta({500, 800});
    // The corner anchor has moved to (250, 400), and the offset of -50 on both axes still applies.
    ExpectNear(t.LocalPosition().XY(), {200, 350});
    t.SetLocalPosition({0, 0, 3});
    // Setting the local position works back to the offset: 0 - 250 and 0 - 400.
    ExpectNear(t.AnchoredPosition(), {-250, -400});
    EXPECT_FLOAT_EQ(t.LocalPosition().z, 3);
}

TEST_F(TransformTest, WorldPositionComposesRotationAndScale) {
    root->GetTransform().SetLocalPosition({100, 200, 0});
    root->GetTransform().SetLocalScale({2, 2, 1});
    root->GetTransform().SetLocalEulerAngles({0, 0, 90});
    GameObject& child = root->CreateChild("C");
    child.GetTransform().SetLocalPosition({10, 0, 0});
    // (10, 0) is scaled to (20, 0), turned to (0, 20), then shifted by (100, 200).
    ExpectNear(child.GetTransform().Position().XY(), {100, 220});
    EXPECT_FLOAT_EQ(child.GetTransform().WorldRotationZ(), 90);

    child.GetTransform().SetPosition({0, 0, 0});
    ExpectNear(child.GetTransform().Position().XY(), {0, 0});
    // The same steps in reverse: (-100, -200) turned back by 90 degrees is (-200, 100), and
    // halving gives (-100, 50).
    ExpectNear(child.GetTransform().LocalPosition().XY(), {-100, 50});

    child.GetTransform().SetSizeDelta({10, 10});
    // The parent's scale makes the 10 unit square 20 wide in the world, so it reaches 10 from the
    // origin.
    EXPECT_TRUE(child.GetTransform().ContainsWorldPoint({5, -5}));
    EXPECT_FALSE(child.GetTransform().ContainsWorldPoint({30, 0}));
}

TEST_F(TransformTest, ReparentingCanKeepTheWorldPosition) {
    GameObject& a = root->CreateChild("A");
    a.GetTransform().SetLocalPosition({100, 0, 0});
    GameObject& b = root->CreateChild("B");
    b.GetTransform().SetLocalPosition({0, 50, 0});
    // The flag keeps the world position, so the local one becomes (0, 50) minus A's (100, 0).
    b.SetParent(&a, true);
    ExpectNear(b.GetTransform().Position().XY(), {0, 50});
    ExpectNear(b.GetTransform().LocalPosition().XY(), {-100, 50});
}

} // namespace
