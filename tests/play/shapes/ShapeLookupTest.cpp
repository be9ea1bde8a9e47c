/*
 * Checks that a shape does not cling to a camera or to run counters that have been removed or
 * switched off. The camera tests give each camera its own sideways shift, so the x of a dragged
 * shape tells which one was used. The gem test gives each set of counters its own gem, so the ids
 * of dealt tiles tell where they came from. Each test first calls Build from the fixture, then
 * changes the scene and lets a frame pass.
 */
#include "ShapesFixture.h"

#include "engine/input/Camera.h"
#include "engine/input/PointerEventData.h"

#include <functional>

namespace shapes_tests {
namespace {

// The shapes keep what they look up in the scene (the camera their pointer goes
// through, the run counters that hand out gems); what they keep must follow the
// scene when that changes.
class ShapeLookupTest : public ShapesFixture {
protected:
    // Presses the shape and starts a drag at `at`; answers where the shape rides.
    engine::Vector3 DragTo(BlockShape& shape, engine::Vector2 at) {
        // The handlers are called directly, so the fields of the event are filled by hand. The
        // press is at slot 0 whichever shape is passed.
        engine::PointerEventData finger;
        finger.Position = finger.PressPosition = SlotCentre(0);
        finger.PointerCurrentRaycast.Object = &shape.GetGameObject();
        shape.OnPointerDown(finger);
        finger.Dragging = true;
        finger.Position = at;
        shape.OnBeginDrag(finger);
        // The position has to be read before the release, which ends the drag.
        const engine::Vector3 riding = shape.GetTransform().Position();
        shape.OnPointerUp(finger);
        // Lets the release play out before a later call presses the same shape again.
        driver.StepSeconds(1);
        return riding;
    }

    // A camera that shows the world shifted: a screen point is `shift` world units to its left.
    engine::Camera& ShiftedCamera(const std::string& name, float shift) {
        engine::GameObject& object = scene->CreateObject(name);
        // On the 1080 x 1920 screen, x 540 is the middle and a half height of 960 makes one pixel
        // one world unit. With a shift of 100 the screen point -500 therefore shows world x -400.
        object.GetTransform().SetPosition({540 + shift, 960, 0});
        engine::Camera& camera = object.AddComponent<engine::Camera>();
        camera.OrthographicSize = 960;
        return camera;
    }

    // Off the screen: nothing is placed there.
    const engine::Vector2 Pointer{-500, -500};
};

// Apply gets the runtime as well because destroying an object goes through it; the other changes
// need only the camera.
struct CameraChange {
    const char* Name;
    std::function<void(engine::Camera&, engine::Runtime&)> Apply;
};

class ShapeCameraChangeTest : public ShapeLookupTest, public ::testing::WithParamInterface<CameraChange> {};

// The expected x is -400, then -250, then -500. Only x is compared, since the shape rides above
// the pointer and its y holds that offset too.
TEST_P(ShapeCameraChangeTest, TheDragFollowsTheCameraThatIsLeft) {
    Build();
    engine::Camera& first = ShiftedCamera("Camera", 100);
    engine::Camera& second = ShiftedCamera("Camera2", 250);
    BlockShape& shape = Offer(0, "1x1");
    EXPECT_NEAR(DragTo(shape, Pointer).x, Pointer.x + 100, 1e-3f) << "through the first camera";

    GetParam().Apply(first, driver.Runtime);
    driver.Step();
    EXPECT_NEAR(DragTo(shape, Pointer).x, Pointer.x + 250, 1e-3f) << "through the camera that is left";

    GetParam().Apply(second, driver.Runtime);
    driver.Step();
    EXPECT_NEAR(DragTo(shape, Pointer).x, Pointer.x, 1e-3f) << "without a camera the world is the screen";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeCameraChangeTest,
    ::testing::Values(
        CameraChange{"Destroyed", [](engine::Camera& c, engine::Runtime& r) { r.Destroy(c.GetGameObject()); }},
        CameraChange{"Disabled", [](engine::Camera& c, engine::Runtime&) { c.SetEnabled(false); }},
        CameraChange{"ObjectDeactivated", [](engine::Camera& c, engine::Runtime&) { c.GetGameObject().SetActive(false); }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ShapeLookupTest, AShapeOutsideARowFindsTheCameraItself) {
    Build();
    ShiftedCamera("Camera", 100);
    // The parent of the slot's parent is the canvas, so the shape hangs beside the row and has no
    // row above it to ask for a camera.
    BlockShape& shape = BlockShape::Create(*slots[0]->GetGameObject().Parent()->Parent(), *Template("1x1"),
                                           settings->mode_9X9);
    driver.Step();
    EXPECT_NEAR(DragTo(shape, Pointer).x, Pointer.x + 100, 1e-3f);
}

TEST_F(ShapeLookupTest, GemsComeFromTheRunCountersTheSceneHasNow) {
    Build();
    levels->randomGemIds = {BlockID::Sapphire};
    // One deal goes through the first counters before they are destroyed, so anything the shapes
    // keep from them is already in place.
    Offer(0, "O2");
    slots[0]->Reset();

    driver.Runtime.Destroy(levels->GetGameObject());
    driver.Step();
    LevelupSystem& replacement = scene->CreateObject("Levels2").AddComponent<LevelupSystem>();
    replacement.levelupData = {LevelupSystem::LevelupData{0, 1'000'000, {}, false}};
    // The same order of calls as in the fixture's Build, with the gem list set last.
    replacement.SetupLevelDesign(GameMode::Mode9x9Normal, std::nullopt, std::nullopt);
    replacement.LoadLevelupSystemData(std::nullopt);
    replacement.randomGemIds = {BlockID::Gold};
    driver.Step();

    // Gems turn up by chance, so 40 deals are made and only more than zero gold is asked for. A
    // single Sapphire, by contrast, is a failure.
    int gold = 0;
    for (int deal = 0; deal < 40; ++deal) {
        BlockShape& shape = Offer(0, "O2");
        for (const BlockTile* tile : shape.activeBlocks) {
            EXPECT_NE(tile->id, BlockID::Sapphire) << "from the counters that are gone";
            gold += tile->id == BlockID::Gold;
        }
        slots[0]->Reset();
    }
    EXPECT_GT(gold, 0);

    // Here the counters still exist but their object is inactive, so every tile has to be a plain
    // block.
    replacement.GetGameObject().SetActive(false);
    for (int deal = 0; deal < 20; ++deal) {
        BlockShape& shape = Offer(0, "O2");
        for (const BlockTile* tile : shape.activeBlocks) EXPECT_EQ(tile->id, BlockID::Block) << "switched-off counters";
        slots[0]->Reset();
    }
}

} // namespace
} // namespace shapes_tests
