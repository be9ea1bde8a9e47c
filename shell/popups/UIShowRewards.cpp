/*
 * Splits the reward list into rows, fills them and pops the panel in. Show asks RowAt for rows 0,
 * 1, 2 and so on, which returns a kept row or instantiates a new one, and passes each its slice of
 * the items. Hide shrinks the panel first and closes the group when the tween ends.
 */
#include "shell/popups/UIShowRewards.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Templates.h"
#include "shell/popups/ItemSprites.h"
#include "shell/popups/PopupPanelScale.h"
#include "shell/popups/UIRewardItemGroup.h"
#include "shell/ui/UIExtentions.h"

#include <algorithm>

void UIShowRewards::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    auto own = std::dynamic_pointer_cast<Data>(data);
    // The rows stay untouched and onCompleted is not run.
    if (!own) {
        engine::Log::Error("Data is not valid");
        return;
    }
    // A row size below one would never use up the list.
    size_t perRow = static_cast<size_t>(std::max(1, _maxRewardItemGroupCount));
    size_t used = 0;
    // Seven items at three per row give starts 0, 3 and 6, so the rows get 3, 3 and 1 cells and
    // used ends at 3.
    for (size_t start = 0; start < own->Items.size(); start += perRow, ++used) {
        std::vector<UIRewardItemGroup::ItemData> cells;
        for (size_t i = start; i < std::min(start + perRow, own->Items.size()); ++i) {
            const Design::Item& item = own->Items[i];
            engine::Sprite sprite =
                _itemSprites ? _itemSprites->GetSpriteById(static_cast<int>(item.Id)) : engine::Sprite();
            cells.push_back({sprite, item.Amount});
        }
        UIRewardItemGroup* row = RowAt(used);
        // When no row can be made the remaining items are left out, but the popup still opens with
        // the rows filled so far.
        if (row == nullptr) break;
        row->GetGameObject().SetActive(true);
        row->SetData(cells);
    }
    for (size_t i = used; i < _rewardItemGroups.size(); ++i)
        if (UIRewardItemGroup* row = _rewardItemGroups[i].Get()) row->GetGameObject().SetActive(false);

    engine::GameObject* panel = pnlPopup.Get();
    UIExtentions::Activate(GetGameObject());
    if (panel != nullptr) PopupPanelScale::In(*panel, AnimationDuration, std::move(onCompleted));
    else if (onCompleted) onCompleted();
}

void UIShowRewards::Hide() {
    if (!IsOpen()) return;
    engine::Weak<UIShowRewards> self(this);
    auto closed = [self] {
        // The qualified call closes the group directly; the virtual Hide would start the shrinking
        // again.
        if (UIShowRewards* popup = self.Get()) popup->UIGroup::Hide();
    };
    if (engine::GameObject* panel = pnlPopup.Get()) PopupPanelScale::Out(*panel, AnimationDuration, std::move(closed));
    else closed();
}

UIRewardItemGroup* UIShowRewards::RowAt(size_t index) {
    // Dropping destroyed rows first closes the gaps, so the index counts only rows that still
    // exist.
    std::erase_if(_rewardItemGroups, [](const engine::Weak<UIRewardItemGroup>& row) { return !row; });
    if (index < _rewardItemGroups.size()) return _rewardItemGroups[index].Get();
    engine::GameObject* parent = _rewardItemGroupParent.Get();
    if (parent == nullptr) parent = &GetGameObject();
    engine::GameObject* made = GetRuntime().Templates().Instantiate(_rewardItemGroupTemplate, parent);
    UIRewardItemGroup* row = made != nullptr ? made->GetComponent<UIRewardItemGroup>() : nullptr;
    if (row == nullptr) {
        engine::Log::Error("[UIShowRewards] Show: template '" + _rewardItemGroupTemplate +
                           "' makes no UIRewardItemGroup");
        if (made != nullptr) GetRuntime().Destroy(*made);
        return nullptr;
    }
    _rewardItemGroups.emplace_back(row);
    return row;
}
