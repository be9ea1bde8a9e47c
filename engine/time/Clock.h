#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>

namespace engine {

using Ticks = int64_t; // microseconds

constexpr Ticks TicksPerSecond = 1'000'000;
inline Ticks SecondsToTicks(double seconds) { return static_cast<Ticks>(std::llround(seconds * TicksPerSecond)); }
inline double TicksToSeconds(Ticks ticks) { return static_cast<double>(ticks) / TicksPerSecond; }

// Every reading of time goes through one clock: a monotonic counter for frame
// time, and the device's calendar clock (UTC plus the local offset).
class IClock {
public:
    virtual ~IClock() = default;
    virtual Ticks MonotonicTicks() const = 0;
    virtual std::chrono::system_clock::time_point UtcNow() const = 0;
    virtual std::chrono::minutes LocalOffset() const = 0;
    std::chrono::system_clock::time_point LocalNow() const { return UtcNow() + LocalOffset(); }
};

class SystemClock final : public IClock {
public:
    SystemClock();
    Ticks MonotonicTicks() const override;
    std::chrono::system_clock::time_point UtcNow() const override;
    std::chrono::minutes LocalOffset() const override;

private:
    std::chrono::steady_clock::time_point start;
};

// A clock that only moves when told to; tests and headless runs use it.
class ManualClock final : public IClock {
public:
    explicit ManualClock(std::chrono::system_clock::time_point utcStart = DefaultStart()) : utc(utcStart) {}

    void Advance(Ticks ticks) {
        monotonic += ticks;
        utc += std::chrono::microseconds(ticks);
    }
    void AdvanceSeconds(double seconds) { Advance(SecondsToTicks(seconds)); }
    void SetUtc(std::chrono::system_clock::time_point value) { utc = value; }
    void SetLocalOffset(std::chrono::minutes offset) { localOffset = offset; }

    Ticks MonotonicTicks() const override { return monotonic; }
    std::chrono::system_clock::time_point UtcNow() const override { return utc; }
    std::chrono::minutes LocalOffset() const override { return localOffset; }

    // 2026-01-01 00:00:00 UTC: a fixed, ordinary date for deterministic runs.
    static std::chrono::system_clock::time_point DefaultStart() {
        return std::chrono::system_clock::time_point(std::chrono::seconds(1767225600));
    }

private:
    Ticks monotonic = 0;
    std::chrono::system_clock::time_point utc;
    std::chrono::minutes localOffset{0};
};

} // namespace engine
