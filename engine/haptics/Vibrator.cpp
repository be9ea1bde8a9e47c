/*
 * Checks vibration requests, logs them and keeps the accepted ones in a bounded queue. A request
 * passes its own argument checks first, then Accept, which asks whether there is a vibrator at
 * all, and finally Record. The settings and the queue share one mutex, which is taken for short
 * steps and never across a whole request. That mutex is not recursive, so code holding it must not
 * call ApiLevel, HasAmplitudeControl or another method that locks.
 */
#include "engine/haptics/Vibrator.h"

#include "engine/core/Log.h"
#include "engine/services/SystemInfo.h"

#include <algorithm>

namespace engine {

namespace {
// Builds a comma-separated list for the log: 0, 100, 50 becomes "0,100,50", and an empty list
// gives empty text.
std::string Join(const auto& values) {
    std::string text;
    for (const auto& value : values) {
        if (!text.empty()) text += ",";
        text += std::to_string(value);
    }
    return text;
}
} // namespace

Vibrator::Vibrator() = default;

// Created on the first call; the language makes that initialisation thread-safe.
Vibrator& Vibrator::Shared() {
    static Vibrator shared;
    return shared;
}

bool Vibrator::HasVibrator() const {
    std::lock_guard lock(mutex);
    return hasVibrator;
}

void Vibrator::SetHasVibrator(bool value) {
    std::lock_guard lock(mutex);
    hasVibrator = value;
    // Re-arms the notice in Accept, so a device set to have no vibrator is reported once more.
    reportedMissing = false;
}

int Vibrator::ApiLevel() const {
    std::lock_guard lock(mutex);
    return apiLevel;
}

void Vibrator::SetApiLevel(int level) {
    std::lock_guard lock(mutex);
    apiLevel = level;
}

std::string Vibrator::OsDescription() const {
    return "Desktop API-" + std::to_string(ApiLevel()) + " / " + SystemInfo::OsDescription();
}

// The last gate before recording. The flag is read and set under the same lock, so two threads
// cannot both log the notice.
bool Vibrator::Accept(const char* operation) {
    std::lock_guard lock(mutex);
    if (hasVibrator) return true;
    // Without the service every call does nothing; once in the log is enough.
    if (!reportedMissing) Log::Info(std::string("[Vibrator] ") + operation + ": no vibrator on this device");
    reportedMissing = true;
    return false;
}

bool Vibrator::OneShot(int64_t milliseconds, int amplitude) {
    // Arguments are checked before Accept, so a bad request is warned about even when there is no
    // vibrator.
    if (milliseconds <= 0) {
        Log::Warning("[Vibrator] OneShot: refused, duration " + std::to_string(milliseconds) + " ms is not positive");
        return false;
    }
    if (amplitude != DefaultAmplitude && (amplitude < 1 || amplitude > 255)) {
        Log::Warning("[Vibrator] OneShot: refused, amplitude " + std::to_string(amplitude) + " is outside 1..255");
        return false;
    }
    // The default amplitude needs no strength control and therefore passes at any API level.
    if (amplitude != DefaultAmplitude && !HasAmplitudeControl()) {
        Log::Warning("[Vibrator] OneShot: refused, API level " + std::to_string(ApiLevel()) +
                     " has no amplitude control");
        return false;
    }
    if (!Accept("OneShot")) return false;
    Log::Info("[Vibrator] OneShot: " + std::to_string(milliseconds) + " ms, amplitude " +
              (amplitude == DefaultAmplitude ? std::string("default") : std::to_string(amplitude)));
    Record({.Kind = VibrationKind::OneShot, .Milliseconds = milliseconds, .Amplitude = amplitude});
    return true;
}

bool Vibrator::Waveform(std::vector<int64_t> timings, std::vector<int> amplitudes, int repeat) {
    auto refuse = [](const std::string& reason) {
        Log::Warning("[Vibrator] Waveform: refused, " + reason);
        return false;
    };
    if (timings.empty()) return refuse("no timings");
    if (std::any_of(timings.begin(), timings.end(), [](int64_t t) { return t < 0; })) return refuse("a negative timing");
    // Single zeros are allowed: 0,100 starts at once and runs for 100 ms, while 0,0 would never
    // vibrate.
    if (std::all_of(timings.begin(), timings.end(), [](int64_t t) { return t == 0; })) return refuse("every timing is zero");
    // An empty list is the legacy form and skips the API level check.
    if (!amplitudes.empty()) {
        if (amplitudes.size() != timings.size()) return refuse("timings and amplitudes differ in length");
        if (std::any_of(amplitudes.begin(), amplitudes.end(), [](int a) { return a < 0 || a > 255; }))
            return refuse("an amplitude outside 0..255");
        if (!HasAmplitudeControl())
            return refuse("API level " + std::to_string(ApiLevel()) + " has no amplitude control");
    }
    // With three timings, -1 to 2 is accepted and 3 is refused.
    if (repeat < -1 || repeat >= static_cast<int>(timings.size()))
        return refuse("repeat index " + std::to_string(repeat) + " is outside the timings");
    if (!Accept("Waveform")) return false;
    Log::Info("[Vibrator] Waveform: timings " + Join(timings) + (amplitudes.empty() ? "" : ", amplitudes " + Join(amplitudes)) +
              ", repeat " + std::to_string(repeat));
    // The vectors are moved away here, so the log line above has to be built first.
    Record({.Kind = VibrationKind::Waveform,
            .Timings = std::move(timings),
            .Amplitudes = std::move(amplitudes),
            .Repeat = repeat});
    return true;
}

void Vibrator::Cancel() {
    if (!Accept("Cancel")) return;
    Log::Info("[Vibrator] Cancel");
    Record({.Kind = VibrationKind::Cancel});
}

// Adding and trimming happen under one lock, so readers never see more than KeptRequests entries;
// one more pushes out the oldest.
void Vibrator::Record(VibrationRequest request) {
    std::lock_guard lock(mutex);
    requests.push_back(std::move(request));
    while (requests.size() > KeptRequests) requests.pop_front();
}

// Returns a copy, which later requests do not change.
std::vector<VibrationRequest> Vibrator::Requests() const {
    std::lock_guard lock(mutex);
    return {requests.begin(), requests.end()};
}

void Vibrator::ClearRequests() {
    std::lock_guard lock(mutex);
    requests.clear();
}

} // namespace engine
