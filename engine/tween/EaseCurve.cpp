/*
 * Evaluates a curve through keys sorted by time. The constructor does the sorting and the
 * factories go through it, as Evaluate needs that order for its end checks and binary search.
 * Smooth sets its tangents after the sort, because they depend on the neighbours.
 */
#include "engine/tween/EaseCurve.h"

#include <algorithm>

namespace engine {

EaseCurve::EaseCurve(std::vector<Key> k, Interpolation mode) : keys(std::move(k)), interpolation(mode) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.Time < b.Time; });
}

EaseCurve EaseCurve::Linear(std::vector<Key> keys) { return EaseCurve(std::move(keys), Interpolation::Linear); }

EaseCurve EaseCurve::Hermite(std::vector<Key> keys) { return EaseCurve(std::move(keys), Interpolation::Hermite); }

EaseCurve EaseCurve::Smooth(std::vector<Key> keys) {
    EaseCurve curve(std::move(keys), Interpolation::Hermite);
    auto& k = curve.keys;
    for (size_t i = 0; i < k.size(); ++i) {
        // An end key stands in for its missing neighbour, which gives a one-sided slope; a lone
        // key has span 0 and so slope 0.
        const Key& before = k[i == 0 ? 0 : i - 1];
        const Key& after = k[i + 1 < k.size() ? i + 1 : i];
        float span = after.Time - before.Time;
        float slope = span > 0 ? (after.Value - before.Value) / span : 0;
        k[i].InTangent = slope;
        k[i].OutTangent = slope;
    }
    return curve;
}

float EaseCurve::Evaluate(float time) const {
    if (keys.empty()) return time;
    if (time <= keys.front().Time) return keys.front().Value;
    if (time >= keys.back().Time) return keys.back().Value;
    // With `time` strictly between the end keys, the first later key exists and has a predecessor.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.Time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    float span = b.Time - a.Time;
    if (span <= 0) return b.Value;
    float u = (time - a.Time) / span;
    if (interpolation == Interpolation::Linear) return a.Value + (b.Value - a.Value) * u;
    float u2 = u * u, u3 = u2 * u;
    float h00 = 2 * u3 - 3 * u2 + 1;
    float h10 = u3 - 2 * u2 + u;
    float h01 = -2 * u3 + 3 * u2;
    float h11 = u3 - u2;
    // Tangents are slopes per unit of time, so `span` scales them to u's 0..1 range: keys (0, 0)
    // and (2, 1) with tangents of 0.5 give 0.5 at time 1.
    return h00 * a.Value + h10 * span * a.OutTangent + h01 * b.Value + h11 * span * b.InTangent;
}

} // namespace engine
