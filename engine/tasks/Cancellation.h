#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

namespace detail {
struct CancellationState {
    std::atomic<bool> Requested{false};
    std::mutex Mutex;
    uint64_t NextId = 1;
    std::vector<std::pair<uint64_t, std::function<void()>>> Callbacks;
};
} // namespace detail

// Read side of a cancellation: cheap to copy, safe to poll from a worker thread.
// A default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const { return state && state->Requested.load(std::memory_order_acquire); }
    bool CanBeCancelled() const { return state != nullptr; }

    // Runs `callback` when cancellation is requested (at once when it already was).
    // Returns an id for Unregister; 0 when the token can never be cancelled.
    uint64_t Register(std::function<void()> callback) const;
    void Unregister(uint64_t id) const;

    static CancellationToken None() { return {}; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> s) : state(std::move(s)) {}
    std::shared_ptr<detail::CancellationState> state;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : state(std::make_shared<detail::CancellationState>()) {}

    CancellationToken Token() const { return CancellationToken(state); }
    bool IsCancellationRequested() const { return state->Requested.load(std::memory_order_acquire); }

    // Requests cancellation and runs the registered callbacks on the calling thread, once.
    void Cancel();

private:
    std::shared_ptr<detail::CancellationState> state;
};

} // namespace engine
