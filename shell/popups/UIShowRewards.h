#pragma once

#include "engine/core/Object.h"
#include "foundation/ItemId.h"
#include "shell/ui/UIGroup.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

class ItemSprites;
class UIRewardItemGroup;

// The rewards summary: the items in rows of at most `_maxRewardItemGroupCount`,
// each cell the item's picture and amount. Rows are made once and reused.
class UIShowRewards : public UIGroup {
public:
    static constexpr float AnimationDuration = 0.2f;

    struct Data : UIGroupData {
        std::vector<Design::Item> Items;
    };

    engine::Weak<engine::GameObject> pnlPopup;
    int _maxRewardItemGroupCount = 3;
    // The template name of one row and where rows go.
    std::string _rewardItemGroupTemplate;
    engine::Weak<engine::GameObject> _rewardItemGroupParent;
    std::shared_ptr<const ItemSprites> _itemSprites;
    std::vector<engine::Weak<UIRewardItemGroup>> _rewardItemGroups;

    // Foreign data logs "Data is not valid"; the popup then stays closed.
    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    void Hide() override;

private:
    UIRewardItemGroup* RowAt(size_t index);
};
