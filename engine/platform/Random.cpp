#include "engine/platform/Random.h"

#include <algorithm>
#include <random>

namespace engine {

namespace {
uint64_t RotateLeft(uint64_t value, int bits) { return (value << bits) | (value >> (64 - bits)); }

uint64_t SplitMix64(uint64_t& counter) {
    uint64_t z = (counter += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t EntropySeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

// The top 24 bits fill a float's mantissa exactly.
uint32_t Top24(uint64_t value) { return static_cast<uint32_t>(value >> 40); }
} // namespace

Random::Random(uint64_t seed) { Seed(seed); }

Random& Random::Shared() {
    static Random shared(EntropySeed());
    return shared;
}

void Random::Seed(uint64_t seed) {
    for (uint64_t& word : state) word = SplitMix64(seed);
}

uint64_t Random::Next() {
    const uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
    const uint64_t shifted = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= shifted;
    state[3] = RotateLeft(state[3], 45);
    return result;
}

uint64_t Random::NextBelow(uint64_t bound) {
    if (bound == 0) return 0;
    // Draws below the threshold would make the low residues slightly more likely.
    const uint64_t threshold = (0 - bound) % bound;
    while (true) {
        uint64_t value = Next();
        if (value >= threshold) return value % bound;
    }
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(NextBelow(span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    // In double so that wide ranges do not overflow; rounding back may still step one ulp past an end.
    const double span = static_cast<double>(maxInclusive) - minInclusive;
    const auto value = static_cast<float>(minInclusive + span * Value());
    return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float Random::Value() { return static_cast<float>(Top24(Next())) / 16777215.0f; }

bool Random::Chance(float probability) {
    // One draw whatever the probability, so the sequence does not depend on it.
    const float draw = static_cast<float>(Top24(Next())) * 0x1p-24f;
    return draw < probability;
}

} // namespace engine
