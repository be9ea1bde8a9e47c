/*
 * Adds a turn to the local Euler angles once a frame, in a routine that lives from enabling to
 * disabling.
 */
#include "shell/widgets/RotateSelf.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

void RotateSelf::Start() {
    // A zero direction would leave the object still, so the default axis replaces it.
    if (direction == engine::Vector3::Zero()) direction = {0, 0, -1};
}

void RotateSelf::OnEnable() {
    StopRoutine(rotateHandle);
    rotateHandle = StartRoutine(Rotate());
}

void RotateSelf::OnDisable() {
    StopRoutine(rotateHandle);
    rotateHandle = {};
}

engine::Routine RotateSelf::Rotate() {
    for (;;) {
        engine::Transform& t = GetTransform();
        // The direction is not normalized, so its length scales the speed: {0, 0, -2} at speed 50
        // turns 100 degrees per second.
        t.SetLocalEulerAngles(t.LocalEulerAngles() + direction * (speed * GetRuntime().Time().DeltaTime()));
        co_await engine::NextFrame();
    }
}
