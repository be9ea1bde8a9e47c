/*
 * Runs one move at a time as a per-frame routine: Move picks the control point, and MoveRoutine
 * samples the curve by elapsed time and then calls the completion.
 */
#include "shell/widgets/MoveObjectRandomBezier.h"

#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "foundation/utils/MathUtils.h"

void MoveObjectRandomBezier::Move(engine::Vector3 start, engine::Vector3 end, float duration,
                                  std::function<void()> onComplete) {
    StopRoutine(moveObjectHandle);
    moveObjectHandle = {};
    if (duration <= 0) {
        GetTransform().SetPosition(end);
        // On this path the completion runs before Move returns, not in a later frame.
        if (onComplete) onComplete();
        return;
    }
    engine::Random& source = random ? *random : engine::Random::Shared();
    // With start x 0 and end x 200, the control x is drawn from -50 to 250; y and z stay between
    // the two end points.
    engine::Vector3 control{source.Range(start.x - 50, end.x + 50), source.Range(start.y, end.y),
                            source.Range(start.z, end.z)};
    moveObjectHandle = StartRoutine(MoveRoutine(start, control, end, duration, std::move(onComplete)));
}

engine::Routine MoveObjectRandomBezier::MoveRoutine(engine::Vector3 start, engine::Vector3 control,
                                                    engine::Vector3 end, float duration,
                                                    std::function<void()> onComplete) {
    float timer = 0;
    while (timer < duration) {
        GetTransform().SetPosition(MathUtils::CalculateQuadraticBezierPoint(timer / duration, start, control, end));
        timer += GetRuntime().Time().DeltaTime();
        co_await engine::NextFrame();
    }
    // The loop's last sample lies short of the end, because it leaves once the timer reaches the
    // duration. This lands exactly on it.
    GetTransform().SetPosition(end);
    if (onComplete) onComplete();
}
