/*
 * Joins text and link into one string, puts it on the clipboard and reports the outcome through
 * the callback. On the main thread the copy happens inside the call and only the answer is queued;
 * from another thread one queued job does both.
 */
#include "engine/services/Share.h"

#include "engine/core/Log.h"
#include "engine/services/Clipboard.h"
#include "engine/tasks/MainThread.h"

#include <string>

namespace engine {

namespace {
bool CopyToClipboard(const std::string& content) {
    if (content.empty()) {
        Log::Warning("[Share] ShareText: nothing to share");
        return false;
    }
    Clipboard::Set(content);
    Log::Info("[Share] ShareText: copied to the clipboard");
    return true;
}
} // namespace

void Share::ShareText(std::string_view text, std::string_view link, Callback callback) {
    std::string content(text);
    // The space goes in only between two non-empty parts: "hi" and "u" give "hi u", while a link
    // alone stays "u".
    if (!content.empty() && !link.empty()) content += ' ';
    content += link;
    if (!MainThread::IsCurrent()) {
        // The system clipboard belongs to the window's thread.
        MainThread::Post([content = std::move(content), callback = std::move(callback)]() {
            bool shared = CopyToClipboard(content);
            if (callback) callback(shared);
        });
        return;
    }
    bool shared = CopyToClipboard(content);
    if (callback) MainThread::Post([callback = std::move(callback), shared]() { callback(shared); });
}

} // namespace engine
