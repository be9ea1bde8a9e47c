#pragma once

#include "engine/time/Clock.h"

namespace engine {

// Frame time as game code reads it. Kept in integer ticks so that a wait ends on
// the same frame on every machine; the float seconds are derived.
class Time {
public:
    explicit Time(IClock& clock);

    float DeltaTime() const { return static_cast<float>(TicksToSeconds(deltaTicks)); }
    float UnscaledDeltaTime() const { return static_cast<float>(TicksToSeconds(unscaledDeltaTicks)); }
    float TimeSinceStart() const { return static_cast<float>(TicksToSeconds(scaledTicks)); }
    float UnscaledTime() const { return static_cast<float>(TicksToSeconds(unscaledTicks)); }
    // Live reading of the clock, not frozen at the frame's start.
    float RealtimeSinceStartup() const;
    int64_t FrameCount() const { return frameCount; }

    Ticks DeltaTicks() const { return deltaTicks; }
    Ticks UnscaledDeltaTicks() const { return unscaledDeltaTicks; }
    Ticks ScaledTicks() const { return scaledTicks; }
    Ticks UnscaledTicks() const { return unscaledTicks; }

    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale < 0 ? 0 : scale; }

    // A frame never advances time by more than this, so a stall does not fire a burst of waits.
    Ticks MaximumDeltaTicks() const { return maximumDelta; }
    void SetMaximumDeltaTicks(Ticks ticks) { maximumDelta = ticks; }

    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int fps) { targetFrameRate = fps; }

    IClock& Clock() const { return clock; }
    std::chrono::system_clock::time_point UtcNow() const { return clock.UtcNow(); }
    std::chrono::system_clock::time_point LocalNow() const { return clock.LocalNow(); }

    // Starts a new frame from the clock's monotonic reading.
    void BeginFrame();

private:
    IClock& clock;
    Ticks startTicks;
    Ticks lastFrameTicks;
    Ticks deltaTicks = 0;
    Ticks unscaledDeltaTicks = 0;
    Ticks scaledTicks = 0;
    Ticks unscaledTicks = 0;
    Ticks maximumDelta = SecondsToTicks(1.0 / 3.0);
    int64_t frameCount = 0;
    float timeScale = 1.f;
    int targetFrameRate = 60;
    double scaledRemainder = 0;
};

} // namespace engine
