/*
 * Uses the object's active flag as the pool's busy mark and hides the effect when its time is up.
 * ReturnAfter cancels the earlier timer, then hands the return to the open batch or, with a
 * callback or no batch, starts a routine of its own.
 */
#include "shell/pool/PooledEffect.h"

#include "engine/scene/GameObject.h"
#include "shell/pool/EffectReturnBatch.h"

bool PooledEffect::IsOnUsed() const { return GetGameObject().ActiveSelf(); }

void PooledEffect::ReturnPool() { GetGameObject().SetActive(false); }

void PooledEffect::ShowObject() { GetGameObject().SetActive(true); }

void PooledEffect::ReturnAfter(float seconds, std::function<void()> callback) {
    StopAllRoutines();
    // Makes returns already queued in a batch stale: if the batch holds serial 4 and the effect is
    // shown again as 5, ReturnIfStill(4) does nothing.
    ++returnSerial;
    if (!callback)
        if (EffectReturnBatch* batch = EffectReturnBatch::Current()) {
            batch->Add(*this, returnSerial, seconds);
            return;
        }
    StartRoutine(WaitAndReturn(seconds, std::move(callback)));
}

void PooledEffect::ReturnIfStill(unsigned serial) {
    if (serial == returnSerial && IsOnUsed()) ReturnPool();
}

void PooledEffect::ReturnAlone(float seconds) {
    StopAllRoutines();
    StartRoutine(WaitAndReturn(seconds, {}));
}

engine::Routine PooledEffect::WaitAndReturn(float seconds, std::function<void()> callback) {
    co_await engine::WaitForSeconds(seconds);
    // Hiding stops this routine at its next wait; the rest of this step still runs.
    ReturnPool();
    if (callback) callback();
}
