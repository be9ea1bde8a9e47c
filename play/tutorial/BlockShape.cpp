#include "play/tutorial/BlockShape.h"

#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "foundation/core/SceneObjects.h"
#include "play/board/Block.h"
#include "play/shapes/BlockShape.h"
#include "play/shapes/BlockTile.h"
#include "play/shapes/GameModeSettings.h"
#include "play/tutorial/GamePlay.h"
#include "play/tutorial/GamePlayUI.h"
#include "play/tutorial/ShapeContainer.h"
#include "play/tutorial/TutorialShapeTemplate.h"
#include "shell/audio/UIFeedback.h"
#include "shell/theme/ThemeManager.h"

namespace Corvend::Tutorial {

BlockShape& BlockShape::Create(engine::GameObject& parent, const TutorialShapeTemplate& shape,
                               const GameModeSettings& mode, float rotation) {
    ::BlockShape& play = ::BlockShape::Create(parent, shape.shape, mode);
    // It must neither start (its colour and gem draw) nor take the pointer.
    play.SetEnabled(false);
    engine::GameObject& root = play.GetGameObject();
    root.SetName(shape.name);
    root.GetTransform().SetLocalEulerAngles({0, 0, rotation});
    ThemeManager* themes = ThemeManager::Instance();
    const engine::Sprite rim = themes != nullptr ? themes->GetBlockSpriteWithTag(BorderSpriteTag) : engine::Sprite();
    for (BlockTile* tile : play.activeBlocks) {
        tile->GetTransform().SetLocalEulerAngles({0, 0, 360 - rotation});
        // Without a picture the border would fill the tile with white when it pops in.
        if (engine::Image* border = tile->border.Get()) border->SetSprite(rim);
    }

    BlockShape& tutorial = root.AddComponent<BlockShape>();
    tutorial.shape = &play;
    tutorial.SetSpriteTag(shape.spriteTag);
    return tutorial;
}

bool BlockShape::IsPlaced() const { return shape && shape->IsPlaced; }

void BlockShape::SetSpriteTag(const std::string& tag) {
    spriteTag = tag;
    ThemeManager* themes = ThemeManager::Instance();
    thisBlockSprite = themes != nullptr ? themes->GetBlockSpriteWithTag(tag) : engine::Sprite();
    if (::BlockShape* play = shape.Get())
        for (BlockTile* tile : play->activeBlocks) tile->SetSpriteTag(tag);
}

GamePlay* BlockShape::Board() const {
    if (GamePlay* set = gamePlay.Get(); SceneObjects::IsLive(set)) return set;
    return GamePlay::Registered();
}

engine::Vector3 BlockShape::DragPosition(const engine::PointerEventData& eventData) const {
    const engine::Vector2 world = engine::Camera::ScreenToWorld(GetRuntime(), eventData.Position);
    // The offset is in canvas units, so it scales with the canvas the slot sits on.
    float unit = 1;
    if (engine::GameObject* parent = GetGameObject().Parent()) unit = parent->GetTransform().LossyScale().y;
    return {world.x, world.y + shape->dragOffset * unit, 0};
}

void BlockShape::OnPointerDown(engine::PointerEventData& eventData) {
    if (!shape) return;
    // The play shape's own lift: pick feedback, scale and move under the finger.
    shape->OnPointerDown(eventData);
    pressed = shape->shouldDrag;
}

void BlockShape::OnBeginDrag(engine::PointerEventData& eventData) {
    if (shape) shape->OnBeginDrag(eventData);
}

void BlockShape::OnDrag(engine::PointerEventData& eventData) {
    if (!shape || !shape->shouldDrag) return;
    GetTransform().SetPosition(DragPosition(eventData));
    CheckCanPlaceShapeExecGems();
}

void BlockShape::OnPointerUp(engine::PointerEventData&) {
    if (!pressed) return;
    pressed = false;
    Release();
}

void BlockShape::Release() {
    shape->shouldDrag = false;
    int broken = 0;
    if (!TryPlacingShapeExecGems(broken)) {
        shape->ResetShapeToOriginalPlace();
        return;
    }
    if (auto* slot = GetGameObject().GetComponentInParent<ShapeContainer>(); slot && slot->blockShape == shape.Get())
        slot->blockShape.Reset();
    if (auto* feedback = UIFeedback::Instance()) feedback->PlayBlockShapePlaceEffect();
    GamePlayUI::OnShapePlacedEvent.Invoke();
    engine::GameObject& object = GetGameObject();
    engine::Tweens::KillTweensOf(object);
    object.SetParent(nullptr, true);
    GetRuntime().Destroy(object);
}

void BlockShape::Update() {
    if (!shape || !shape->shouldDrag) return;
    // A touch the system took away never sends its release; the shape goes home
    // and takes its preview with it, or the marked cells would count as filled.
    if (engine::Input::Of(GetRuntime()).TouchCount() == 0) {
        shape->shouldDrag = false;
        pressed = false;
        StopPreview();
        shape->ResetShapeToOriginalPlace();
    }
}

void BlockShape::StopPreview() {
    shape->lastHittingBlock.reset();
    if (GamePlay* board = Board()) board->StopHighlight();
    shape->StopHighlight();
    shape->StopHighlightShape();
}

bool BlockShape::CheckCanPlaceShapeExecGems() {
    ::BlockShape& play = *shape;
    std::optional<BlockList> target = play.GetCompletedBlocks();
    if (!target) {
        StopPreview();
        return false;
    }
    // The preview only moves when the cell under the first tile changes.
    if (play.lastHittingBlock && !play.lastHittingBlock->empty() && play.lastHittingBlock->front() == target->front())
        return true;
    play.lastHittingBlock = target;
    for (::Block* cell : *target) cell->Highlight("", false);
    play.StopHighlight(*target);
    play.highlightingBlocks = *target;
    play.HighlightShape();
    GamePlay* board = Board();
    if (board != nullptr && board->CheckAndHighlightBreakingBlock(*target, spriteTag) > 0) play.HighlightShapeCreateLines();
    return true;
}

bool BlockShape::TryPlacingShapeExecGems(int& broken) {
    broken = 0;
    ::BlockShape& play = *shape;
    std::optional<BlockList> target = play.GetCompletedBlocks();
    if (!target) {
        StopPreview();
        return false;
    }
    for (::Block* cell : *target) cell->PlaceBlock(BlockID::Block, true, spriteTag);
    // The placed cells dropped their preview marks when their content went in.
    play.highlightingBlocks.clear();
    play.lastHittingBlock.reset();
    play.IsPlaced = true;
    if (GamePlay* board = Board()) broken = board->CheckAndRemoveBreakingBlock(*target);
    return true;
}

} // namespace Corvend::Tutorial
