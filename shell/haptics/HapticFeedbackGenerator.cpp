/*
 * Turns a feedback type into a vibration and sends it to the device in the form its API level can
 * take. Haptic plays Selection as a single pulse and the other known types as a waveform from
 * WaveformOf. Both ways end in an AndroidVibrate overload, which drops the strengths unless the
 * level read is above 25. InitHapticFeedbackGenerator reads that level; until it has run the level
 * is -1, so vibrations carry timings only.
 */
#include "shell/haptics/HapticFeedbackGenerator.h"

#include "engine/haptics/Vibrator.h"

#include <cctype>
#include <charconv>
#include <string>

namespace Corvend {

namespace {

// Android below API 26 has no VibrationEffect: no strength, timings only.
constexpr int LastLevelWithoutEffects = 25;

} // namespace

// The level does not change while the app runs: read it once.
void HapticFeedbackGenerator::InitHapticFeedbackGenerator() {
    // A failed parse leaves -1, so a later call tries again.
    if (_sdkVersion < 0) _sdkVersion = ParseSdkVersion(Device().OsDescription());
}

void HapticFeedbackGenerator::ReleaseHapticFeedbackGenerator() {}

int HapticFeedbackGenerator::SdkVersion() { return _sdkVersion; }

int HapticFeedbackGenerator::ParseSdkVersion(const std::string& osDescription) {
    const size_t hyphen = osDescription.find('-');
    if (hyphen == std::string::npos) return -1;
    // Takes at most three characters: "API-33 (x" gives "33 ", which trims to 33. A hyphen at the
    // very end gives an empty piece, not an exception.
    std::string piece = osDescription.substr(hyphen + 1, 3);
    size_t begin = 0;
    size_t end = piece.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(piece[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(piece[end - 1]))) --end;
    if (begin == end) return -1;
    int level = -1;
    auto [ptr, error] = std::from_chars(piece.data() + begin, piece.data() + end, level);
    // The whole trimmed piece must be a number: "9 (" stops at the space and gives -1.
    if (error != std::errc() || ptr != piece.data() + end) return -1;
    return level;
}

// The two lists run in step, alternating pause and pulse, and start with a 0 ms pause so the first
// pulse comes at once. Success is {0, 20, 20, 80} with {0, 40, 0, 255}: 20 ms at strength 40, a 20
// ms gap, then 80 ms at 255.
HapticFeedbackGenerator::Waveform HapticFeedbackGenerator::WaveformOf(FeedbackType type) {
    switch (type) {
    case FeedbackType::LightImpact:
        return {{0, Duration_ImpactLight}, {0, Amplitude_ImpactLight}};
    case FeedbackType::MediumImpact:
        return {{0, Duration_MediumImpact}, {0, Amplitude_MediumImpact}};
    case FeedbackType::HeavyImpact:
        return {{0, Duration_HeavyImpact}, {0, Amplitude_HeavyImpact}};
    case FeedbackType::Success:
        return {{0, Duration_ImpactLight, 20, Duration_HeavyImpact}, {0, Amplitude_ImpactLight, 0, Amplitude_HeavyImpact}};
    case FeedbackType::Warning:
        return {{0, Duration_HeavyImpact, 20, Duration_MediumImpact},
                {0, Amplitude_HeavyImpact, 0, Amplitude_MediumImpact}};
    case FeedbackType::Failure:
        return {{0, Duration_MediumImpact, 20, Duration_MediumImpact, 20, Duration_HeavyImpact, 20, Duration_ImpactLight},
                {0, Amplitude_MediumImpact, 0, Amplitude_MediumImpact, 0, Amplitude_HeavyImpact, 0,
                 Amplitude_ImpactLight}};
    default:
        return {};
    }
}

void HapticFeedbackGenerator::Haptic(FeedbackType type) {
    if (type == FeedbackType::Selection) {
        AndroidVibrate(Duration_ImpactLight, Amplitude_ImpactLight);
        return;
    }
    Waveform waveform = WaveformOf(type);
    if (waveform.Timings.empty()) return;
    // A repeat of -1 plays the pattern once.
    AndroidVibrate(waveform.Timings, waveform.Amplitudes, -1);
}

void HapticFeedbackGenerator::AndroidVibrate(const std::vector<int64_t>& timings, const std::vector<int>& amplitudes,
                                             int repeat) {
    if (_sdkVersion > LastLevelWithoutEffects)
        Device().Waveform(timings, amplitudes, repeat);
    else
        Device().Waveform(timings, {}, repeat);
}

void HapticFeedbackGenerator::AndroidVibrate(int64_t milliseconds, int amplitude) {
    if (_sdkVersion > LastLevelWithoutEffects)
        Device().OneShot(milliseconds, amplitude);
    else
        Device().OneShot(milliseconds);
}

void HapticFeedbackGenerator::UseVibrator(engine::Vibrator* device) { vibrator = device; }

void HapticFeedbackGenerator::Reset() {
    vibrator = nullptr;
    _sdkVersion = -1;
    isHapticSupported = false;
}

engine::Vibrator& HapticFeedbackGenerator::Device() { return vibrator != nullptr ? *vibrator : engine::Vibrator::Shared(); }

} // namespace Corvend
