#pragma once

#include "engine/ui/Image.h"
#include "engine/core/Object.h"
#include "shell/theme/ThemeTagComponent.h"

#include <string>
#include <utility>

namespace Corvend {

// Sets its object's UI picture's sprite from the current theme's `spriteTag`.
class ImageSpriteTag : public ThemeTagComponent {
public:
    std::string spriteTag;

    ImageSpriteTag() = default;
    explicit ImageSpriteTag(std::string tag) : spriteTag(std::move(tag)) {}

    void Apply() override;
    engine::Image* Target() const { return target.Get(); }

protected:
    void FindTarget() override;

private:
    engine::Weak<engine::Image> target;
};

} // namespace Corvend
