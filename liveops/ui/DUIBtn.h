#pragma once

#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <optional>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace InGameEvents {
class KinoaDUIButtonData;
}

// A button of an event popup: its label and position from the message. The
// popup attaches its own click handler to Button().
class DUIBtn : public engine::Component {
public:
    // Optional.
    engine::Weak<engine::Text> _btnText;
    engine::Weak<engine::Button> _button;

    virtual void SetData(const InGameEvents::KinoaDUIButtonData* data);
    engine::Button* Button();

protected:
    void Awake() override;

private:
    std::optional<engine::Vector2> designedPosition;
};
