#include "engine/time/Time.h"

#include <cmath>

namespace engine {

Time::Time(IClock& c) : clock(c), startTicks(c.MonotonicTicks()), lastFrameTicks(startTicks) {}

float Time::RealtimeSinceStartup() const {
    return static_cast<float>(TicksToSeconds(clock.MonotonicTicks() - startTicks));
}

void Time::BeginFrame() {
    Ticks now = clock.MonotonicTicks();
    Ticks raw = now - lastFrameTicks;
    lastFrameTicks = now;
    if (raw < 0) raw = 0;
    if (raw > maximumDelta) raw = maximumDelta;
    unscaledDeltaTicks = raw;
    unscaledTicks += raw;
    // Carry the fractional tick so a scaled clock does not drift over long runs.
    double scaled = static_cast<double>(raw) * timeScale + scaledRemainder;
    deltaTicks = static_cast<Ticks>(std::floor(scaled));
    scaledRemainder = scaled - static_cast<double>(deltaTicks);
    scaledTicks += deltaTicks;
    ++frameCount;
}

} // namespace engine
