/*
 * Validates web requests and hands them to a network worker. Send builds the transfer on the
 * calling thread, then passes it with a task source to the worker, which is created under the
 * mutex by the first request that gets that far. Get and Post only fill in options for Send, while
 * SendBlocking runs a transfer of its own and touches neither worker nor mutex.
 */
#include "engine/net/WebClient.h"

#include "engine/net/WebTransfer.h"
#include "engine/net/WebWorker.h"

#include <curl/curl.h>

namespace engine {

WebClient::WebClient() {
    // Completions are posted to the main-thread queue, also while this client is
    // destroyed at exit; touching the queue first makes it outlive us.
    MainThread::PendingCount();
}

WebClient::~WebClient() { Shutdown(); }

WebClient& WebClient::Instance() {
    static WebClient instance;
    return instance;
}

Task<WebResponse> WebClient::Send(WebRequestOptions options, CancellationToken token) {
    auto transfer = std::make_unique<WebTransfer>(std::move(options));
    // Checked before the token, so a refused URL with a cancelled token fails instead of ending
    // cancelled.
    if (!transfer->SetupError().empty()) return Task<WebResponse>::FromError(transfer->SetupError());
    if (token.IsCancellationRequested()) return Task<WebResponse>::FromCancelled();

    TaskSource<WebResponse> source;
    Task<WebResponse> task = source.GetTask();
    std::lock_guard lock(mutex);
    // Tested under the same lock that creates the worker, so no new worker can appear once
    // Shutdown has set the flag.
    if (shutDown) return Task<WebResponse>::FromError("the web client is shut down");
    if (!worker) worker = std::make_unique<WebWorker>();
    worker->Start(std::move(transfer), std::move(source), std::move(token));
    return task;
}

Task<WebResponse> WebClient::Get(std::string url, WebHeaders headers, double timeoutSeconds,
                                 CancellationToken token) {
    return Send({.Method = "GET", .Url = std::move(url), .Headers = std::move(headers), .TimeoutSeconds = timeoutSeconds},
                std::move(token));
}

Task<WebResponse> WebClient::Post(std::string url, std::string body, std::string contentType, WebHeaders headers,
                                  double timeoutSeconds, CancellationToken token) {
    // A Content-Type among the caller's headers wins over the argument, whatever its case, so the
    // request never gets a second one from here.
    bool typed = false;
    for (const auto& header : headers) typed = typed || WebHeaderNameEquals(header.first, "Content-Type");
    if (!typed && !contentType.empty()) headers.emplace_back("Content-Type", std::move(contentType));
    return Send({.Method = "POST",
                 .Url = std::move(url),
                 .Headers = std::move(headers),
                 .Body = std::move(body),
                 .TimeoutSeconds = timeoutSeconds},
                std::move(token));
}

WebResponse WebClient::SendBlocking(WebRequestOptions options) const {
    WebTransfer transfer(std::move(options));
    if (!transfer.SetupError().empty()) return WebResponse{.Error = transfer.SetupError()};
    return transfer.Finish(curl_easy_perform(transfer.Handle()));
}

void WebClient::Shutdown() {
    std::unique_ptr<WebWorker> stopped;
    {
        std::lock_guard lock(mutex);
        shutDown = true;
        // Leaves the member null, so a second call, such as the destructor's after an explicit
        // Shutdown, finds nothing to stop.
        stopped = std::move(worker);
    }
    // Joined outside the lock so a Send racing with shutdown fails instead of waiting.
    if (stopped) stopped->Stop();
}

} // namespace engine
