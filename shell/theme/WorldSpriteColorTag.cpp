/*
 * Looks up the sprite renderer on its own object and recolours it by theme tag, doing nothing when
 * no renderer is held.
 */
#include "shell/theme/WorldSpriteColorTag.h"

#include "engine/scene/GameObject.h"
#include "shell/theme/ThemeManagerExtentions.h"

namespace Corvend {

void WorldSpriteColorTag::FindTarget() { target = GetGameObject().GetComponent<engine::SpriteRenderer>(); }

void WorldSpriteColorTag::Apply() {
    if (engine::SpriteRenderer* found = target.Get()) ThemeManagerExtentions::SetColorWithThemeId(*found, colorTag);
}

} // namespace Corvend
