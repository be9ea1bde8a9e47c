#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Button;
}

namespace Corvend {

// The back key (Escape on a desktop, the phone's back button) taps the back or
// close control the player could tap right now: of the marked buttons
// (UIBackKeyTarget) that a tap at their centre would reach, the top-most one,
// so an open popup's close wins over the screen's own back. A screen without
// one, or a moment when taps are shut out, leaves the key unanswered.
class BackKeyHandler : public engine::Component {
public:
    // The button the back key would tap now; null when there is none.
    engine::Button* Target() const;

protected:
    void Update() override;
};

} // namespace Corvend
