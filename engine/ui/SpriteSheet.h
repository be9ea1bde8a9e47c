#pragma once

#include "engine/ui/Sprite.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One picture cut into frames by index and name, for sprites drawn inside text.
// Defined in JSON beside the picture:
//   {"image": "icons.svg", "frames": [{"name": "coin", "rect": [x, y, w, h]}, ...]}
// or as a grid of equal cells filled row by row from the top-left:
//   {"image": "icons.svg", "cell": [64, 64], "columns": 8, "names": ["coin", ...]}
// Rects are in picture pixels from the top-left, as drawing tools give them.
class SpriteSheet {
public:
    struct Frame {
        std::string Name;
        engine::Sprite Sprite;
    };

    // A sheet from assets, e.g. "sprites/inline_sprites.json". A missing or broken
    // definition logs its name and gives a sheet without frames.
    static std::shared_ptr<const SpriteSheet> Load(std::string_view assetName);
    // `folder` is where the picture named in the definition is; `label` names it in errors.
    static std::shared_ptr<const SpriteSheet> FromJson(std::string_view json, const std::filesystem::path& folder,
                                                       std::string_view label);
    // The sheet text sprites come from unless a text is given another one; loaded once.
    static std::shared_ptr<const SpriteSheet> Default();

    const engine::Sprite& Image() const { return image; }
    size_t Count() const { return frames.size(); }
    // Null when there is no such frame.
    const engine::Sprite* Get(int index) const;
    const engine::Sprite* Get(std::string_view name) const;
    int IndexOf(std::string_view name) const;
    const std::vector<Frame>& Frames() const { return frames; }

private:
    engine::Sprite image;
    std::vector<Frame> frames;
};

} // namespace engine
