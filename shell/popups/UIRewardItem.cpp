/*
 * Fills one reward cell, skipping a missing picture or text; an amount of 5 reads "x5".
 */
#include "shell/popups/UIRewardItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

void UIRewardItem::SetData(const engine::Sprite& sprite, int amount) {
    if (engine::Image* image = _imgItem.Get(); image && !sprite.Empty()) image->SetSprite(sprite);
    if (engine::Text* text = _txtAmount.Get()) text->SetText("x" + std::to_string(amount));
}
