#pragma once

#include <cstdint>
#include <vector>

namespace engine {

enum class VibrationKind { OneShot, Waveform, Cancel };

// One call made to the vibrator, as recorded by it.
struct VibrationRequest {
    static constexpr int DefaultAmplitude = -1;

    VibrationKind Kind = VibrationKind::OneShot;
    // One shot.
    int64_t Milliseconds = 0;
    int Amplitude = DefaultAmplitude;
    // Waveform: timings alternate off and on, starting with off; Amplitudes is
    // empty on the legacy form, which has no strength control.
    std::vector<int64_t> Timings{};
    std::vector<int> Amplitudes{};
    int Repeat = -1;

    bool operator==(const VibrationRequest&) const = default;
};

} // namespace engine
