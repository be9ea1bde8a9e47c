#pragma once

#include "engine/render/TextStyle.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Open TrueType fonts per weight and pixel size. The font files are looked up
// once in a list of folders; when none holds them an error names the file and
// Get returns null (text then draws nothing). Needs TTF_Init (SdlContext).
class FontCache {
public:
    FontCache() : FontCache(DefaultFolders()) {}
    explicit FontCache(std::vector<std::string> folders) : folders(std::move(folders)) {}
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    TTF_Font* Get(FontWeight weight, int pixelSize);

    static const char* FileName(FontWeight weight);
    // The game's own fonts folder first, then the usual system locations.
    static std::vector<std::string> DefaultFolders();

private:
    const std::string& FontPath(FontWeight weight);

    std::vector<std::string> folders;
    std::map<FontWeight, std::string> paths; // empty when not found
    std::map<std::pair<FontWeight, int>, TTF_Font*> fonts; // null when the file could not be opened
};

} // namespace engine
