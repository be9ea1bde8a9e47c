/*
 * Looks up the object's own Text and recolours it by tag; when there is no Text, Apply does
 * nothing.
 */
#include "shell/theme/RichTextColorTag.h"

#include "engine/scene/GameObject.h"
#include "shell/theme/ThemeManagerExtentions.h"

namespace Corvend {

void RichTextColorTag::FindTarget() { target = GetGameObject().GetComponent<engine::Text>(); }

void RichTextColorTag::Apply() {
    if (engine::Text* found = target.Get()) ThemeManagerExtentions::SetColorWithThemeId(*found, colorTag);
}

} // namespace Corvend
