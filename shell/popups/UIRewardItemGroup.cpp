/*
 * Shows items in one row by reusing its cells by position, instantiating those it lacks and
 * switching off the surplus.
 */
#include "shell/popups/UIRewardItemGroup.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Templates.h"
#include "shell/popups/UIRewardItem.h"

void UIRewardItemGroup::SetData(std::span<const ItemData> items) {
    // Cells destroyed from outside are dropped rather than reused.
    std::erase_if(_rewardItems, [](const engine::Weak<UIRewardItem>& cell) { return !cell; });
    for (size_t i = 0; i < items.size(); ++i) {
        // The index grows by one each round, so one new cell is enough to make _rewardItems[i]
        // exist.
        if (_rewardItems.size() < i + 1) {
            engine::GameObject* parent = _rewardItemParent.Get();
            if (parent == nullptr) parent = &GetGameObject();
            engine::GameObject* made = GetRuntime().Templates().Instantiate(_rewardItemTemplate, parent);
            UIRewardItem* cell = made != nullptr ? made->GetComponent<UIRewardItem>() : nullptr;
            if (cell == nullptr) {
                engine::Log::Error("[UIRewardItemGroup] SetData: template '" + _rewardItemTemplate +
                                   "' makes no UIRewardItem");
                if (made != nullptr) GetRuntime().Destroy(*made);
                // Reached only when all existing cells are already filled, so no surplus cell is
                // left to switch off.
                return;
            }
            _rewardItems.emplace_back(cell);
        }
        UIRewardItem* cell = _rewardItems[i].Get();
        cell->GetGameObject().SetActive(true);
        cell->SetData(items[i].Sprite, items[i].Amount);
    }
    // With three cells and one item, cells 1 and 2 are switched off but kept.
    for (size_t i = items.size(); i < _rewardItems.size(); ++i)
        if (UIRewardItem* cell = _rewardItems[i].Get()) cell->GetGameObject().SetActive(false);
}
