/*
 * Keeps callbacks in a state shared by source and tokens and runs them outside its lock, so a
 * callback may itself register or unregister.
 */
#include "engine/tasks/Cancellation.h"

namespace engine {

uint64_t CancellationToken::Register(std::function<void()> callback) const {
    if (!state || !callback) return 0;
    {
        std::lock_guard lock(state->Mutex);
        // Tested under the mutex that Cancel holds while setting the flag, so a callback is either
        // in the list Cancel takes or run below, never lost.
        if (!state->Requested.load(std::memory_order_acquire)) {
            uint64_t id = state->NextId++;
            state->Callbacks.emplace_back(id, std::move(callback));
            return id;
        }
    }
    callback();
    return 0;
}

void CancellationToken::Unregister(uint64_t id) const {
    if (!state || id == 0) return;
    std::lock_guard lock(state->Mutex);
    auto& list = state->Callbacks;
    // Once Cancel has taken the list, the id is not found here and the callback still runs.
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->first == id) {
            list.erase(it);
            return;
        }
    }
}

void CancellationTokenSource::Cancel() {
    std::vector<std::pair<uint64_t, std::function<void()>>> callbacks;
    {
        std::lock_guard lock(state->Mutex);
        if (state->Requested.exchange(true, std::memory_order_acq_rel)) return;
        callbacks.swap(state->Callbacks);
    }
    for (auto& entry : callbacks) entry.second();
}

} // namespace engine
