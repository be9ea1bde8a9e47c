#pragma once

#include "engine/haptics/VibrationRequest.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Stands in for the phone's vibration service: it checks each request the way
// the service would, logs it and keeps the latest ones for tests to read. The
// API level says which calls exist: below 26 there is no strength control, so
// only the plain forms (default amplitude, no amplitude list) are accepted.
class Vibrator {
public:
    static constexpr int DefaultAmplitude = VibrationRequest::DefaultAmplitude;
    static constexpr int FirstLevelWithAmplitudes = 26;
    static constexpr size_t KeptRequests = 256;

    Vibrator();
    Vibrator(const Vibrator&) = delete;
    Vibrator& operator=(const Vibrator&) = delete;

    static Vibrator& Shared();

    bool HasVibrator() const;
    void SetHasVibrator(bool value);
    int ApiLevel() const;
    void SetApiLevel(int level);
    bool HasAmplitudeControl() const { return ApiLevel() >= FirstLevelWithAmplitudes; }

    // The operating-system text the game reads its API level from: the level
    // follows the first hyphen ("Desktop API-34 / Linux 6.1.0 x86_64").
    std::string OsDescription() const;

    // `milliseconds` > 0; `amplitude` 1..255 or DefaultAmplitude. False (and
    // logged, not recorded) for a request the service would refuse.
    bool OneShot(int64_t milliseconds, int amplitude = DefaultAmplitude);
    // Timings >= 0 with at least one above zero; amplitudes empty (legacy form)
    // or one per timing in 0..255; `repeat` -1 (once) or an index into timings.
    bool Waveform(std::vector<int64_t> timings, std::vector<int> amplitudes, int repeat = -1);
    void Cancel();

    // The latest KeptRequests accepted requests, oldest first.
    std::vector<VibrationRequest> Requests() const;
    void ClearRequests();

private:
    bool Accept(const char* operation);
    void Record(VibrationRequest request);

    mutable std::mutex mutex;
    bool hasVibrator = true;
    bool reportedMissing = false;
    int apiLevel = 34;
    std::deque<VibrationRequest> requests;
};

} // namespace engine
