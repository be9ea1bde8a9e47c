#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The data folder's list of the sprites the game rasterised and at what size:
// {"version": 1, "sprites": [{"file": "panel.svg", "width": 96, "height": 96, "age": 0}, ...]}.
// "file" names an SVG of the sprite folder (a bare file name), sizes are whole
// pixels, "age" counts the launches since the size was last drawn.
class SpriteSizesFormat {
public:
    static constexpr int Version = 1;
    static constexpr size_t MaxEntries = 256;
    static constexpr int MaxSide = 4096;
    static constexpr int MaxAge = 8;

    struct Entry {
        std::string File;
        int Width = 0;
        int Height = 0;
        int Age = 0;
        bool operator==(const Entry&) const = default;
    };

    static std::string Write(const std::vector<Entry>& entries);
    // The whole file is refused on the first fault, with the reason set.
    static std::optional<std::vector<Entry>> Read(std::string_view text, std::string& reason);
    // A bare name of an SVG file: letters, digits, '_', '-' and '.', no path, no "..".
    static bool IsSpriteFileName(std::string_view name);
};

} // namespace engine
