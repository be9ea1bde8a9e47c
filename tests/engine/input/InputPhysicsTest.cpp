/*
 * Checks 2D point queries, ray casts and the camera's mapping between screen and world, using
 * objects placed in the shared test scene. Cell makes a named collider on the canvas, and HitAt
 * reduces a point query to the name of the object hit, so expectations compare plain strings. Both
 * work on driver.Runtime, which is also what the queries search. The camera test needs no
 * colliders and compares mapped points within a small tolerance.
 */
#include "InputTestScene.h"

#include "engine/input/BoxCollider2D.h"
#include "engine/input/Camera.h"
#include "engine/input/Physics2D.h"

#include <cmath>
#include <functional>

namespace input_test {
namespace {

class InputPhysics : public InputScene {
protected:
    // A board cell: a rect with a collider the size of the rect.
    BoxCollider2D& Cell(const std::string& name, Rect rect) {
        return Place(*canvasObject, name, rect).AddComponent<BoxCollider2D>();
    }
    // A miss gives an empty string, so no cell may have an empty name, or a hit and a miss would
    // look alike.
    std::string HitAt(Vector2 p) {
        BoxCollider2D* c = Physics2D::OverlapPoint(driver.Runtime, p);
        return c ? c->GetGameObject().Name() : "";
    }
};

// Change alters a freshly made collider before Probe is tested. Name also becomes the object's
// name, so a hit proves which object answered.
struct ColliderCase {
    const char* Name;
    std::function<void(BoxCollider2D&)> Change;
    Vector2 Probe;
    bool Hit;
};

TEST_F(InputPhysics, OverlapPointFindsOnlyEnabledCollidersOfActiveObjects) {
    // The rect spans 100 to 200 on both axes with its pivot at (100, 100). An own size of 20 spans
    // 90 to 110 and holds (105, 95), double scale reaches 300 and holds (290, 290), and a half
    // turn about the pivot lands on 0 to 100 and holds (50, 50).
    const ColliderCase cases[] = {
        {"as made", [](BoxCollider2D&) {}, {150, 150}, true},
        {"outside", [](BoxCollider2D&) {}, {250, 150}, false},
        {"on the edge", [](BoxCollider2D&) {}, {200, 200}, true},
        {"disabled", [](BoxCollider2D& c) { c.SetEnabled(false); }, {150, 150}, false},
        {"disabled then enabled", [](BoxCollider2D& c) { c.SetEnabled(false); c.SetEnabled(true); }, {150, 150}, true},
        {"object inactive", [](BoxCollider2D& c) { c.GetGameObject().SetActive(false); }, {150, 150}, false},
        {"object being destroyed", [](BoxCollider2D& c) { c.GetRuntime().Destroy(c.GetGameObject()); }, {150, 150}, false},
        {"own size around the pivot", [](BoxCollider2D& c) { c.Size = {20, 20}; }, {105, 95}, true},
        {"own size, probe in the rect but not the box", [](BoxCollider2D& c) { c.Size = {20, 20}; }, {150, 150}, false},
        {"offset", [](BoxCollider2D& c) { c.Offset = {100, 0}; }, {250, 150}, true},
        {"scaled with its object", [](BoxCollider2D& c) { c.GetTransform().SetLocalScale({2, 2, 1}); }, {290, 290}, true},
        {"turned with its object", [](BoxCollider2D& c) { c.GetTransform().SetLocalEulerAngles({0, 0, 180}); }, {50, 50}, true},
    };
    for (const ColliderCase& c : cases) {
        BoxCollider2D& collider = Cell(c.Name, {100, 100, 100, 100});
        c.Change(collider);
        EXPECT_EQ(HitAt(c.Probe), c.Hit ? c.Name : "") << c.Name;
        // No frame runs between rows, so the removal has to be immediate: a collider left behind
        // could answer the next row's probe.
        driver.Runtime.DestroyImmediate(collider.GetGameObject());
    }
    EXPECT_EQ(HitAt({150, 150}), "") << "destroyed colliders are forgotten";
}

TEST_F(InputPhysics, AZeroLengthRayIsAPointQueryAndARayHitsTheNearestFirst) {
    // Near and Far both cross y = 50, at x 100 to 200 and 400 to 500. Off shares Near's x range
    // but starts at y 500, out of reach of the rays below.
    Cell("Near", {100, 0, 100, 100});
    Cell("Far", {400, 0, 100, 100});
    Cell("Off", {100, 500, 100, 100});

    RaycastHit2D point = Physics2D::Raycast(driver.Runtime, {150, 50}, {0, 0}, 1);
    ASSERT_TRUE(point);
    EXPECT_EQ(point.Collider->GetGameObject().Name(), "Near");
    EXPECT_FALSE(Physics2D::Raycast(driver.Runtime, {300, 50}, {0, 0}, 1));

    // The direction is deliberately not of unit length: the distances are still world units from
    // the start, 100 and 400, not multiples of the direction, 50 and 200.
    auto hits = Physics2D::RaycastAll(driver.Runtime, {0, 50}, {2, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].Collider->GetGameObject().Name(), "Near");
    EXPECT_FLOAT_EQ(hits[0].Distance, 100);
    EXPECT_EQ(hits[0].Point, (Vector2{100, 50}));
    EXPECT_EQ(hits[1].Collider->GetGameObject().Name(), "Far");
    EXPECT_FLOAT_EQ(hits[1].Distance, 400);

    // A length of 250 passes Near's edge at 100 but ends before Far's at 400.
    EXPECT_EQ(Physics2D::RaycastAll(driver.Runtime, {0, 50}, {1, 0}, 250).size(), 1u) << "the length limits the ray";
    // Coming from the right, the ray meets Far's edge at 500 first, so nearest depends on the
    // start and not on creation order.
    EXPECT_EQ(Physics2D::Raycast(driver.Runtime, {600, 50}, {-1, 0}).Collider->GetGameObject().Name(), "Far");
}

TEST_F(InputPhysics, CollidersOfAnUnloadedSceneAreGone) {
    Cell("Cell", {0, 0, 100, 100});
    // Proves the collider could be found before the load; otherwise the empty results below would
    // show nothing.
    ASSERT_EQ(HitAt({50, 50}), "Cell");
    driver.LoadEmptyScene("Next");
    EXPECT_EQ(HitAt({50, 50}), "");
    EXPECT_TRUE(Physics2D::OverlapPointAll(driver.Runtime, {50, 50}).empty());
}

TEST_F(InputPhysics, CamerasMapTheScreenToTheWorldAndBack) {
    EXPECT_EQ(Camera::Main(driver.Runtime), nullptr);
    EXPECT_EQ(Camera::ScreenToWorld(driver.Runtime, {10, 20}), (Vector2{10, 20})) << "without a camera the world is the screen";

    GameObject& object = scene->CreateObject("Main Camera");
    object.GetTransform().SetLocalPosition({3, -2, 0});
    Camera& camera = object.AddComponent<Camera>();
    camera.OrthographicSize = 5; // the 1920 pixel height is 10 units
    ASSERT_EQ(Camera::Main(driver.Runtime), &camera);

    auto near = [](Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; };
    // Ten units over 1920 pixels make 192 pixels a unit. The screen centre shows the camera's
    // position, the top edge lies 5 units above it at y = 3, and the left edge lies 540 / 192 =
    // 2.8125 units to its left.
    EXPECT_TRUE(near(camera.ScreenToWorldPoint({540, 960}), {3, -2}));
    EXPECT_TRUE(near(camera.ScreenToWorldPoint({540, 1920}), {3, 3}));
    EXPECT_TRUE(near(camera.ScreenToWorldPoint({0, 0}), {3 - 2.8125f, -7}));
    EXPECT_TRUE(near(camera.WorldToScreenPoint({4, -2}), {540 + 192, 960}));
    EXPECT_TRUE(near(Camera::WorldToScreen(driver.Runtime, Camera::ScreenToWorld(driver.Runtime, {123, 456})), {123, 456}));

    pointer.Input().SetScreenSize({540, 960}); // a smaller window keeps the same view of the world
    // The same pixel was the centre and is now the top right corner. The height is still 10 units,
    // so a unit is 96 pixels and the corner lies 540 / 2 / 96 = 2.8125 right and 5 up.
    EXPECT_TRUE(near(camera.ScreenToWorldPoint({540, 960}), {3 + 2.8125f, 3}));
}

} // namespace
} // namespace input_test
