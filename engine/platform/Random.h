#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <utility>

namespace engine {

// The one source of randomness for game code: xoshiro256** seeded through
// splitmix64, with every derivation done here, so a seed gives the same deals
// on every machine and compiler. Not thread-safe; game code runs on the main thread.
class Random {
public:
    explicit Random(uint64_t seed);

    // Process-wide; seeded from the system's entropy until Seed() is called.
    static Random& Shared();

    void Seed(uint64_t seed);

    uint64_t Next();

    // Uniform in [0, bound) without modulo bias; 0 when bound is 0.
    uint64_t NextBelow(uint64_t bound);

    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);

    // Uniform between the two values, both included, in either order.
    float Range(float minInclusive, float maxInclusive);

    // Uniform in [0, 1], both included.
    float Value();

    // True with the given probability: never at 0 or below, always at 1 or above.
    bool Chance(float probability);

    // Fisher-Yates over random-access iterators.
    template <class It> void Shuffle(It first, It last) {
        auto count = std::distance(first, last);
        for (auto i = count - 1; i > 0; --i) {
            auto j = static_cast<decltype(i)>(NextBelow(static_cast<uint64_t>(i) + 1));
            std::iter_swap(first + i, first + j);
        }
    }

private:
    std::array<uint64_t, 4> state{};
};

} // namespace engine
