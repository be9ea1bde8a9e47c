#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "play/shapes/CameraLookup.h"
#include "play/shapes/SavedShapeRow.h"
#include "play/shapes/ShapeRowWiring.h"
#include "play/shapes/ShapeInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <optional>
#include <vector>

class BlockShape;
class BlockShapePlacementChecker;
class GamePlaySettings;
class GameModeSettings;
class ShapeContainer;
class ShapeTemplate;

namespace engine {
class GameObject;
}

// The row of offered shapes below the board: builds the pool that may be dealt,
// deals by weighted pick, refills or shifts after a placement, restores a
// saved row, serves the boosters and runs the fit test after every change.
class BlockShapesController : public engine::Component {
public:
    std::vector<ShapeContainer*> allShapeContainers;
    BlockShapePlacementChecker* blockShapePlacementChecker = nullptr;
    std::vector<const ShapeTemplate*> blockShapesPool;
    std::vector<float> blockShapesPoolRatio;
    engine::Vector3 shapeInactiveScale{1, 1, 1};
    int totalShapesPlaced = 0;
    const ShapeTemplate* block1x1 = nullptr;
    // The camera the row's shapes map pointer positions through.
    CameraLookup pointerCamera;

    // The shape ids and weights that may be dealt; empty asks the scene's
    // inner-level system (LevelupSystem::GetTileDataForSpawn).
    std::function<std::pair<std::vector<std::string>, std::vector<float>>()> spawnData;

    // The settings in force, GamePlaySettings::Current() until set. The pool refers
    // into the catalogue, so new settings also start a new pool.
    void SetSettings(std::shared_ptr<const GamePlaySettings> value);
    const GamePlaySettings& Settings() const;
    const GameModeSettings& ModeSettings() const;

    void PrepareShapeContainer(const SavedShapeRow* saved = nullptr);
    void UpdateShapePool();
    void FillAllShapeContainers();
    void FillAllShapeContainers(const std::vector<ShapeInfo>& saved);
    void FillShapeInContainer(ShapeContainer& slot);
    // `look`, when given, is the saved shape's colour and gem, kept instead of a new draw.
    void FillShapeInContainer(ShapeContainer& slot, const ShapeTemplate* shape, float rotation,
                              const ShapeInfo* look = nullptr);
    void FillLastShapeContainer();
    BlockShape* GetBlockShape();
    BlockShape* GetBlockShape(const ShapeTemplate& shape, float rotation);
    void UpdateShapeContainers();
    void ReorderShapeContainer();
    bool IsAllShapeContainerEmpty() const;
    void GamePlayUI_OnShapePlacedEvent();
    bool CheckBlockShapeCanPlaced();
    void CheckAllShapesCanbePlaced();
    std::vector<ShapeInfo> GetCurrentShapesInfo() const;
    int GetTotalShapesPlaced() const { return totalShapesPlaced; }
    void ResetGame();
    void ChangeRandomBlockShapeTo1x1(std::vector<engine::Vector3> positions);
    std::vector<ShapeContainer*> GetShapeCanChangeTo1x1() const;
    float RotateAllBlockShape();
    void GetNewBlockShapes();
    bool BlockShapePoolIsNotEmpty() const { return !blockShapesPool.empty(); }

    static constexpr double RefillCheckDelay = 0.7;
    static constexpr const char* CheckAllShapesInvokeName = "CheckAllShapesCanbePlaced";

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // A held shape is drawn above the booster buttons, the HUD and the overlays from the moment
    // it is picked up until it is placed or back in its slot: the row is the last of its siblings meanwhile.
    void KeepLiftedShapeOnTop();
    std::optional<size_t> restingSiblingIndex;

    // Parents the shape under the slot, rests it at the inactive scale at x = fromX
    // and slides it home.
    void SeatShape(ShapeContainer& slot, BlockShape& shape, float fromX, float duration, float delay);

    // Latched on first use, so the pool's templates live as long as the row.
    mutable std::shared_ptr<const GamePlaySettings> settings;
    // Where a new shape waits before its slot takes it.
    engine::GameObject& Staging();
    std::pair<std::vector<std::string>, std::vector<float>> SpawnData() const;

    ShapeRowWiring wiring;
};
