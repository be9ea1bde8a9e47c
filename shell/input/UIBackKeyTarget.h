#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Button;
}

namespace Corvend {

// Marks a button as its screen's back or close control: the one the back key
// (Escape on a desktop) taps.
class UIBackKeyTarget : public engine::Component {
public:
    // Marks `button` and returns it, so a builder can chain it.
    static engine::Button& Mark(engine::Button& button);
};

} // namespace Corvend
