#pragma once

#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <optional>

namespace engine {
class Text;
class Transform;
} // namespace engine

namespace InGameEvents {
class KinoaDUITextData;
}

// A text of an event popup filled from its message: the text and, when the
// message places it, its position.
class DUIText : public engine::Component {
public:
    engine::Weak<engine::Text> _txt;

    virtual void SetData(const InGameEvents::KinoaDUITextData* data);
    engine::Text* Text();

protected:
    void Awake() override;
    engine::Transform& RectTransform() { return GetTransform(); }

private:
    std::optional<engine::Vector2> designedPosition;
};
