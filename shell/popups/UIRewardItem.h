#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// One cell of a rewards row: the item's picture and "x" with its amount.
class UIRewardItem : public engine::Component {
public:
    engine::Weak<engine::Image> _imgItem;
    engine::Weak<engine::Text> _txtAmount;

    // An empty sprite keeps the picture the cell already shows.
    void SetData(const engine::Sprite& sprite, int amount);
};
