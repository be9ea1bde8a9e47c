/*
 * Turns an engine text into what a player would read and decides whether it can be seen at all,
 * both worked out afresh from the object on each call.
 */
#include "screens/scenario/ShownText.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace scenario {

std::string ShownText::AsDrawn(const engine::Text& text) {
    std::string shown = text.GetText();
    if (text.UpperCase())
        std::transform(shown.begin(), shown.end(), shown.begin(), [](unsigned char c) { return std::toupper(c); });
    return shown;
}

bool ShownText::Visible(const engine::Text& text) {
    const engine::GameObject& object = text.GetGameObject();
    // Lossy scale includes the parents' scales, so a label inside a shrunken popup counts as
    // hidden too.
    const engine::Vector3 scale = object.GetTransform().LossyScale();
    return text.IsActiveAndEnabled() && !text.GetText().empty() && text.GetColor().a > 0.05f &&
           engine::CanvasGroup::EffectiveAlpha(object) > 0.05f && std::abs(scale.x) > 0.01f && std::abs(scale.y) > 0.01f;
}

} // namespace scenario
