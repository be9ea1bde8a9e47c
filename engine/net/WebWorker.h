#pragma once

#include "engine/net/WebResponse.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WebTransfer;

// The network thread: one curl multi handle runs every transfer side by side, so
// a slow request never holds up the others and the main thread never waits.
// Answers are handed to TaskSources, which post them to the main thread.
class WebWorker {
public:
    WebWorker();
    ~WebWorker();
    WebWorker(const WebWorker&) = delete;
    WebWorker& operator=(const WebWorker&) = delete;

    // Takes a transfer whose setup succeeded. Cancelling the token aborts it and
    // completes the source as cancelled.
    void Start(std::unique_ptr<WebTransfer> transfer, TaskSource<WebResponse> source, CancellationToken token);

    // Aborts what is in flight (completed as cancelled) and joins the thread.
    void Stop();

private:
    struct Job;
    struct Waker;
    enum class Outcome { Finished, Cancelled, NotStarted };

    void Run();
    static void Retire(Job& job, Outcome outcome);

    std::shared_ptr<Waker> waker;
    std::mutex mutex;
    std::vector<Job> incoming;
    bool stopping = false;
    std::vector<Job> active; // owned by the worker thread
    std::thread thread;
};

} // namespace engine
