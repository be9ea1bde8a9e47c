/*
 * Builds an offered shape as a root object with one child per grid cell, then carries it through
 * press, drag and release. Pointer events move the root, and GetCompletedBlocks turns the tiles'
 * world positions into board cells for both the preview and the drop. activeBlocks ties this
 * together: Create fills it, PrepareBlockShape rebuilds it, and its order pairs a tile with its
 * cell. A release either writes the tiles into those cells and destroys the object, or sends it
 * back to its slot, after a quarter-turn if rotation is allowed and the press was short.
 */
#include "play/shapes/BlockShape.h"

#include "engine/core/Log.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/Input.h"
#include "engine/input/Physics2D.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/RaycastTarget.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "foundation/core/Broadcaster.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/design/DesignData.h"
#include "play/board/Block.h"
#include "play/board/BlockIdUtils.h"
#include "play/board/GamePlay.h"
#include "play/levels/LevelupSystem.h"
#include "play/shapes/BlockShapePlacedData.h"
#include "play/shapes/BlockShapesController.h"
#include "play/shapes/BlockTile.h"
#include "play/shapes/CameraLookup.h"
#include "play/shapes/GamePlaySettings.h"
#include "play/shapes/ShapeContainer.h"
#include "play/shapes/ShapeHooks.h"
#include "shell/audio/UIFeedback.h"
#include "shell/input/InputManager.h"

#include <algorithm>
#include <string>

namespace {

// Without a bus the event is dropped, so a shape also works in a scene that has no Broadcaster.
void Dispatch(const std::string& eventId, const std::any& data) {
    if (Broadcaster* bus = Broadcaster::Instance()) bus->DispatchEvent(eventId, data);
}

} // namespace

// The first centre comes from the grid's true width, while the step is one unit wider, so the
// error grows along the grid. With blockSize 10, blockSpace 2 and three columns, startX is -(34 /
// 2 - 5) = -12 and the step is 13, which gives centres at -12, 1 and 14. Rows run downwards from a
// positive startY in the same way.
std::vector<engine::Vector2> BlockShape::TileLayout(const ShapeTemplate& shape, const GameModeSettings& mode) {
    const float b = mode.blockSize;
    const float g = mode.blockSpace;
    const float startX = -((shape.columnSize * b + g * (shape.columnSize - 1)) * 0.5f - b * 0.5f);
    const float startY = (shape.rowSize * b + g * (shape.rowSize - 1)) * 0.5f - b * 0.5f;
    // One unit more than the centring gap, as the tray's shapes have always been drawn.
    const float step = b + g + 1.0f;
    std::vector<engine::Vector2> centres;
    centres.reserve(static_cast<size_t>(shape.Size()));
    for (int r = 0; r < shape.rowSize; ++r)
        for (int c = 0; c < shape.columnSize; ++c) centres.emplace_back(startX + c * step, startY - r * step);
    return centres;
}

// Holes get a tile object too, only switched off, so that a child's index stays r * columnSize + c
// and matches TileLayout's order. PrepareBlockShape pairs children with centres by that index, so
// adding another kind of child to the root would shift the pairing.
BlockShape& BlockShape::Create(engine::GameObject& parent, const ShapeTemplate& shape, const GameModeSettings& mode) {
    engine::GameObject& root = parent.CreateChild(shape.id);
    const float b = mode.blockSize;
    const float step = b + mode.blockSpace + 1.0f;
    // The touch area is the root's rect; small shapes get at least three cells to grab.
    const float width = std::max(b + step * (shape.columnSize - 1), 3 * b);
    // With blockSize 10 and blockSpace 2, a single cell gives 10 and is raised to 30, while three
    // rows give 10 + 13 * 2 = 36 and keep it.
    const float height = std::max(b + step * (shape.rowSize - 1), 3 * b);
    root.GetTransform().SetSize({width, height});
    root.AddComponent<engine::RaycastTarget>();
    root.AddComponent<engine::CanvasGroup>();

    const std::vector<engine::Vector2> centres = TileLayout(shape, mode);
    for (int r = 0; r < shape.rowSize; ++r) {
        for (int c = 0; c < shape.columnSize; ++c) {
            engine::GameObject& tile = root.CreateChild("tile-" + std::to_string(r) + std::to_string(c));
            tile.GetTransform().SetSize({b, b});
            tile.GetTransform().SetLocalPosition(centres[static_cast<size_t>(r * shape.columnSize + c)]);
            auto& picture = tile.AddComponent<engine::Image>();
            // Only the root takes the press.
            picture.RaycastTarget = false;
            engine::GameObject& frame = tile.CreateChild("border");
            frame.GetTransform().SetSize({b, b});
            auto& border = frame.AddComponent<engine::Image>();
            border.RaycastTarget = false;
            frame.SetActive(false);
            auto& blockTile = tile.AddComponent<BlockTile>();
            blockTile.image = &picture;
            blockTile.border = &border;
            tile.SetActive(shape.IsTile(r, c));
        }
    }
    auto& blockShape = root.AddComponent<BlockShape>();
    blockShape.shapeTemplate = shape;
    // All four turns are worked out once here, so a fit test only picks one by index and doesn't
    // need to turn the tiles.
    for (int turns = 0; turns < 4; ++turns)
        blockShape.orientations[static_cast<size_t>(turns)] = ShapeBits::FromTemplate(shape, turns);
    blockShape.mode = mode;
    blockShape.id = shape.id;
    blockShape.rowSize = shape.rowSize;
    blockShape.columnSize = shape.columnSize;
    blockShape.isAdvanceShape = shape.isAdvanceShape;
    blockShape.dragOffset = mode.shapeDragPositionOffset;
    // The tiles are listed at once so a fit test or a drop works before the first frame.
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        // Switched-off holes are skipped, so an index into activeBlocks counts real tiles only and
        // is not the child index.
        engine::GameObject* child = root.Child(i);
        if (!child->ActiveSelf()) continue;
        if (auto* tile = child->GetComponent<BlockTile>()) blockShape.activeBlocks.push_back(tile);
    }
    return blockShape;
}

// Create stores a copy of the record; a component added without it has no mode and reads the
// current settings at each call.
const GameModeSettings& BlockShape::ModeSettings() const {
    return mode ? *mode : GamePlaySettings::CurrentModeSettings();
}

void BlockShape::Awake() { thisTransform = &GetTransform(); }

void BlockShape::Start() { PrepareBlockShape(); }

// Runs once, from Start or from an earlier direct call, because a second run would draw the gems
// again. It lays the tiles out, then gives them either the kept look or a fresh draw.
void BlockShape::PrepareBlockShape() {
    if (prepared) return;
    prepared = true;
    const GameModeSettings& settings = ModeSettings();
    const std::vector<engine::Vector2> centres = TileLayout(shapeTemplate, settings);
    // The tiles are turned by 360 - z to cancel the root's own angle: at z = 90 a tile gets 270,
    // and the two add up to a full circle.
    const float z = GetTransform().LocalEulerAngles().z;
    engine::GameObject& root = GetGameObject();
    for (size_t i = 0; i < root.ChildCount() && i < centres.size(); ++i) {
        engine::Transform& tile = root.Child(i)->GetTransform();
        tile.SetLocalPosition(centres[i]);
        // Tile pictures stay upright whatever the quarter-turn.
        tile.SetLocalEulerAngles({0, 0, 360 - z});
        tile.SetSize({settings.blockSize, settings.blockSize});
    }

    // Create has already listed the tiles, so without this they would be listed twice and
    // GetCompletedBlocks would reject the repeated cells.
    activeBlocks.clear();
    if (keptLook) {
        BlockSpriteTag = keptLook->spriteTag;
        for (size_t i = 0; i < root.ChildCount(); ++i) {
            engine::GameObject* child = root.Child(i);
            BlockTile* tile = child->ActiveSelf() ? child->GetComponent<BlockTile>() : nullptr;
            if (tile == nullptr) continue;
            // The list's size before the push is the index of the tile at hand, the same count
            // that WriteLook stores. A gemTile of -1 matches no tile and leaves the shape plain.
            const bool gem = static_cast<int>(activeBlocks.size()) == keptLook->gemTile && tile->id == BlockID::Block;
            if (gem) tile->SetBlockID(keptLook->gemId);
            else tile->SetSpriteTag(BlockSpriteTag);
            activeBlocks.push_back(tile);
        }
        return;
    }

    BlockSpriteTag = BlockIdUtils::ToBlockSpriteTag(BlockID::Block);
    std::vector<BlockID> gems;
    if (LevelupSystem* levels = LevelupSystem::Existing()) gems = levels->GetGemIdsForBlockShape(1);

    size_t cursor = 0;
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        engine::GameObject* child = root.Child(i);
        if (!child->ActiveSelf()) continue;
        BlockTile* tile = child->GetComponent<BlockTile>();
        if (tile == nullptr) continue;
        // The order of the tests matters: a random number is drawn only for a plain block tile
        // while gem ids remain. Drawing elsewhere would change the sequence that other users of
        // the shared generator see.
        if (tile->id == BlockID::Block && cursor < gems.size() && engine::Random::Shared().Range(0, 2) == 1) {
            // The cursor moves on even when the id turns out to be no gem; that tile then stays
            // plain and the id is used up.
            const BlockID candidate = gems[cursor++];
            if (BlockIdUtils::IsGem(candidate))
                tile->SetBlockID(candidate);
            else
                tile->SetSpriteTag(BlockSpriteTag);
        } else {
            tile->SetSpriteTag(BlockSpriteTag);
        }
        activeBlocks.push_back(tile);
    }
}

// Has to be called before the tiles are laid out, since PrepareBlockShape reads the kept look only
// once; a later call is ignored.
void BlockShape::KeepLook(const ShapeInfo& saved) {
    // A look that names no plain colour, or a gem that is none, is not the game's: draw anew.
    if (prepared || !BlockIdUtils::IsNormalBlockSpriteTag(saved.spriteTag)) return;
    // A valid colour is kept even if the gem is not: only the gem index is dropped, and the shape
    // comes back in its saved colour.
    keptLook = saved;
    if (!BlockIdUtils::IsGem(saved.gemId)) keptLook->gemTile = -1;
}

// Stores the first gem in tile order and stops there. Before PrepareBlockShape has run, info is
// left untouched, so the caller's earlier values stay in it.
void BlockShape::WriteLook(ShapeInfo& info) const {
    if (!prepared) return;
    info.spriteTag = BlockSpriteTag;
    info.gemTile = -1;
    info.gemId = BlockID::Empty;
    for (size_t k = 0; k < activeBlocks.size(); ++k)
        if (BlockIdUtils::IsGem(activeBlocks[k]->id)) {
            info.gemTile = static_cast<int>(k);
            info.gemId = activeBlocks[k]->id;
            return;
        }
}

float BlockShape::Now() const { return GetRuntime().Time().TimeSinceStart(); }

engine::Vector3 BlockShape::PointerWorld(const engine::PointerEventData& eventData) {
    // The row's look-up serves all its shapes; a shape on its own keeps its own.
    CameraLookup* lookup = &ownCamera;
    if (auto* tray = GetGameObject().GetComponentInParent<BlockShapesController>()) lookup = &tray->pointerCamera;
    const engine::Vector2 world = lookup->ScreenToWorld(GetRuntime(), eventData.Position);
    return {world.x, world.y, 0};
}

// With a dragOffset of 100 and a parent scale of 0.01, the shape rides 1 world unit above the
// pointer. Without a parent the offset is taken as world units.
engine::Vector3 BlockShape::DragPosition(engine::Vector3 world) const {
    // The offset is in the board's canvas units; the world is the screen, so it
    // scales with the canvas the slot sits on.
    float unit = 1;
    if (engine::GameObject* parent = GetGameObject().Parent()) unit = parent->GetTransform().LossyScale().y;
    return {world.x, world.y + dragOffset * unit, 0};
}

// With rotation allowed the shape stays in place on the press and only notes the time, because the
// press may turn out to be a tap that turns it. Otherwise it lifts to the pointer at once.
void BlockShape::OnPointerDown(engine::PointerEventData& eventData) {
    if (!enableDrag) return;
    if (eventData.PointerCurrentRaycast.Get() != &GetGameObject()) return;
    engine::GameObject& object = GetGameObject();
    // A shape caught on its way back to the slot must stop flying first, or the old tweens would
    // work against the new ones.
    engine::Tweens::KillTweensOf(object);
    const engine::Vector3 p = PointerWorld(eventData);
    if (ModeSettings().allowRotation) {
        GetTransform().SetLocalScale({1, 1, 1});
        pointerDownTime = Now();
    } else {
        if (auto* feedback = Corvend::UIFeedback::Instance()) feedback->PlayBlockShapePickEffect();
        engine::Tweens::Scale(object, engine::Vector3{1, 1, 1}, 0.05f);
        engine::Tweens::Move(object, DragPosition(p), 0.05f);
    }
    // shouldDrag lets the shape follow the pointer and keeps Update watching for a lost touch,
    // while pressed lets one release through. Both are set here and are cleared on release or when
    // the touch is lost.
    shouldDrag = true;
    pressed = true;
}

void BlockShape::OnBeginDrag(engine::PointerEventData& eventData) {
    if (!shouldDrag) return;
    // The press's lift would otherwise keep pulling the shape back for a few frames.
    engine::Tweens::KillTweensOf(GetGameObject());
    // Tile positions scale with the root, so the tray's size must be gone before OnDrag looks up
    // the cells under them.
    GetTransform().SetLocalScale({1, 1, 1});
    GetTransform().SetPosition(DragPosition(PointerWorld(eventData)));
}

void BlockShape::OnDrag(engine::PointerEventData& eventData) {
    if (!shouldDrag) return;
    GetTransform().SetPosition(DragPosition(PointerWorld(eventData)));
    CheckCanPlaceShapeExecGems();
}

void BlockShape::OnPointerUp(engine::PointerEventData& eventData) {
    if (!pressed) return;
    // Cleared before Release so that a second pointer-up for the same press does nothing. Update
    // clears it as well, which makes a release arriving after a lost touch harmless to the
    // returning shape.
    pressed = false;
    Release();
}

// Both events go out whether or not the shape fits. During "ON_FINISH_PLACING_BLOCK" the slot
// still holds this shape; it is emptied before CallOnShapePlaced, so code run by that hook finds
// the slot free.
void BlockShape::Release() {
    const engine::Vector3 position = GetTransform().Position();
    Dispatch("ON_BEGIN_PLACING_BLOCK", position);
    shouldDrag = false;
    int broken = 0;
    const bool placed = TryPlacingShapeExecGems(broken);

    BlockShapePlacedData data;
    data.BlockId = id;
    data.ActiveBlockCount = static_cast<int32_t>(activeBlocks.size());
    data.IsPlaced = placed;
    data.PlacedPosition = GetTransform().Position();
    data.BrokenBlocks = broken;
    Dispatch("ON_FINISH_PLACING_BLOCK", data);

    if (!placed) {
        ResetShapeToOriginalPlace();
        return;
    }
    if (auto* slot = GetGameObject().GetComponentInParent<ShapeContainer>(); slot && slot->blockShape == this)
        slot->blockShape.Reset();
    if (auto* feedback = Corvend::UIFeedback::Instance()) feedback->PlayBlockShapePlaceEffect();
    ShapeHooks::CallOnShapePlaced();
    engine::GameObject& object = GetGameObject();
    engine::Tweens::KillTweensOf(object);
    // Detaching takes the object out of the slot's children right away, whenever Destroy takes
    // effect.
    object.SetParent(nullptr, true);
    GetRuntime().Destroy(object);
}

void BlockShape::Update() {
    if (!shouldDrag) return;
    // A touch the system took away never sends its release; the shape goes home.
    if (engine::Input::Of(GetRuntime()).TouchCount() == 0) {
        shouldDrag = false;
        pressed = false;
        // This path skips Release, so the marks on the board and on the tiles have to be dropped
        // here.
        StopPreview();
        ResetShapeToOriginalPlace();
    }
}

void BlockShape::ResetShapeToOriginalPlace() {
    if (ModeSettings().allowRotation) {
        CheckForShapeRotation();
    } else {
        if (auto* feedback = Corvend::UIFeedback::Instance()) feedback->PlayBlockShapeResetEffect();
        ResetShape();
    }
}

// Only the time since the press counts, not the distance moved: a failed drop after 0.2 s turns
// the shape, one after 0.3 s or more just sends it back.
void BlockShape::CheckForShapeRotation() {
    if (Now() - pointerDownTime < TapRotateThreshold)
        ResetShapeWithAddRotation();
    else
        ResetShape();
}

float BlockShape::ResetShapeWithAddRotation() {
    // Touch stays off for as long as the turn lasts. A press in that time would kill the tween and
    // leave the shape between two quarter-turns.
    if (auto* input = Corvend::InputManager::Instance()) input->DisableTouchForDelay(0.2f);
    engine::GameObject& object = GetGameObject();
    const float z = GetTransform().LocalEulerAngles().z;
    // The tween may outlive the shape, so its callback holds a weak reference and does nothing
    // once the shape is gone.
    engine::Weak<BlockShape> self(this);
    engine::Tweens::RotateZ(object, z - 90, RotateDuration).OnComplete([self] {
        if (BlockShape* shape = self.Get()) shape->ResetShape();
    });
    return 0.25f;
}

void BlockShape::ResetShape() {
    engine::GameObject& object = GetGameObject();
    const float s = ModeSettings().shapeInactiveSize;
    returning = true;
    engine::Weak<BlockShape> self(this);
    // Local zero is the slot's own origin. The flag is cleared on kill and not on completion, so a
    // press that cuts the flight short also ends the returning state that IsLifted reports.
    engine::Tweens::LocalMove(object, engine::Vector3{0, 0, 0}, ReturnDuration).OnKill([self] {
        if (BlockShape* shape = self.Get()) shape->returning = false;
    });
    engine::Tweens::Scale(object, engine::Vector3{s, s, s}, ReturnDuration);
}

// Asks the board for the cell at the tile's centre; without a board or rows it falls back to a ray
// of zero direction, which probes that single point for a collider.
Block* BlockShape::GetHittingBlock(const engine::Transform& tile) const {
    const engine::Vector3 world = tile.Position();
    if (const GamePlay* board = GamePlay::Instance(); board != nullptr && !board->allRows.empty())
        return board->GetBlockAtPosition(world.XY());
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(GetRuntime(), world.XY(), {0, 0}, 1);
    engine::BoxCollider2D* collider = hit.Collider.Get();
    return collider != nullptr ? collider->GetGameObject().GetComponent<Block>() : nullptr;
}

// Entry i of the result is the cell under activeBlocks[i], which TryPlacingShapeExecGems relies on
// when it writes the tiles. Two tiles over one cell make the whole test fail, as one of them would
// be lost in the drop.
std::optional<BlockList> BlockShape::GetCompletedBlocks() const {
    BlockList target;
    target.reserve(activeBlocks.size());
    for (BlockTile* tile : activeBlocks) {
        Block* cell = GetHittingBlock(tile->GetTransform());
        if (cell == nullptr) return std::nullopt;
        if (std::find(target.begin(), target.end(), cell) != target.end()) return std::nullopt;
        target.push_back(cell);
    }
    if (target.size() != activeBlocks.size() || target.empty()) return std::nullopt;
    return target;
}

bool BlockShape::CheckCanPlaceShapeExecGems() {
    std::optional<BlockList> target = GetCompletedBlocks();
    if (target) {
        // The preview only moves when the cell under the first tile changes.
        if (lastHittingBlock && !lastHittingBlock->empty() && lastHittingBlock->front() == target->front()) return true;
        lastHittingBlock = target;
        // New cells are marked first, then old cells that are not among them are reset. When a
        // three-wide shape moves from columns 2-4 to 3-5, only column 2 is reset, and 3 and 4 keep
        // their mark.
        for (Block* cell : *target) cell->Highlight("", false);
        StopHighlight(*target);
        // Must follow StopHighlight, which empties this list.
        highlightingBlocks = *target;
        HighlightShape();
        if (GamePlay* board = GamePlay::Instance()) {
            if (board->CheckAndHighlightBreakingBlock(*target, BlockSpriteTag) > 0) HighlightShapeCreateLines();
        }
        return true;
    }
    StopPreview();
    return false;
}

void BlockShape::StopPreview() {
    // Forgetting the last cells lets the preview start afresh when the shape returns to the same
    // place; otherwise the check on the first cell would return early with nothing marked.
    lastHittingBlock.reset();
    if (GamePlay* board = GamePlay::Instance()) board->StopHighlight();
    StopHighlight();
    StopHighlightShape();
}

// Looks the cells up again instead of using the last preview, since a release can come without any
// drag before it.
bool BlockShape::TryPlacingShapeExecGems(int& broken) {
    broken = 0;
    std::optional<BlockList> target = GetCompletedBlocks();
    GamePlay* board = GamePlay::Instance();
    if (!target) {
        if (board != nullptr) board->StopHighlight();
        StopHighlight();
        lastHittingBlock.reset();
        return false;
    }
    const size_t count = std::min(activeBlocks.size(), target->size());
    // All tiles go in before the line check below, which could otherwise miss a line that a later
    // tile completes.
    for (size_t i = 0; i < count; ++i) (*target)[i]->PlaceBlock(activeBlocks[i]->id, true, activeBlocks[i]->SpriteTag());
    // The placed cells dropped their preview marks when their content went in.
    highlightingBlocks.clear();
    lastHittingBlock.reset();
    IsPlaced = true;
    if (board != nullptr) broken = board->CheckAndRemoveBreakingBlock(*target, true);
    return true;
}

void BlockShape::HighlightShape() {
    // The flag keeps the shrink from restarting each time the preview moves to another cell.
    if (isHighlighting) return;
    for (BlockTile* tile : activeBlocks) engine::Tweens::Scale(tile->GetGameObject(), engine::Vector3{0.8f, 0.8f, 1}, 0.2f);
    isHighlighting = true;
}

void BlockShape::HighlightShapeCreateLines() {
    for (BlockTile* tile : activeBlocks) {
        engine::Tweens::Scale(tile->GetGameObject(), engine::Vector3{1, 1, 1}, 0.2f);
        tile->Highlight(true, 0.5f);
    }
}

void BlockShape::StopHighlightShape() {
    if (!isHighlighting) return;
    for (BlockTile* tile : activeBlocks) {
        engine::Tweens::Scale(tile->GetGameObject(), engine::Vector3{1, 1, 1}, 0.2f);
        tile->Highlight(false, 0);
    }
    isHighlighting = false;
}

// Cells can be destroyed while they are still listed, so each is checked for being live before it
// is touched.
void BlockShape::StopHighlight() {
    for (Block* cell : highlightingBlocks)
        if (SceneObjects::IsLive(cell)) cell->Reset();
    highlightingBlocks.clear();
}

// Leaves the cells in keep marked but still empties the whole list, so the caller has to store the
// new cells afterwards.
void BlockShape::StopHighlight(const BlockList& keep) {
    for (Block* cell : highlightingBlocks)
        if (std::find(keep.begin(), keep.end(), cell) == keep.end() && SceneObjects::IsLive(cell)) cell->Reset();
    highlightingBlocks.clear();
}
