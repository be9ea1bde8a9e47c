#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

// A tip bubble placed at a point with a text, optionally closing itself after
// a while. Showing does not open it: the caller activates the tip's object.
class TipView : public engine::Component {
public:
    // The tip's rectangle, placed by its anchors and pivot.
    engine::Weak<engine::GameObject> tipContent;
    engine::Weak<engine::Text> txtTip;

    void ShowTipAtPosition(engine::Vector2 position, engine::Vector2 anchor, const std::string& text);
    void ShowTipAtPosition(engine::Vector2 position, engine::Vector2 anchor, const std::string& text,
                           float displayTime);
    void HideTip();
};
