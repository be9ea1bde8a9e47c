#pragma once

#include "engine/render/PixelBuffer.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace engine {

class WebClient;

// Pictures from the web (event icons, offer art): an http or https GET, then a
// PNG or JPEG decoded off the main thread into RGBA rows. The task fails on a
// refused URL, no answer, a status other than 2xx, a body that is too large or
// not a whole picture; it is cancelled through the token. Each failure or
// cancellation is logged once, and the request is let go when the task ends.
class TextureDownloader {
public:
    static constexpr size_t MaxBytes = 16 * 1024 * 1024;

    explicit TextureDownloader(WebClient& client, double timeoutSeconds = 15);
    ~TextureDownloader();
    TextureDownloader(const TextureDownloader&) = delete;
    TextureDownloader& operator=(const TextureDownloader&) = delete;

    // The game's downloader, on WebClient::Instance().
    static TextureDownloader& Instance();

    Task<PixelBuffer> Download(const std::string& url, CancellationToken token = {});

    // Downloads started and not yet ended.
    size_t PendingCount() const { return pending->load(); }

private:
    WebClient& client;
    double timeoutSeconds;
    std::shared_ptr<std::atomic<size_t>> pending;
};

} // namespace engine
