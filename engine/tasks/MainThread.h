#pragma once

#include <functional>

namespace engine {

// The queue through which work from other threads reaches the main thread.
// Anything may post; only the main thread drains, once per frame, so every
// continuation, SDK answer and web response runs where the game state lives.
class MainThread {
public:
    // Marks the calling thread as the main thread (the runtime does this).
    static void Bind();
    static bool IsCurrent();

    static void Post(std::function<void()> job);

    // Runs every job posted before the call; jobs posted while draining wait for
    // the next drain. Returns the number of jobs run.
    static size_t Drain();
    static size_t PendingCount();
    static void Clear();
};

} // namespace engine
