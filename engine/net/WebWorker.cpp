/*
 * Runs many transfers at once on one thread around a curl multi handle. Start queues a job under
 * the mutex and wakes the thread; Run moves queued jobs to its active list, drops cancelled ones,
 * drives the rest and polls until something happens. Each job ends in Retire, which completes its
 * task. Stop raises a flag, wakes and joins the thread, and only then destroys the multi handle.
 */
#include "engine/net/WebWorker.h"

#include "engine/net/WebTransfer.h"

#include <curl/curl.h>

#include <optional>

namespace engine {

namespace {
// The poll wakes on socket activity, curl's own timers and Wake(); this only
// bounds how long a missed wake-up could go unnoticed.
constexpr int IdleWaitMs = 200;
} // namespace

// Moves from Start through the incoming queue to the active list, and owns its transfer until
// Retire releases it.
struct WebWorker::Job {
    std::unique_ptr<WebTransfer> Transfer;
    TaskSource<WebResponse> Source;
    CancellationToken Token;
    uint64_t CancelId = 0;
    CURLcode Code = CURLE_OK;
};

// Shared with cancellation callbacks, which may fire from any thread and after
// the worker is gone; the multi handle is cleared before it is destroyed.
struct WebWorker::Waker {
    std::mutex Mutex;
    CURLM* Multi = nullptr;

    void Wake() {
        std::lock_guard lock(Mutex);
        if (Multi) curl_multi_wakeup(Multi);
    }
};

WebWorker::WebWorker() : waker(std::make_shared<Waker>()) {
    WebTransfer::InitCurl();
    waker->Multi = curl_multi_init();
    // Without a multi handle no thread is started, and Start then recognises the failure by the
    // thread not being joinable.
    if (waker->Multi) thread = std::thread([this] { Run(); });
}

WebWorker::~WebWorker() { Stop(); }

void WebWorker::Start(std::unique_ptr<WebTransfer> transfer, TaskSource<WebResponse> source, CancellationToken token) {
    Job job{std::move(transfer), std::move(source), token};
    std::weak_ptr<Waker> weak = waker;
    // The callback holds the waker weakly, so a token that outlives the worker does not keep it
    // alive.
    job.CancelId = token.Register([weak] {
        if (auto w = weak.lock()) w->Wake();
    });
    std::optional<Outcome> refusal;
    {
        std::lock_guard lock(mutex);
        if (stopping)
            refusal = Outcome::Cancelled;
        else if (!thread.joinable())
            refusal = Outcome::NotStarted;
        else
            incoming.push_back(std::move(job));
    }
    if (refusal) {
        // Only the accepted branch moves from the job, so it is still whole here; it is retired
        // after the lock has been released.
        Retire(job, *refusal);
        return;
    }
    waker->Wake();
}

void WebWorker::Stop() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    waker->Wake();
    if (thread.joinable()) thread.join();

    CURLM* multi = nullptr;
    {
        std::lock_guard lock(waker->Mutex);
        // Taken under the waker's lock, so a late Wake either finishes before the cleanup or finds
        // null.
        std::swap(multi, waker->Multi);
    }
    if (multi) curl_multi_cleanup(multi);
}

void WebWorker::Run() {
    CURLM* multi = waker->Multi;
    while (true) {
        std::vector<Job> fresh;
        bool stop = false;
        {
            std::lock_guard lock(mutex);
            // Queue and flag are read under one lock. Start refuses jobs once the flag is set, so
            // when stop is seen nothing can be left behind in the queue.
            fresh.swap(incoming);
            stop = stopping;
        }
        // Done even when stopping, so that jobs still queued are cancelled together with the
        // active ones after the loop.
        for (auto& job : fresh) {
            curl_multi_add_handle(multi, job.Transfer->Handle());
            active.push_back(std::move(job));
        }
        if (stop) break;

        for (size_t i = 0; i < active.size();) {
            if (!active[i].Token.IsCancellationRequested()) {
                ++i;
                continue;
            }
            // The handle must leave the multi handle before Retire, which destroys the transfer
            // and the handle with it.
            curl_multi_remove_handle(multi, active[i].Transfer->Handle());
            Retire(active[i], Outcome::Cancelled);
            active.erase(active.begin() + long(i));
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            // Copied out now because the message does not outlive the removal of its handle.
            CURLcode code = message->data.result;
            for (size_t i = 0; i < active.size(); ++i) {
                if (active[i].Transfer->Handle() != easy) continue;
                curl_multi_remove_handle(multi, easy);
                active[i].Code = code;
                Retire(active[i], Outcome::Finished);
                active.erase(active.begin() + long(i));
                break;
            }
        }
        // A wake-up sent before the poll begins is not lost: it makes this call return at once.
        curl_multi_poll(multi, nullptr, 0, IdleWaitMs, nullptr);
    }

    for (auto& job : active) {
        curl_multi_remove_handle(multi, job.Transfer->Handle());
        Retire(job, Outcome::Cancelled);
    }
    active.clear();
}

void WebWorker::Retire(Job& job, Outcome outcome) {
    // Unregistered first, so completing the task leaves no callback behind in the token.
    job.Token.Unregister(job.CancelId);
    job.CancelId = 0;
    if (outcome == Outcome::Cancelled) {
        job.Source.TrySetCancelled();
    } else if (outcome == Outcome::NotStarted) {
        job.Source.TrySetError("the network thread could not be started");
    } else {
        WebResponse response = job.Transfer->Finish(job.Code);
        // An answer with any HTTP status leaves Error empty and succeeds; only a transfer without
        // a usable answer fails the task.
        if (response.Error.empty())
            job.Source.TrySetResult(std::move(response));
        else
            job.Source.TrySetError(std::move(response.Error));
    }
    job.Transfer.reset();
}

} // namespace engine
