/*
 * Runs one picture download at a time for a widget. Start replaces the running download, and the
 * task it returns ends the same way as the download: done, cancelled or failed.
 */
#include "liveops/ui/DUIPictureDownload.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/services/TextureDownloader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

#include <exception>

engine::Task<engine::Unit> DUIPictureDownload::Start(engine::Image& image, const std::string& url) {
    Cancel();
    source.emplace();
    engine::TaskSource<engine::Unit> done;
    // Held weakly because the image may be destroyed before the download ends; the task then still
    // succeeds, with no sprite set.
    engine::Weak<engine::Image> target = &image;
    engine::TextureDownloader::Instance().Download(url, source->Token()).Then([done, target](const auto& task) mutable {
        if (task.Succeeded()) {
            if (engine::Image* shown = target.Get()) shown->SetSprite(engine::Sprite::FromPixels(task.Result()));
            done.TrySetResult({});
        } else if (task.IsCancelled()) {
            done.TrySetCancelled();
        } else {
            done.TrySetError(task.Error());
        }
    });
    return done.GetTask();
}

void DUIPictureDownload::Cancel() {
    if (!source) return;
    try {
        source->Cancel();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[DUIPictureDownload] Cancel: ") + e.what());
    }
    // Dropped even when cancelling threw, so a second Cancel does nothing.
    source.reset();
}
