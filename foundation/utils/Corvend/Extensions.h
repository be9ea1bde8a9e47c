#pragma once

#include "engine/platform/Random.h"

#include <utility>

namespace Corvend::Utils {

class Extensions {
public:
    // The same walk as ::Utils::Shuffle, from a generator seeded afresh on each
    // call; the seed comes from the game's random source, so a seeded game
    // still shuffles the same way.
    template <class List>
    static void Shuffle(List& list) {
        engine::Random random(engine::Random::Shared().Next());
        int n = static_cast<int>(list.size());
        while (n > 1) {
            int k = random.Range(0, n);
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }
};

} // namespace Corvend::Utils
