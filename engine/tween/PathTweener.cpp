/*
 * Moves a Vector3 along a path of offsets. Startup reads the start value and builds the path;
 * Apply then adds the path's offset to that fixed start, not to the current value, so steps do not
 * add up. A dead Target is neither read nor written.
 */
#include "engine/tween/PathTweener.h"

namespace engine {

PathTweener::PathTweener(Getter getter_, Setter setter_, Builder builder_, Ticks duration)
    : getter(std::move(getter_)),
      setter(std::move(setter_)),
      builder(std::move(builder_)) {
    Duration = duration < 0 ? 0 : duration;
}

void PathTweener::Startup() {
    if (!Target.IsAlive()) return;
    start = getter ? getter() : Vector3{};
    if (builder) path = builder();
}

void PathTweener::Apply(Ticks, Ticks to) {
    if (!Target.IsAlive() || !setter) return;
    Vector3 offset = path.At(ProgressAt(to), [this](float u) { return Eased(u); });
    setter(start + offset);
}

void PathTweener::Rewind() {
    Position = 0;
    CompletedLoops = 0;
    Completed = false;
    // Before Startup `start` is still zero, and writing it would displace the value.
    if (Started && Target.IsAlive() && setter) setter(start);
}

} // namespace engine
