#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
class Text;
} // namespace engine

// The word under a praise picture: each picture of the praise levels has its
// word (a localization key with the English text to fall back on), shown while
// the effect shows that picture.
class PraiseCaption : public engine::Component {
public:
    struct Word {
        engine::Sprite Picture;
        std::string Key;
        std::string Fallback;
    };

    engine::Weak<engine::SpriteRenderer> picture;
    engine::Weak<engine::Text> caption;
    std::vector<Word> words;

    void Refresh();

protected:
    void LateUpdate() override { Refresh(); }
};
