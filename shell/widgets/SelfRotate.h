#pragma once

#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"

// Turns its object about its forward axis while enabled.
class SelfRotate : public engine::Component {
public:
    // Degrees per second.
    float RotationSpeed = 10;
    engine::RoutineHandle rotateHandle;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Rotate();
};
