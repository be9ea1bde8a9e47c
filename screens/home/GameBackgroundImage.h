#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class Image;
}

// The scene's background picture: the theme's picture for the background
// tag kept in the player record, replaced by a new random tag when the theme
// has no picture for the stored one.
class GameBackgroundImage : public engine::Component {
public:
    static constexpr int BackgroundCount = 4;
    static constexpr int ExtraDraws = 5;

    engine::Weak<engine::Image> image;

    void UpdateBackground();
    // "Background1" to "Background4", drawn again (at most 5 more times) while it equals `lastId`.
    static std::string GetRandomBgID(const std::string& lastId);

protected:
    void Awake() override;
    void Start() override;
};
