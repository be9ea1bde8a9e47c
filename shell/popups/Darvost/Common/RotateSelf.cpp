/*
 * Adds a turn to the local Euler angles each frame, scaled by frame time.
 */
#include "shell/popups/Darvost/Common/RotateSelf.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace Darvost::Common {

void RotateSelf::Start() {
    if (direction.x == 0 && direction.y == 0 && direction.z == 0) direction = {0, 0, -1};
}

void RotateSelf::Update() {
    // At speed 50 a 0.02 s frame gives a step of 1 degree; direction is not normalised, so a
    // longer vector turns faster.
    float step = speed * GetRuntime().Time().DeltaTime();
    engine::Transform& t = GetTransform();
    engine::Vector3 euler = t.LocalEulerAngles();
    t.SetLocalEulerAngles({euler.x + direction.x * step, euler.y + direction.y * step, euler.z + direction.z * step});
}

} // namespace Darvost::Common
