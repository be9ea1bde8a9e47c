#pragma once

#include "engine/ui/Image.h"
#include "engine/core/Object.h"
#include "shell/theme/ThemeTagComponent.h"

#include <string>
#include <utility>

namespace Corvend {

// Sets its object's UI picture's colour from the current theme's `colorTag`.
class ImageColorTag : public ThemeTagComponent {
public:
    std::string colorTag;

    ImageColorTag() = default;
    explicit ImageColorTag(std::string tag) : colorTag(std::move(tag)) {}

    void Apply() override;
    engine::Image* Target() const { return target.Get(); }

protected:
    void FindTarget() override;

private:
    engine::Weak<engine::Image> target;
};

} // namespace Corvend
