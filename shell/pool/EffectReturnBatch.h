#pragma once

#include "engine/core/Object.h"

#include <vector>

namespace engine {
class Component;
}
class PooledEffect;

// While one is open, the pooled effects shown go back to their pools together:
// one routine of `owner` waits and returns them all, instead of one routine
// each. A clearing pass shows a burst for every cell it breaks, all with the
// same duration. An effect shown again before its time is up keeps only its
// newer return, as when it has a routine of its own.
class EffectReturnBatch {
public:
    explicit EffectReturnBatch(engine::Component& owner);
    ~EffectReturnBatch();
    EffectReturnBatch(const EffectReturnBatch&) = delete;
    EffectReturnBatch& operator=(const EffectReturnBatch&) = delete;

    // The innermost open batch; null when none is.
    static EffectReturnBatch* Current();
    // Takes the return of `effect` (its show number `serial`) `seconds` from now.
    void Add(PooledEffect& effect, unsigned serial, float seconds);

private:
    struct Entry {
        engine::Weak<PooledEffect> Effect;
        unsigned Serial = 0;
        float Seconds = 0;
    };

    engine::Weak<engine::Component> owner;
    std::vector<Entry> entries;
    EffectReturnBatch* outer;
};
