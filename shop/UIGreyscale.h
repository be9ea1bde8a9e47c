#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <utility>
#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

// Greys out the pictures and texts of its object and its children: an effect
// factor of 0 shows them as they are, 1 fully grey and dimmed.
class UIGreyscale : public engine::Component {
public:
    float EffectFactor() const { return factor; }
    void SetEffectFactor(float value);

protected:
    // The colours as built are the ungreyed look.
    void Awake() override { Collect(); }

private:
    void Collect();
    static engine::Color Greyed(engine::Color color, float factor);

    float factor = 0;
    bool collected = false;
    std::vector<std::pair<engine::Weak<engine::Image>, engine::Color>> images;
    std::vector<std::pair<engine::Weak<engine::Text>, engine::Color>> texts;
};
