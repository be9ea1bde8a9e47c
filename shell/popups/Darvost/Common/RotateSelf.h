#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Darvost::Common {

// Turns its object about its own axes at a steady speed (a spinner).
class RotateSelf : public engine::Component {
public:
    engine::Vector3 direction{0, 0, -1};
    // Degrees per second.
    float speed = 50;

protected:
    void Start() override;
    void Update() override;
};

} // namespace Darvost::Common
