/*
 * Looks up the object's own Image and gives it the tag's sprite; with no Image found, Apply does
 * nothing.
 */
#include "shell/theme/ImageSpriteTag.h"

#include "engine/scene/GameObject.h"
#include "shell/theme/ThemeManagerExtentions.h"

namespace Corvend {

void ImageSpriteTag::FindTarget() { target = GetGameObject().GetComponent<engine::Image>(); }

void ImageSpriteTag::Apply() {
    if (engine::Image* found = target.Get()) ThemeManagerExtentions::SetSpriteWithThemeId(*found, spriteTag);
}

} // namespace Corvend
