/*
 * Collects the returns of effects shown while a batch is open and, when it closes, starts one
 * waiting routine per distinct duration.
 */
#include "shell/pool/EffectReturnBatch.h"

#include "engine/schedule/Routine.h"
#include "engine/scene/Component.h"
#include "shell/pool/PooledEffect.h"

#include <algorithm>

namespace {

// Top of the chain of open batches, linked through outer; they have to close in the reverse order
// of opening.
EffectReturnBatch* current = nullptr;

struct Due {
    engine::Weak<PooledEffect> Effect;
    unsigned Serial;
};

// The list is taken by value because the routine outlives the batch. The serial lets an effect
// shown again meanwhile ignore this older return.
engine::Routine ReturnTogether(std::vector<Due> due, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    for (const Due& d : due)
        if (PooledEffect* effect = d.Effect.Get()) effect->ReturnIfStill(d.Serial);
}

} // namespace

EffectReturnBatch::EffectReturnBatch(engine::Component& owner) : owner(&owner), outer(current) { current = this; }

EffectReturnBatch::~EffectReturnBatch() {
    current = outer;
    engine::Component* routineOwner = owner.Get();
    // Without its owner the effects return one by one, as without a batch.
    for (size_t first = 0; first < entries.size();) {
        // Durations 1, 0.5, 1 make two groups: the first pass takes both 1s and clears them, the
        // next takes 0.5.
        const float seconds = entries[first].Seconds;
        std::vector<Due> due;
        for (Entry& entry : entries)
            if (entry.Seconds == seconds && entry.Effect) due.push_back({entry.Effect, entry.Serial}), entry.Effect = nullptr;
        if (routineOwner != nullptr) {
            routineOwner->StartRoutine(ReturnTogether(std::move(due), seconds));
        } else {
            for (const Due& d : due)
                if (PooledEffect* effect = d.Effect.Get()) effect->ReturnAlone(seconds);
        }
        while (first < entries.size() && !entries[first].Effect) ++first;
    }
}

EffectReturnBatch* EffectReturnBatch::Current() { return current; }

void EffectReturnBatch::Add(PooledEffect& effect, unsigned serial, float seconds) {
    entries.push_back({engine::Weak<PooledEffect>(&effect), serial, seconds});
}
