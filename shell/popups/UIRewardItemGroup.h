#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

#include <span>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

class UIRewardItem;

// One row of the rewards popup. Cells are made from a template as the row
// needs them and kept for later rows of the same popup.
class UIRewardItemGroup : public engine::Component {
public:
    struct ItemData {
        engine::Sprite Sprite;
        int Amount = 0;
    };

    // The template name of one cell and where cells go.
    std::string _rewardItemTemplate;
    engine::Weak<engine::GameObject> _rewardItemParent;
    std::vector<engine::Weak<UIRewardItem>> _rewardItems;

    // Cell i shows items[i]; the cells beyond are deactivated (all of them for no items).
    void SetData(std::span<const ItemData> items);
};
