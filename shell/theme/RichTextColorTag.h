#pragma once

#include "engine/ui/Text.h"
#include "engine/core/Object.h"
#include "shell/theme/ThemeTagComponent.h"

#include <string>
#include <utility>

namespace Corvend {

// Sets its object's rich text's colour from the current theme's `colorTag`.
class RichTextColorTag : public ThemeTagComponent {
public:
    std::string colorTag;

    RichTextColorTag() = default;
    explicit RichTextColorTag(std::string tag) : colorTag(std::move(tag)) {}

    void Apply() override;
    engine::Text* Target() const { return target.Get(); }

protected:
    void FindTarget() override;

private:
    engine::Weak<engine::Text> target;
};

} // namespace Corvend
