/*
 * Looks up the object's own Image and recolours it by tag; with no Image found, Apply does
 * nothing.
 */
#include "shell/theme/ImageColorTag.h"

#include "engine/scene/GameObject.h"
#include "shell/theme/ThemeManagerExtentions.h"

namespace Corvend {

void ImageColorTag::FindTarget() { target = GetGameObject().GetComponent<engine::Image>(); }

void ImageColorTag::Apply() {
    if (engine::Image* found = target.Get()) ThemeManagerExtentions::SetColorWithThemeId(*found, colorTag);
}

} // namespace Corvend
