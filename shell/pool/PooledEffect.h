#pragma once

#include "engine/schedule/Routine.h"
#include "shell/pool/PoolItem.h"

#include <functional>

// What the pooled effects share: free exactly while hidden, busy from the
// moment their show operation makes them visible until their timer hides
// them again. Showing one that is still showing restarts its timer.
class PooledEffect : public PoolItem {
public:
    void Init() override {}
    void OnSpawn(const std::any&) override {}
    bool IsOnUsed() const override;
    void ReturnPool() override;

    // A batch's timer ran out: back to the pool, unless its return was asked
    // for again since request number `serial`.
    void ReturnIfStill(unsigned serial);
    // Its own timer, for a batch that cannot run one.
    void ReturnAlone(float seconds);

protected:
    void ShowObject();
    // Stops what still runs on the effect and, `seconds` of game time from now,
    // gives it back to its pool and then calls `callback`. Without a callback,
    // an open EffectReturnBatch takes the return.
    void ReturnAfter(float seconds, std::function<void()> callback);

private:
    engine::Routine WaitAndReturn(float seconds, std::function<void()> callback);

    unsigned returnSerial = 0;
};
