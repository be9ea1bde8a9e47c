#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/core/Object.h"
#include "shell/theme/ThemeTagComponent.h"

#include <string>
#include <utility>

namespace Corvend {

// Sets its object's world sprite's colour from the current theme's `colorTag`.
class WorldSpriteColorTag : public ThemeTagComponent {
public:
    std::string colorTag;

    WorldSpriteColorTag() = default;
    explicit WorldSpriteColorTag(std::string tag) : colorTag(std::move(tag)) {}

    void Apply() override;
    engine::SpriteRenderer* Target() const { return target.Get(); }

protected:
    void FindTarget() override;

private:
    engine::Weak<engine::SpriteRenderer> target;
};

} // namespace Corvend
