/*
 * Captures the colour of each Image and Text under the object once, inactive ones included, and
 * computes each greyed look from those captured colours. Repeated SetEffectFactor calls therefore
 * do not add up, and factor 0 brings the first look back. Children added after the first Collect
 * are not affected.
 */
#include "shop/UIGreyscale.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

engine::Color UIGreyscale::Greyed(engine::Color color, float amount) {
    // The weighted sum is the perceived brightness, dimmed to 85 percent: pure red gives 0.299 *
    // 0.85, about 0.25.
    const float grey = (color.r * 0.299f + color.g * 0.587f + color.b * 0.114f) * 0.85f;
    auto mix = [amount](float from, float to) { return from + (to - from) * amount; };
    return {mix(color.r, grey), mix(color.g, grey), mix(color.b, grey), color.a};
}

void UIGreyscale::Collect() {
    if (collected) return;
    collected = true;
    for (engine::Image* image : GetGameObject().GetComponentsInChildren<engine::Image>(engine::Inactive::Include))
        images.emplace_back(image, image->GetColor());
    for (engine::Text* text : GetGameObject().GetComponentsInChildren<engine::Text>(engine::Inactive::Include))
        texts.emplace_back(text, text->GetColor());
}

void UIGreyscale::SetEffectFactor(float value) {
    factor = std::clamp(value, 0.f, 1.f);
    Collect();
    for (auto& [image, color] : images)
        if (engine::Image* i = image.Get()) i->SetColor(Greyed(color, factor));
    for (auto& [text, color] : texts)
        if (engine::Text* t = text.Get()) t->SetColor(Greyed(color, factor));
}
