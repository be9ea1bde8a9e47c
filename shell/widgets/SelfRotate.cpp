/*
 * Advances the local z angle once a frame, in a routine that lives from enabling to disabling, and
 * leaves x and y as they are.
 */
#include "shell/widgets/SelfRotate.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

void SelfRotate::OnEnable() {
    // A second routine running beside the first would double the turning speed.
    StopRoutine(rotateHandle);
    rotateHandle = StartRoutine(Rotate());
}

void SelfRotate::OnDisable() {
    StopRoutine(rotateHandle);
    rotateHandle = {};
}

engine::Routine SelfRotate::Rotate() {
    for (;;) {
        engine::Transform& t = GetTransform();
        engine::Vector3 euler = t.LocalEulerAngles();
        euler.z += RotationSpeed * GetRuntime().Time().DeltaTime();
        t.SetLocalEulerAngles(euler);
        co_await engine::NextFrame();
    }
}
