#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "play/shapes/ShapeRowWiring.h"
#include "play/tutorial/TutorialShapeTemplate.h"

#include <cstdint>
#include <vector>

class GameModeSettings;

namespace engine {
class GameObject;
}

namespace Corvend::Tutorial {

class BlockShape;
class BlockShapePlacementChecker;
class GamePlay;
class ShapeContainer;

// The tutorial row: deals the scripted shapes in order into its slots, with
// no weights, no random turn and no fit test or rescue, and only counts the
// placements; the next step's preparation refills it.
class BlockShapesController : public engine::Component {
public:
    std::vector<ShapeContainer*> allShapeContainers;
    // The step-1 shapes, dealt in this order.
    std::vector<TutorialShapeTemplate> tutorialBlockShapes_1;
    BlockShapePlacementChecker* blockShapePlacementChecker = nullptr;
    std::vector<const TutorialShapeTemplate*> blockShapesPool;
    // Templates still to deal, first one next.
    std::vector<const TutorialShapeTemplate*> upcomingBlockShapes;
    engine::Vector3 shapeInactiveScale{1, 1, 1};
    int totalShapesPlaced = 0;
    int currentTutorialStep = 1;
    // The board record in force, set by the tutorial controller; none reads as the defaults.
    const GameModeSettings* currentModeSettings = nullptr;
    // The drag-hand hint, shown a while after the first row is dealt.
    engine::Weak<engine::GameObject> shapeDragHandImage;
    // The board the dealt shapes drop into.
    engine::Weak<GamePlay> gamePlay;

    const GameModeSettings& ModeSettings() const;

    void PrepareShapeContainer(int step);
    void FillAllShapeContainers();
    void FillShapeInContainer(ShapeContainer& slot);
    // The next template's shape, or null when there is none to deal.
    BlockShape* GetBlockShape();
    bool IsAllShapeContainerEmpty() const;
    void GamePlayUI_OnShapePlacedEvent();

    static constexpr double DragHandDelay = 1.0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ShapeRowWiring wiring;
};

} // namespace Corvend::Tutorial
