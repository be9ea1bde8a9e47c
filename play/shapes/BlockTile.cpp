/*
 * Keeps a tile's block id, sprite tag and highlight frame in step with its images. SetBlockID
 * derives the tag and hands it on to ApplySprite, which looks it up in the current theme, while
 * Highlight works on the border alone.
 */
#include "play/shapes/BlockTile.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "play/board/BlockIdUtils.h"
#include "shell/theme/ThemeManager.h"

void BlockTile::SetBlockSpriteId(const std::string& tag) {
    spriteTag = tag;
    ApplySprite();
}

void BlockTile::SetBlockID(BlockID value) {
    id = value;
    SetBlockSpriteId(BlockIdUtils::ToBlockSpriteTag(value));
}

void BlockTile::Highlight(bool on, float duration) {
    // Recorded before the picture test, so BorderShown also answers for a tile without a border.
    borderShown = on;
    engine::Image* picture = border.Get();
    if (picture == nullptr) return;
    // The frame is the theme's highlight; without a picture it would draw as a plain square.
    if (on && picture->GetSprite().Empty())
        if (Corvend::ThemeManager* themes = Corvend::ThemeManager::Instance())
            picture->SetSprite(themes->GetBlockSpriteWithTag(HighlightTag));
    engine::GameObject& object = picture->GetGameObject();
    // A pop-in still running would go on writing the scale after it is set below.
    engine::Tweens::KillTweensOf(object);
    object.SetActive(on);
    if (on && duration > 0) {
        object.GetTransform().SetLocalScale({0, 0, 1});
        engine::Tweens::Scale(object, engine::Vector3{1, 1, 1}, duration).SetEase(engine::Ease::OutBack);
    } else {
        object.GetTransform().SetLocalScale({1, 1, 1});
    }
}

void BlockTile::ApplySprite() {
    engine::Image* picture = image.Get();
    if (picture == nullptr) return;
    Corvend::ThemeManager* themes = Corvend::ThemeManager::Instance();
    picture->SetSprite(themes != nullptr ? themes->GetBlockSpriteWithTag(spriteTag) : engine::Sprite());
}
