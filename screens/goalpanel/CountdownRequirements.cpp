/*
 * Shares the icon and the number among goals that count down. A derived SetData calls SetIcon and
 * Show to begin, and UpdateValue then brings the amount still missing.
 */
#include "screens/goalpanel/CountdownRequirements.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/theme/ThemeManager.h"

#include <algorithm>
#include <string>

engine::Vector3 CountdownRequirements::IconPosition() const {
    if (engine::Image* image = icon.Get()) return image->GetTransform().Position();
    return UILevelRequirements::IconPosition();
}

void CountdownRequirements::UpdateValue(int value) {
    UILevelRequirements::UpdateValue(value);
    // Runs after the base update, so the clamped value is the one left in CurrentValue.
    Show(std::max(value, 0));
}

void CountdownRequirements::SetIcon(const std::string& spriteTag) {
    // Without an image or a theme manager the icon keeps its present sprite.
    if (engine::Image* image = icon.Get())
        if (Corvend::ThemeManager* theme = Corvend::ThemeManager::Instance())
            image->SetSprite(theme->GetBlockSpriteWithTag(spriteTag));
}

void CountdownRequirements::Show(int value) {
    CurrentValue = value;
    if (engine::Text* text = txtAmount.Get()) text->SetText(std::to_string(value));
}
