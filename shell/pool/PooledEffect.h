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

protected:
    void ShowObject();
    // Stops what still runs on the effect and, `seconds` of game time from now,
    // gives it back to its pool and then calls `callback`.
    void ReturnAfter(float seconds, std::function<void()> callback);

private:
    engine::Routine WaitAndReturn(float seconds, std::function<void()> callback);
};
