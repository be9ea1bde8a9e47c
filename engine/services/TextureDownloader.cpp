/*
 * Fetches a picture over HTTP and decodes it, passing one shared Request from step to step.
 * Download checks the URL and the token, counts the request and starts the GET; the continuation
 * rejects bad answers and hands the body to Decode. A pool thread does the decoding and posts the
 * outcome back to the main thread, where Succeed, Fail or Cancel ends the request.
 */
#include "engine/services/TextureDownloader.h"

#include "engine/core/Log.h"
#include "engine/net/WebClient.h"
#include "engine/services/HttpUrl.h"
#include "engine/services/ImageDecoder.h"
#include "engine/tasks/MainThread.h"
#include "engine/tasks/WorkerPool.h"

#include <SDL_thread.h>

#include <optional>
#include <utility>

namespace engine {

namespace {
// One download in flight. Only the main thread touches it after the start.
struct Request {
    TaskSource<PixelBuffer> Source;
    std::string LogUrl;
    CancellationToken Token;
    // Shared with the downloader, so the count stays valid for a request that ends after the
    // downloader is destroyed.
    std::shared_ptr<std::atomic<size_t>> Pending;
    bool Ended = false;

    void Fail(const std::string& reason) {
        // End comes before the task is completed, so PendingCount has already dropped when the
        // task's continuations run.
        if (!End()) return;
        Log::Warning("[TextureDownloader] Download: " + LogUrl + " failed: " + reason);
        Source.TrySetError(reason);
    }
    void Cancel() {
        if (!End()) return;
        Log::Info("[TextureDownloader] Download: " + LogUrl + " cancelled");
        Source.TrySetCancelled();
    }
    void Succeed(PixelBuffer image) {
        if (!End()) return;
        Log::Info("[TextureDownloader] Download: " + std::to_string(image.Width) + "x" + std::to_string(image.Height) +
                  " from " + LogUrl);
        Source.TrySetResult(std::move(image));
    }

private:
    // Lets only the first ending through, so the count drops once per request and one outcome is
    // logged.
    bool End() {
        if (Ended) return false;
        Ended = true;
        --*Pending;
        return true;
    }
};

void Decode(std::shared_ptr<Request> request, std::string body) {
    WorkerPool::Shared().Enqueue([request = std::move(request), body = std::move(body)]() mutable {
        std::string error;
        std::span bytes(reinterpret_cast<const uint8_t*>(body.data()), body.size());
        std::optional<PixelBuffer> image = ImageDecoder::Decode(bytes, error);
        body.clear();
        // SDL keeps its error text per thread and frees it only for threads it
        // made; a pool thread would take it to its grave.
        SDL_TLSCleanup();
        MainThread::Post([request, image = std::move(image), error = std::move(error)]() mutable {
            // A token cancelled during the decode wins even over a finished picture; the decode
            // itself is not interrupted.
            if (request->Token.IsCancellationRequested()) request->Cancel();
            else if (image) request->Succeed(std::move(*image));
            else request->Fail(error);
        });
    });
}
} // namespace

TextureDownloader::TextureDownloader(WebClient& client, double timeoutSeconds)
    : client(client), timeoutSeconds(timeoutSeconds), pending(std::make_shared<std::atomic<size_t>>(0)) {}

TextureDownloader::~TextureDownloader() = default;

TextureDownloader& TextureDownloader::Instance() {
    static TextureDownloader instance(WebClient::Instance());
    return instance;
}

Task<PixelBuffer> TextureDownloader::Download(const std::string& url, CancellationToken token) {
    std::string logUrl = HttpUrl::ForLog(url);
    // A refused URL or an already cancelled token gets a completed task and never enters the
    // pending count.
    if (auto refusal = HttpUrl::FetchRefusal(url)) {
        Log::Warning("[TextureDownloader] Download: refused " + logUrl + ": " + *refusal);
        return Task<PixelBuffer>::FromError("refused: " + *refusal);
    }
    if (token.IsCancellationRequested()) {
        Log::Info("[TextureDownloader] Download: " + logUrl + " cancelled");
        return Task<PixelBuffer>::FromCancelled();
    }
    auto request = std::make_shared<Request>();
    request->LogUrl = std::move(logUrl);
    request->Token = token;
    request->Pending = pending;
    // Counted before the GET, because Then runs its callback at once on a completed task, and End
    // would then take the unsigned count below zero.
    ++*pending;
    Task<PixelBuffer> result = request->Source.GetTask();

    client.Get(url, {}, timeoutSeconds, token).Then([request](const Task<WebResponse>& web) {
        if (web.IsCancelled() || request->Token.IsCancellationRequested()) return request->Cancel();
        if (web.Failed()) return request->Fail("no answer: " + web.Error());
        const WebResponse& response = web.Result();
        if (!response.Ok()) return request->Fail("HTTP " + std::to_string(response.StatusCode));
        // A body of exactly 16777216 bytes still passes; one byte more fails.
        if (response.Body.size() > MaxBytes)
            return request->Fail("picture of " + std::to_string(response.Body.size()) + " bytes is too large");
        // The worker gets its own copy of the body, since the web task's result is only readable
        // here.
        Decode(request, response.Body);
    });
    return result;
}

} // namespace engine
