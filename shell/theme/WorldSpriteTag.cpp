/*
 * Finds the sprite renderer on its own object and swaps its sprite by theme tag, or skips when
 * none is held.
 */
#include "shell/theme/WorldSpriteTag.h"

#include "engine/scene/GameObject.h"
#include "shell/theme/ThemeManagerExtentions.h"

namespace Corvend {

void WorldSpriteTag::FindTarget() { target = GetGameObject().GetComponent<engine::SpriteRenderer>(); }

void WorldSpriteTag::Apply() {
    if (engine::SpriteRenderer* found = target.Get()) ThemeManagerExtentions::SetSpriteWithThemeId(*found, spriteTag);
}

} // namespace Corvend
