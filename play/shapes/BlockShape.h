#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"
#include "play/shapes/CameraLookup.h"
#include "play/shapes/GameModeSettings.h"
#include "play/shapes/ShapeBits.h"
#include "play/shapes/ShapeInfo.h"
#include "play/shapes/ShapeTemplate.h"

#include <array>

#include <optional>
#include <string>
#include <vector>

class Block;
class BlockTile;

namespace engine {
class GameObject;
class Transform;
} // namespace engine

using BlockList = std::vector<Block*>;

// One offered shape: a small grid of tiles that follows the finger or the
// mouse, previews the cells it covers and the lines it would complete, and on
// release writes itself into the board or goes back to its slot.
class BlockShape : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IPointerUpHandler {
public:
    bool IsPlaced = false;
    std::string id;
    int rowSize = 1;
    int columnSize = 1;
    BlockList highlightingBlocks;
    bool shouldDrag = false;
    engine::Transform* thisTransform = nullptr;
    bool isAdvanceShape = false;
    float pointerDownTime = 0;
    std::vector<BlockTile*> activeBlocks;
    float dragOffset = 1.0f;
    bool isHighlighting = false;
    bool enableDrag = true;
    std::optional<BlockList> lastHittingBlock;
    std::string BlockSpriteTag;

    int Size() const { return rowSize * columnSize; }
    // Held by the player or flying back to its slot: drawn above the rest of the play screen.
    bool IsLifted() const { return pressed || shouldDrag || returning; }
    const ShapeTemplate& Template() const { return shapeTemplate; }
    // The board record this shape was made for (the current one for a bare component).
    const GameModeSettings& ModeSettings() const;
    // The tiles turned by quarter-turns (counter-clockwise), for the fit test.
    const ShapeBits& Orientation(int quarterTurns) const { return orientations[static_cast<size_t>(((quarterTurns % 4) + 4) % 4)]; }

    // Builds a shape object from a catalogue template under `parent`, its tiles
    // already at their laid-out places so a fit test can run before its first frame.
    static BlockShape& Create(engine::GameObject& parent, const ShapeTemplate& shape, const GameModeSettings& mode);
    // Tile centres for a template, row-major over the whole grid (holes included).
    static std::vector<engine::Vector2> TileLayout(const ShapeTemplate& shape, const GameModeSettings& mode);

    void PrepareBlockShape();
    // A restored shape takes the look it was saved with instead of a new draw when it lays out its tiles.
    void KeepLook(const ShapeInfo& saved);
    // Writes the shape's colour and gem tile into `info` (nothing before its tiles are laid out).
    void WriteLook(ShapeInfo& info) const;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    void ResetShapeToOriginalPlace();
    void ResetShape();
    void CheckForShapeRotation();
    float ResetShapeWithAddRotation();

    bool CheckCanPlaceShapeExecGems();
    // The free cells under the tiles in tile order, or none when any tile misses.
    std::optional<BlockList> GetCompletedBlocks() const;
    Block* GetHittingBlock(const engine::Transform& tile) const;
    bool TryPlacingShapeExecGems(int& broken);
    void HighlightShape();
    void HighlightShapeCreateLines();
    void StopHighlightShape();
    void StopHighlight();
    void StopHighlight(const BlockList& keep);

    // A tap shorter than this turns the shape (rotation allowed).
    static constexpr float TapRotateThreshold = 0.3f;
    static constexpr float ReturnDuration = 0.25f;
    static constexpr float RotateDuration = 0.2f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // The world point of the pointer through the main camera.
    engine::Vector3 PointerWorld(const engine::PointerEventData& eventData);
    // Where the shape rides for a pointer at `world`.
    engine::Vector3 DragPosition(engine::Vector3 world) const;
    void Release();
    // Drops every preview mark of the current drag, on the board and on the tiles.
    void StopPreview();
    float Now() const;

    ShapeTemplate shapeTemplate;
    std::array<ShapeBits, 4> orientations;
    // A copy, so the shape never outlives the record it reads.
    std::optional<GameModeSettings> mode;
    bool prepared = false;
    bool pressed = false;
    bool returning = false;
    std::optional<ShapeInfo> keptLook;
    CameraLookup ownCamera;
};
