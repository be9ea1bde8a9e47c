#pragma once

#include "engine/render/TextStyle.h"

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Open TrueType fonts per face (weight and slant) and pixel size. A face's file
// is looked up once in a list of folders, first to last; a file there that
// cannot be opened is logged by name and the next folder tried. A face with no
// usable file is drawn from the regular one, slanted or emboldened by SDL_ttf
// (a fresh system has no oblique DejaVu files). When even the regular file is
// missing an error names it and Get returns null: text then draws nothing.
// Needs TTF_Init (SdlContext).
class FontCache {
public:
    FontCache() : FontCache(DefaultFolders()) {}
    explicit FontCache(std::vector<std::string> folders) : folders(std::move(folders)) {}
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    TTF_Font* Get(FontWeight weight, int pixelSize) { return Get(weight, FontSlant::Upright, pixelSize); }
    TTF_Font* Get(FontWeight weight, FontSlant slant, int pixelSize);

    static const char* FileName(FontWeight weight, FontSlant slant = FontSlant::Upright);
    // The game's own fonts folder first, then the usual system locations.
    static std::vector<std::string> DefaultFolders();

private:
    // Where a face comes from: a file, and the styles SDL_ttf adds to stand in for a missing one.
    struct Source {
        std::string Path; // empty when not even the regular face was found
        int Style = 0;
    };
    const Source& SourceOf(FontWeight weight, FontSlant slant);
    std::string FindFile(FontWeight weight, FontSlant slant);

    std::vector<std::string> folders;
    std::map<std::pair<FontWeight, FontSlant>, Source> sources;
    std::map<std::tuple<FontWeight, FontSlant, int>, TTF_Font*> fonts; // null when the face could not be opened
};

} // namespace engine
