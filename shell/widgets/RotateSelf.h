#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"

// Spins its object about its own axes while enabled.
class RotateSelf : public engine::Component {
public:
    engine::Vector3 direction{0, 0, -1};
    // Degrees per second.
    float speed = 50;
    engine::RoutineHandle rotateHandle;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Rotate();
};
