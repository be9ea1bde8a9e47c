#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/BlockID.h"

#include <string>

namespace engine {
class Image;
}

// One tile of an offered shape: what it writes into a cell and how it looks.
class BlockTile : public engine::Component {
public:
    static constexpr const char* HighlightTag = "Highlight";

    BlockID id = BlockID::Block;
    engine::Weak<engine::Image> image;
    // The highlight frame.
    engine::Weak<engine::Image> border;

    BlockID GetBlockID() const { return id; }
    // Also picks the sprite tag: a random colour for a plain block, the content's name otherwise.
    void SetBlockID(BlockID value);
    const std::string& BlockSpriteId() const { return spriteTag; }
    // The image shows the theme's sprite for the tag.
    void SetBlockSpriteId(const std::string& tag);

    // Older names of the sprite tag accessors.
    const std::string& SpriteTag() const { return spriteTag; }
    void SetSpriteTag(const std::string& tag) { SetBlockSpriteId(tag); }

    // Shows or hides the border, popping it in over `duration`.
    void Highlight(bool on, float duration);
    bool BorderShown() const { return borderShown; }

private:
    void ApplySprite();

    std::string spriteTag = "Block";
    bool borderShown = false;
};
