#pragma once

#include "shell/haptics/FeedbackType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Vibrator;
}

namespace Corvend {

// Vibration patterns on the phone's vibrator. Phones below API level 26 get the
// timings only, as they cannot vary the strength.
class HapticFeedbackGenerator {
public:
    static constexpr int Duration_ImpactLight = 20;
    static constexpr int Amplitude_ImpactLight = 40;
    static constexpr int Duration_MediumImpact = 40;
    static constexpr int Amplitude_MediumImpact = 120;
    static constexpr int Duration_HeavyImpact = 80;
    static constexpr int Amplitude_HeavyImpact = 255;

    struct Waveform {
        std::vector<int64_t> Timings;
        std::vector<int> Amplitudes;
    };

    static inline bool isHapticSupported = false;

    static void InitHapticFeedbackGenerator();
    static void ReleaseHapticFeedbackGenerator();
    static void Haptic(FeedbackType type);

    static int SdkVersion();
    // -1 when the text holds no level after its first hyphen.
    static int ParseSdkVersion(const std::string& osDescription);
    // Empty timings for Selection and unknown types.
    static Waveform WaveformOf(FeedbackType type);

    // The vibrator in use; tests point it at their own. Reset() restores the shared
    // one and forgets the level read.
    static void UseVibrator(engine::Vibrator* vibrator);
    static void Reset();

private:
    static engine::Vibrator& Device();
    static void AndroidVibrate(const std::vector<int64_t>& timings, const std::vector<int>& amplitudes, int repeat);
    static void AndroidVibrate(int64_t milliseconds, int amplitude);

    static inline int _sdkVersion = -1;
    static inline engine::Vibrator* vibrator = nullptr;
};

} // namespace Corvend
