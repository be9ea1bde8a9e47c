/*
 * Text is kept in this process and also handed to SDL while its video is up. One mutex guards both
 * directions.
 */
#include "engine/services/Clipboard.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <mutex>

namespace engine {

namespace {
std::mutex mutex;
std::string& LocalText() {
    static std::string text;
    return text;
}
bool UseSystem() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
} // namespace

void Clipboard::Set(std::string_view text) {
    std::lock_guard lock(mutex);
    // Stored in either case, so Get has something to return when SDL hands back null.
    LocalText() = std::string(text);
    if (UseSystem() && SDL_SetClipboardText(LocalText().c_str()) != 0)
        Log::Warning(std::string("[Clipboard] Set: ") + SDL_GetError());
}

std::string Clipboard::Get() {
    std::lock_guard lock(mutex);
    if (!UseSystem()) return LocalText();
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return LocalText();
    std::string copy(text);
    // SDL allocated the text, so SDL frees it, after the copy.
    SDL_free(text);
    return copy;
}

} // namespace engine
