#pragma once

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

#include <optional>
#include <string>

namespace engine {
class Image;
}

// One remote picture of a popup widget: fetched through the game's picture
// downloader (https only, size-capped), placed into its image when it arrives,
// and cancelled when a newer one starts or its widget goes. A failed or
// cancelled picture leaves the designed one in place.
class DUIPictureDownload {
public:
    DUIPictureDownload() = default;
    DUIPictureDownload(const DUIPictureDownload&) = delete;
    DUIPictureDownload& operator=(const DUIPictureDownload&) = delete;
    ~DUIPictureDownload() { Cancel(); }

    // Completes when the picture is in `image`; fails or ends cancelled with the download.
    engine::Task<engine::Unit> Start(engine::Image& image, const std::string& url);
    // Never throws: an error while cancelling is logged.
    void Cancel();

private:
    std::optional<engine::CancellationTokenSource> source;
};
