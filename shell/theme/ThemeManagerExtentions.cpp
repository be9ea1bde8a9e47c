/*
 * Looks up a tag in the current theme and writes the result to an image, text or sprite renderer.
 * Every setter first goes through EnabledManager, so none of them touches its target while themes
 * are off. The colour setters write only when the lookup finds a value; the sprite setters write
 * whatever comes back.
 */
#include "shell/theme/ThemeManagerExtentions.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/theme/ThemeManager.h"

namespace Corvend {
namespace {

// Gives null both when there is no manager and when themes are off, so callers need one check.
ThemeManager* EnabledManager() {
    ThemeManager* manager = ThemeManager::Instance();
    return manager != nullptr && manager->UIThemeEnabled ? manager : nullptr;
}

} // namespace

void ThemeManagerExtentions::SetColorWithThemeId(engine::Image& target, std::string_view tag) {
    if (ThemeManager* manager = EnabledManager())
        if (auto color = manager->GetThemeColorWithTag(tag)) target.SetColor(*color);
}

void ThemeManagerExtentions::SetColorWithThemeId(engine::SpriteRenderer& target, std::string_view tag) {
    if (ThemeManager* manager = EnabledManager())
        if (auto color = manager->GetThemeColorWithTag(tag)) target.Color = *color;
}

void ThemeManagerExtentions::SetColorWithThemeId(engine::Text& target, std::string_view tag) {
    if (ThemeManager* manager = EnabledManager())
        if (auto color = manager->GetThemeColorWithTag(tag)) target.SetColor(*color);
}

void ThemeManagerExtentions::SetSpriteWithThemeId(engine::Image& target, std::string_view tag) {
    // A missing tag still yields an empty sprite, and setting it keeps the previous theme's
    // picture from lingering.
    if (ThemeManager* manager = EnabledManager()) target.SetSprite(manager->GetThemeSpriteWithTag(tag));
}

void ThemeManagerExtentions::SetSpriteWithThemeId(engine::SpriteRenderer& target, std::string_view tag) {
    if (ThemeManager* manager = EnabledManager()) target.SetSprite(manager->GetThemeSpriteWithTag(tag));
}

} // namespace Corvend
