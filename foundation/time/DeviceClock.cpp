#include "foundation/time/DeviceClock.h"

#include "engine/scene/Runtime.h"
#include "engine/time/Clock.h"

namespace {
// Without a runtime (tools, benchmarks) the system clock stands in.
const engine::IClock& CurrentClock() {
    static const engine::SystemClock system;
    if (engine::Runtime* runtime = engine::Runtime::Current()) return runtime->Clock();
    return system;
}
} // namespace

DateTime DeviceClock::UtcNow() { return DateTime::FromTimePoint(CurrentClock().UtcNow()); }

DateTime DeviceClock::LocalNow() { return DateTime::FromTimePoint(CurrentClock().LocalNow()); }
