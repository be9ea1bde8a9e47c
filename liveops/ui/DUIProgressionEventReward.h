#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

// One reward row of the progression popup: "+" amount and name, with the line
// under it except on the last row of a column.
class DUIProgressionEventReward : public engine::Component {
public:
    engine::Weak<engine::Text> _txtValue;
    engine::Weak<engine::Text> _txtItemName;
    engine::Weak<engine::GameObject> _imgEndLine;

    void SetData(const std::string& itemName, int value, bool isLast);
};
