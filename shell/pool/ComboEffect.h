#pragma once

#include "engine/core/Object.h"
#include "shell/pool/PooledEffect.h"

#include <functional>
#include <string>

namespace engine {
class Animator;
class Text;
} // namespace engine

// The combo counter drawn with the glyphs of the combo sprite sheet.
class ComboEffect : public PooledEffect {
public:
    engine::Weak<engine::Animator> animator;
    engine::Weak<engine::Text> txtCombo;
    float animDuration = 0;

    void Init() override;
    void Show(int combo, std::function<void()> callback = {});

    // One sprite glyph per decimal digit: 12 is "<sprite=1><sprite=2>".
    static std::string ComboText(int combo);
};
