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
    BlockID id = BlockID::Block;
    engine::Weak<engine::Image> image;
    engine::Weak<engine::Image> border;

    const std::string& SpriteTag() const { return spriteTag; }
    // A plain tile takes the shape's colour tag.
    void SetSpriteTag(const std::string& tag);
    // A gem tile shows the gem; its sprite tag is the gem's name.
    void SetBlockID(BlockID value);
    // Shows or hides the border, popping it in over `duration`.
    void Highlight(bool on, float duration);
    bool BorderShown() const { return borderShown; }

private:
    void ApplySprite();

    std::string spriteTag = "Block";
    bool borderShown = false;
};
