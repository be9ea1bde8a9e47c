#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Toggle;
} // namespace engine

// A two-state switch face: the "on" panel while its toggle is on, the "off"
// panel while it is off. The faces follow changes only; the scene sets the first look.
class CustomToggle : public engine::Component {
public:
    engine::Weak<engine::GameObject> pnlOn;
    engine::Weak<engine::GameObject> pnlOff;
    engine::Weak<engine::Toggle> toggle;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnValueChanged(bool isOn);
    engine::Event<bool>::Id listener = 0;
};
