#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <functional>

namespace engine {
class Button;
}

// An invisible tap target over one board cell of the hammer overlay.
class BreakBlockSkillButton : public engine::Component {
public:
    engine::Weak<engine::Button> button;
    int row = 0;
    int col = 0;
    std::function<void(int, int)> onclick;

    void Setup(int row, int col, std::function<void(int, int)> onClick);
    void OnButtonClick();

protected:
    void Awake() override;
};
