/*
 * Looks up the object's own Text and recolours it by tag; with no Text found, Apply does nothing.
 */
#include "shell/theme/TextColorTag.h"

#include "engine/scene/GameObject.h"
#include "shell/theme/ThemeManagerExtentions.h"

namespace Corvend {

void TextColorTag::FindTarget() { target = GetGameObject().GetComponent<engine::Text>(); }

void TextColorTag::Apply() {
    if (engine::Text* found = target.Get()) ThemeManagerExtentions::SetColorWithThemeId(*found, colorTag);
}

} // namespace Corvend
