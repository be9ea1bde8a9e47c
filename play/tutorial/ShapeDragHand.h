#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Corvend::Tutorial {

// The drag hint: while shown, a fingertip presses at `from` (the offered
// shape), slides to `to` (where the finger lets go so the shape lands in the
// gap), lifts and fades, over and over. Positions are anchored positions.
class ShapeDragHand : public engine::Component {
public:
    engine::Vector2 from;
    engine::Vector2 to;

    static constexpr float PressSeconds = 0.2f;
    static constexpr float SlideSeconds = 1.0f;
    static constexpr float FadeSeconds = 0.3f;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Corvend::Tutorial
