/*
 * Deals the scripted tutorial shapes into the row's slots. Preparing a step appends the pool to
 * the queue and fills the empty slots; each fill takes the front template, builds its shape and
 * slides it in. Placements reach this row through the shape-placed event, which is heard only
 * while the row is enabled and only raises a count. Step 1 has to be prepared first, since it
 * alone builds the pool that later steps reuse.
 */
#include "play/tutorial/BlockShapesController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "play/shapes/BlockShape.h"
#include "play/shapes/GameModeSettings.h"
#include "play/tutorial/BlockShape.h"
#include "play/tutorial/BlockShapePlacementChecker.h"
#include "play/tutorial/GamePlayUI.h"
#include "play/tutorial/ShapeContainer.h"

#include <string>

namespace Corvend::Tutorial {
namespace {

std::string WithoutClone(std::string name) {
    const std::string clone = "(Clone)";
    // The search restarts from the beginning after each removal, so a marker formed by joining the
    // two ends is removed too.
    for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone)) name.erase(at, clone.size());
    return name;
}

} // namespace

void BlockShapesController::Awake() {
    blockShapePlacementChecker = ShapeRowWiring::CheckerOf(GetGameObject(), blockShapePlacementChecker);
}

void BlockShapesController::OnEnable() {
    // The listener captures this, so OnDisable has to remove it before the row goes away.
    wiring.Listen(GamePlayUI::OnShapePlacedEvent, [this] { GamePlayUI_OnShapePlacedEvent(); });
}

void BlockShapesController::OnDisable() { wiring.StopListening(); }

const GameModeSettings& BlockShapesController::ModeSettings() const {
    // Static because a reference is returned and must outlive the call.
    static const GameModeSettings defaults;
    return currentModeSettings != nullptr ? *currentModeSettings : defaults;
}

void BlockShapesController::PrepareShapeContainer(int step) {
    currentTutorialStep = step;
    const float s = ModeSettings().shapeInactiveSize;
    // Set before the slots are filled, because each dealt shape takes this scale.
    shapeInactiveScale = {s, s, s};
    if (step == 1) {
        blockShapesPool.clear();
        // The pool and the queue point into tutorialBlockShapes_1, so that list must not grow or
        // be replaced while they are in use.
        for (const TutorialShapeTemplate& shape : tutorialBlockShapes_1) blockShapesPool.push_back(&shape);
        // The delayed call holds a weak reference, so a hand destroyed within the delay is
        // skipped.
        engine::Weak<engine::GameObject> hand = shapeDragHandImage;
        Invoke("ShowShapeDragHand", DragHandDelay, [hand] {
            if (engine::GameObject* object = hand.Get()) object->SetActive(true);
        });
    }
    // Templates left over from the previous step stay in front and are dealt first.
    upcomingBlockShapes.insert(upcomingBlockShapes.end(), blockShapesPool.begin(), blockShapesPool.end());
    FillAllShapeContainers();
}

void BlockShapesController::FillAllShapeContainers() {
    for (ShapeContainer* slot : allShapeContainers) FillShapeInContainer(*slot);
}

BlockShape* BlockShapesController::GetBlockShape() {
    // An exhausted queue starts the pool again; the error is reached only when the pool is empty
    // as well.
    if (upcomingBlockShapes.empty())
        upcomingBlockShapes.insert(upcomingBlockShapes.end(), blockShapesPool.begin(), blockShapesPool.end());
    if (upcomingBlockShapes.empty()) {
        engine::Log::Error("There is no block shape to spawn!");
        return nullptr;
    }
    // Refers to the template and not to the queue entry, so it stays valid after the erase.
    const TutorialShapeTemplate& next = *upcomingBlockShapes.front();
    upcomingBlockShapes.erase(upcomingBlockShapes.begin());
    // From the second step on every shape comes upright.
    BlockShape& shape = BlockShape::Create(GetGameObject(), next, ModeSettings(), currentTutorialStep >= 2 ? 0.0f : next.rotation);
    shape.GetGameObject().SetName(WithoutClone(next.name));
    shape.gamePlay = gamePlay;
    return &shape;
}

void BlockShapesController::FillShapeInContainer(ShapeContainer& slot) {
    // An occupied slot keeps its shape and takes nothing from the queue.
    if (!slot.IsEmpty()) return;
    BlockShape* shape = GetBlockShape();
    if (shape == nullptr) return;
    engine::GameObject& object = shape->GetGameObject();
    engine::Transform* parent = slot.blockParent != nullptr ? slot.blockParent : &slot.GetTransform();
    object.SetParent(&parent->GetGameObject(), false);
    // The slot holds the play shape, which is what the tutorial shape compares against when it
    // frees the slot on a drop.
    slot.blockShape = &shape->Shape();
    object.GetTransform().SetLocalScale(shapeInactiveScale);
    // Starts 2500 units to the side and rests in the slot 0.8 seconds later: 0.3 of delay, then
    // 0.5 of movement.
    object.GetTransform().SetAnchoredPosition({2500, 0});
    engine::Tweens::AnchoredMove(object, {0, 0}, 0.5f).SetDelay(0.3f).SetEase(engine::Ease::OutQuad);
}

// A dropped shape frees its slot before raising the placed event, so a listener already sees the
// row empty after the last drop. A row without slots also counts as empty.
bool BlockShapesController::IsAllShapeContainerEmpty() const {
    for (const ShapeContainer* slot : allShapeContainers)
        if (!slot->IsEmpty()) return false;
    return true;
}

void BlockShapesController::GamePlayUI_OnShapePlacedEvent() { ++totalShapesPlaced; }

} // namespace Corvend::Tutorial
