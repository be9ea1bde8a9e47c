/*
 * Gives the piece its theme sprite, then runs a move and a two-step scale side by side on the same
 * object, both lasting moveTime. Landing, not a timer, sends it back to the pool.
 */
#include "shell/pool/FlyingPiece.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "shell/theme/ThemeManager.h"

void FlyingPiece::Move(const std::string& spriteTag, engine::Vector3 from, engine::Vector3 to,
                       std::function<void()> callback) {
    engine::GameObject& object = GetGameObject();
    // Without a theme manager the piece flies with the picture it already has.
    if (Corvend::ThemeManager* theme = Corvend::ThemeManager::Instance()) {
        const engine::Sprite sprite = theme->GetBlockSpriteWithTag(spriteTag);
        if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->SetSprite(sprite);
        if (engine::Image* picture = image.Get()) picture->SetSprite(sprite);
    }
    // A piece sent off again mid-flight drops its old flight, and that flight's callback.
    engine::Tweens::KillTweensOf(object);
    engine::Transform& t = GetTransform();
    t.SetPosition({from.x, from.y, 0});
    engine::Tweens::Move(object, {to.x, to.y, 0}, moveTime)
        .OnComplete([self = engine::Weak<FlyingPiece>(this), callback = std::move(callback)] {
            if (!self) return;
            // The piece is returned before the callback runs, so the callback finds this flight
            // already finished.
            self->ReturnPool();
            if (callback) callback();
        });
    t.SetLocalScale({0, 0, 0});
    // With moveTime 0.5 each scale step takes 0.25, so the shrink ends as the piece lands.
    float half = moveTime / 2;
    engine::Tweens::CreateSequence(object)
        .Append(engine::Tweens::Scale(object, maxScale, half))
        .Append(engine::Tweens::Scale(object, minScale, half));
    ShowObject();
}
