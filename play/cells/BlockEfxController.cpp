/*
 * Drives the images laid over a cell by switching them directly, by tweens and by delayed calls.
 * ShowBlockEfx starts the frame at once and leaves the overlay to the scheduler, so an active
 * showBlockHandle means an overlay still to come. The pop-in of a landed content borrows the same
 * overlay image, while the rescue flash has a pair of its own and runs apart from the rest.
 * Callbacks that fire later hold the layer weakly and leave the images alone once it is gone.
 */
#include "play/cells/BlockEfxController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "shell/pool/BrokenEffect.h"
#include "shell/pool/PoolManager.h"
#include "shell/theme/ThemeManager.h"

namespace {

engine::GameObject* ObjectOf(const engine::Weak<engine::Image>& image) {
    engine::Image* target = image.Get();
    return target != nullptr ? &target->GetGameObject() : nullptr;
}

void SetShown(const engine::Weak<engine::Image>& image, bool shown) {
    if (engine::GameObject* object = ObjectOf(image)) object->SetActive(shown);
}

bool IsShown(const engine::Weak<engine::Image>& image) {
    engine::GameObject* object = ObjectOf(image);
    return object != nullptr && object->ActiveSelf();
}

// From nothing to full size with a slight overshoot; a running scale of the same object is dropped first.
void ScaleIn(const engine::Weak<engine::Image>& image, float duration) {
    engine::GameObject* object = ObjectOf(image);
    if (object == nullptr) return;
    engine::Tweens::KillTweensOf(*object);
    object->SetActive(true);
    // A duration of zero or less skips the tween and puts the image at full size at once.
    if (duration <= 0) {
        object->GetTransform().SetLocalScale({1, 1, 1});
        return;
    }
    object->GetTransform().SetLocalScale({0, 0, 1});
    engine::Tweens::Scale(*object, engine::Vector3{1, 1, 1}, duration).SetEase(engine::Ease::OutBack);
}

// Without a theme manager this gives a default-built sprite, so callers need no check of their
// own.
engine::Sprite ThemeSprite(const std::string& tag) {
    const Corvend::ThemeManager* themes = Corvend::ThemeManager::Instance();
    return themes != nullptr ? themes->GetBlockSpriteWithTag(tag) : engine::Sprite();
}

} // namespace

bool BlockEfxController::IsOverlayShown() const { return IsShown(block); }

bool BlockEfxController::IsBorderShown() const { return IsShown(border); }

void BlockEfxController::CancelShowBlock() { showBlockHandle.Cancel(); }

void BlockEfxController::ShowBlockEfx(const std::string& blockSpriteTag, float duration) {
    SetShown(block, false);
    ScaleIn(border, duration);
    // An overlay still pending from an earlier call would otherwise appear over the new frame with
    // the old tag.
    CancelShowBlock();
    if (blockSpriteTag.empty()) return;
    engine::Weak<BlockEfxController> self(this);
    // The wait is a tenth of the frame's time, so a duration of 0.3 brings the overlay in after
    // 0.03 seconds.
    showBlockHandle = GetRuntime().GetScheduler().After(
        duration * 0.1,
        [self, blockSpriteTag] {
            BlockEfxController* layer = self.Get();
            if (layer == nullptr) return;
            // The stored tag changes only when the overlay is due, so until then BlockSpriteTag()
            // still returns the previous one.
            layer->blockSpriteTag = blockSpriteTag;
            if (engine::Image* overlay = layer->block.Get()) {
                overlay->SetSprite(ThemeSprite(blockSpriteTag));
                overlay->SetColor(engine::Color::White());
                // ShowCreatingEfx scales this same image from 0.75, so full size is set again
                // here.
                overlay->GetGameObject().GetTransform().SetLocalScale({1, 1, 1});
            }
            SetShown(layer->block, true);
        },
        engine::TimeKind::Scaled, LifeToken());
}

// Touches the frame alone; an overlay that is shown or pending stays as it is.
void BlockEfxController::ShowSelectedEfx(float duration) { ScaleIn(border, duration); }

void BlockEfxController::Hide() {
    // Without the cancel, a pending overlay would switch the block image on again after the layer
    // was hidden.
    CancelShowBlock();
    SetShown(block, false);
    SetShown(border, false);
}

void BlockEfxController::PlayBrokenEfx(const std::string& tag) {
    SetShown(border, false);
    SetShown(block, false);
    PoolManager* pools = PoolManager::Instance();
    BrokenEffect* effect = pools != nullptr ? pools->Spawn<BrokenEffect>("BrokenEffect") : nullptr;
    // With no pool manager or no effect from it, the layer is still hidden and only the burst is
    // left out.
    if (effect == nullptr) return;
    effect->GetTransform().SetPosition(GetTransform().Position());
    effect->Show(tag);
}

void BlockEfxController::ShowCreatingEfx(const engine::Sprite& blockSprite, std::function<void()> onComplete) {
    CancelShowBlock();
    SetShown(border, false);
    engine::GameObject* object = ObjectOf(block);
    if (object == nullptr) {
        // With no block image there is nothing to animate, so onComplete runs before this method
        // returns, and callers must be ready for that.
        if (onComplete) onComplete();
        return;
    }
    block->SetSprite(blockSprite);
    block->SetColor(engine::Color::White());
    // An earlier pop-in still running on this object would hide the image at its own end, in the
    // middle of the new one.
    engine::Tweens::KillTweensOf(*object);
    object->SetActive(true);
    object->GetTransform().SetLocalScale({0.75f, 0.75f, 1});
    engine::Weak<BlockEfxController> self(this);
    engine::Tweens::Scale(*object, engine::Vector3{1, 1, 1}, CreatingDuration)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self, onComplete] {
            if (BlockEfxController* layer = self.Get()) SetShown(layer->block, false);
            // Runs even if the layer is gone by then, so a caller waiting for the end is not left
            // hanging.
            if (onComplete) onComplete();
        });
}

void BlockEfxController::ShowRescueEfx() {
    engine::Image* bg = rescueBg.Get();
    engine::Image* piece = rescueBlock.Get();
    // Fades are attached to the image and scale and rotation to its object, so both targets have
    // to be cleared.
    for (engine::Image* image : {bg, piece}) {
        if (image == nullptr) continue;
        engine::Tweens::KillTweensOf(*image);
        engine::Tweens::KillTweensOf(image->GetGameObject());
    }
    if (piece != nullptr) {
        // A flash cut short by this one must not leave its shrunken piece behind.
        piece->GetGameObject().GetTransform().SetLocalScale({1, 1, 1});
        piece->GetGameObject().GetTransform().SetLocalEulerAngles({0, 0, 0});
        piece->SetColor(engine::Color::White());
    }
    SetShown(rescueBg, true);
    SetShown(rescueBlock, true);
    engine::Weak<BlockEfxController> self(this);
    // Hides the pair and returns the piece to full size, no rotation and white, ready for the next
    // flash; its tweens are killed first so that none can change it afterwards.
    auto finish = [self] {
        BlockEfxController* layer = self.Get();
        if (layer == nullptr) return;
        SetShown(layer->rescueBg, false);
        SetShown(layer->rescueBlock, false);
        if (engine::Image* image = layer->rescueBlock.Get()) {
            engine::Transform& transform = image->GetGameObject().GetTransform();
            engine::Tweens::KillTweensOf(*image);
            engine::Tweens::KillTweensOf(image->GetGameObject());
            transform.SetLocalScale({1, 1, 1});
            transform.SetLocalEulerAngles({0, 0, 0});
            image->SetColor(engine::Color::White());
        }
    };
    if (bg != nullptr) {
        bg->SetColor({0, 0, 0, 0.5f});
        // The fade waits 0.35 seconds and then takes 0.35, so finish runs at about 0.7 seconds.
        // The piece's own tweens last 0.35 at most and are over by then. The timer used when there
        // is no backdrop has the same total.
        engine::Tweens::Fade(*bg, 0, RescueDuration).SetDelay(RescueDuration).OnComplete(finish);
    }
    if (piece != nullptr) {
        engine::GameObject& object = piece->GetGameObject();
        engine::Tweens::Scale(object, engine::Vector3{0, 0, 1}, RescueDuration);
        engine::Tweens::RotateZ(object, 90, 0.2f);
        engine::Tweens::Fade(*piece, 0.5f, 0.3f);
    }
    if (bg == nullptr) {
        // Without the backdrop nothing else would end the flash.
        showRescueEnd = GetRuntime().GetScheduler().After(2 * RescueDuration, finish, engine::TimeKind::Scaled, LifeToken());
    }
}

void BlockEfxController::OnDestroy() { showBlockHandle.Cancel(); }
