#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

// One reward row of the offer and one-button popups: name, "x" amount, icon.
class DUIRewardItem : public engine::Component {
public:
    // All optional.
    engine::Weak<engine::Text> _txtItemName;
    engine::Weak<engine::Text> _txtValue;
    engine::Weak<engine::Image> _imgItemIcon;

    // An empty icon leaves the designed one.
    void SetData(const std::string& itemName, int value, const engine::Sprite& icon);
};
