/*
 * Turns a face and a pixel size into an open SDL_ttf font. Get asks SourceOf for a file and the
 * styles to add, and SourceOf has FindFile search the folders, falling back on a plainer face when
 * that finds nothing. Both levels remember their answers, failures included. The cache owns the
 * fonts it hands out, so it must be destroyed before SDL_ttf is shut down.
 */
#include "engine/render/FontCache.h"

#include "engine/core/Log.h"

#include <SDL_ttf.h>

#include <filesystem>

namespace engine {

namespace {
// The size a file is tried at to tell a font from a broken file.
constexpr int ProbeSize = 16;
} // namespace

FontCache::~FontCache() {
    for (auto& [key, font] : fonts)
        if (font) TTF_CloseFont(font);
}

const char* FontCache::FileName(FontWeight weight, FontSlant slant) {
    if (slant == FontSlant::Italic) return weight == FontWeight::Bold ? "DejaVuSans-BoldOblique.ttf" : "DejaVuSans-Oblique.ttf";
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

std::string FontCache::FindFile(FontWeight weight, FontSlant slant) {
    std::error_code error;
    for (const std::string& folder : folders) {
        std::filesystem::path candidate = std::filesystem::path(folder) / FileName(weight, slant);
        // The error overload keeps an unreadable folder from throwing; it just counts as having no
        // file.
        if (!std::filesystem::is_regular_file(candidate, error)) continue;
        if (TTF_Font* probe = TTF_OpenFont(candidate.string().c_str(), ProbeSize)) {
            TTF_CloseFont(probe);
            return candidate.string();
        }
        Log::Error("[FontCache] OpenFont: " + candidate.string() + " is not a usable font: " + TTF_GetError());
    }
    return {};
}

const FontCache::Source& FontCache::SourceOf(FontWeight weight, FontSlant slant) {
    auto key = std::make_pair(weight, slant);
    if (auto found = sources.find(key); found != sources.end()) return found->second;
    Source source{FindFile(weight, slant), 0};
    if (source.Path.empty()) {
        if (weight == FontWeight::Regular && slant == FontSlant::Upright) {
            Log::Error(std::string("[FontCache] FindFont: ") + FileName(weight, slant) + " not found in any font folder");
        } else {
            // Slant the upright face of the same weight, or embolden the regular one.
            source = slant == FontSlant::Italic ? SourceOf(weight, FontSlant::Upright) : SourceOf(FontWeight::Regular, slant);
            // The styles add up through the recursion: with both bold files missing, bold italic
            // asks for bold upright, which takes the regular file plus bold, and italic is added
            // here. `source` is a copy, so the plainer face's own entry keeps its styles.
            source.Style |= slant == FontSlant::Italic ? TTF_STYLE_ITALIC : TTF_STYLE_BOLD;
        }
    }
    // References into a std::map survive later insertions, so callers may hold the result.
    return sources.emplace(key, source).first->second;
}

TTF_Font* FontCache::Get(FontWeight weight, FontSlant slant, int pixelSize) {
    if (pixelSize <= 0) return nullptr;
    auto key = std::make_tuple(weight, slant, pixelSize);
    if (auto found = fonts.find(key); found != fonts.end()) return found->second;
    TTF_Font* font = nullptr;
    const Source& source = SourceOf(weight, slant);
    if (!source.Path.empty()) {
        font = TTF_OpenFont(source.Path.c_str(), pixelSize);
        if (!font) Log::Error("[FontCache] OpenFont: " + source.Path + ": " + TTF_GetError());
        else if (source.Style) TTF_SetFontStyle(font, source.Style);
    }
    // A failure is stored as null too, so later calls for this size neither retry the file nor log
    // again.
    fonts.emplace(key, font);
    return font;
}

} // namespace engine
