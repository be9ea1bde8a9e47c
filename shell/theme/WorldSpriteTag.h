#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/core/Object.h"
#include "shell/theme/ThemeTagComponent.h"

#include <string>
#include <utility>

namespace Corvend {

// Sets its object's world sprite's picture from the current theme's `spriteTag`.
class WorldSpriteTag : public ThemeTagComponent {
public:
    std::string spriteTag;

    WorldSpriteTag() = default;
    explicit WorldSpriteTag(std::string tag) : spriteTag(std::move(tag)) {}

    void Apply() override;
    engine::SpriteRenderer* Target() const { return target.Get(); }

protected:
    void FindTarget() override;

private:
    engine::Weak<engine::SpriteRenderer> target;
};

} // namespace Corvend
