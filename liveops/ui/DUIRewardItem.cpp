/*
 * Writes one reward into whichever of the row's widgets exist, so a row built without an icon
 * still shows its amount.
 */
#include "liveops/ui/DUIRewardItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void DUIRewardItem::SetData(const std::string& itemName, int value, const engine::Sprite& icon) {
    if (engine::Text* name = _txtItemName.Get()) name->SetText(itemName);
    if (engine::Text* amount = _txtValue.Get()) amount->SetText("x" + std::to_string(value));
    if (engine::Image* image = _imgItemIcon.Get(); image != nullptr && !icon.Empty()) image->SetSprite(icon);
}
