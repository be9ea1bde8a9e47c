/*
 * Fills one reward row: an amount of 50 reads "+50", and the line under the row is hidden when it
 * is the last of its column.
 */
#include "liveops/ui/DUIProgressionEventReward.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

void DUIProgressionEventReward::SetData(const std::string& itemName, int value, bool isLast) {
    if (engine::Text* name = _txtItemName.Get()) name->SetText(itemName);
    if (engine::Text* amount = _txtValue.Get()) amount->SetText("+" + std::to_string(value));
    if (engine::GameObject* line = _imgEndLine.Get()) line->SetActive(!isLast);
}
