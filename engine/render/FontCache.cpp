#include "engine/render/FontCache.h"

#include "engine/core/Log.h"

#include <SDL_ttf.h>

#include <filesystem>

namespace engine {

FontCache::~FontCache() {
    for (auto& [key, font] : fonts)
        if (font) TTF_CloseFont(font);
}

const char* FontCache::FileName(FontWeight weight) {
    return weight == FontWeight::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

std::vector<std::string> FontCache::DefaultFolders() {
    return {
#ifdef TILVARO_SOURCE_DIR
        TILVARO_SOURCE_DIR "/assets/fonts",
#endif
        "/usr/share/fonts/truetype/dejavu",
        "/usr/share/fonts/dejavu",
        "/usr/share/fonts/TTF",
        "/usr/local/share/fonts",
    };
}

const std::string& FontCache::FontPath(FontWeight weight) {
    auto found = paths.find(weight);
    if (found != paths.end()) return found->second;
    std::string path;
    std::error_code error;
    for (const std::string& folder : folders) {
        std::filesystem::path candidate = std::filesystem::path(folder) / FileName(weight);
        if (std::filesystem::is_regular_file(candidate, error)) {
            path = candidate.string();
            break;
        }
    }
    if (path.empty()) Log::Error(std::string("[FontCache] FindFont: ") + FileName(weight) + " not found in any font folder");
    return paths.emplace(weight, path).first->second;
}

TTF_Font* FontCache::Get(FontWeight weight, int pixelSize) {
    if (pixelSize <= 0) return nullptr;
    auto key = std::make_pair(weight, pixelSize);
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second;
    TTF_Font* font = nullptr;
    const std::string& path = FontPath(weight);
    if (!path.empty()) {
        font = TTF_OpenFont(path.c_str(), pixelSize);
        if (!font) Log::Error("[FontCache] OpenFont: " + path + ": " + TTF_GetError());
    }
    fonts.emplace(key, font);
    return font;
}

} // namespace engine
