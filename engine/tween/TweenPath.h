#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

class Random;

// How a punch swings back: `Vibrato` swings per second, and how far each
// swing past the start goes compared with the one before it (0..1).
struct PunchOptions {
    int Vibrato = 10;
    float Elasticity = 1;
};

// How a shake moves: `Vibrato` moves per second; `Randomness` (0..180
// degrees) how far each move turns away from straight back; with `FadeOut`
// the moves shrink to nothing, else they keep their strength to the last.
struct ShakeOptions {
    int Vibrato = 10;
    float Randomness = 90;
    bool FadeOut = true;
};

// Offsets from the start value that a punch or shake passes through, each
// reached at a fraction of the duration. The last offset is always zero, so
// these tweens end where they started.
struct TweenPath {
    std::vector<Vector3> Offsets;
    std::vector<float> Ends; // fraction of the duration at which each offset is reached, rising to 1

    // Towards `punch`, then back and forth past the start with shrinking swings.
    static TweenPath Punch(Vector3 punch, float duration, const PunchOptions& options);
    // Moves in random directions within `strength` (per axis, in the x/y plane).
    static TweenPath Shake(Vector3 strength, float duration, const ShakeOptions& options, Random& random);

    // The offset at progress `t` (0..1); `ease` shapes each segment.
    template <class EaseFn>
    Vector3 At(float t, EaseFn&& ease) const {
        if (Offsets.empty()) return {};
        Vector3 previous{};
        float segmentStart = 0;
        for (size_t i = 0; i < Offsets.size(); ++i) {
            if (t <= Ends[i] || i + 1 == Offsets.size()) {
                float span = Ends[i] - segmentStart;
                float u = span > 0 ? (t - segmentStart) / span : 1;
                float e = ease(u < 0 ? 0 : (u > 1 ? 1 : u));
                return previous + (Offsets[i] - previous) * e;
            }
            previous = Offsets[i];
            segmentStart = Ends[i];
        }
        return {};
    }
};

} // namespace engine
