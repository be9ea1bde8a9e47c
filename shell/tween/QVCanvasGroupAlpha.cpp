/*
 * Fades a canvas group linearly over eased progress: from 0.2 to 1, a t of 0.5 gives 0.6. Without
 * a live group a step does nothing.
 */
#include "shell/tween/QVCanvasGroupAlpha.h"

#include "engine/scene/GameObject.h"

#include <utility>

namespace Corvend::UITween {

void QVCanvasGroupAlpha::SetTarget() {
    if (auto* found = GetGameObject().GetComponent<engine::CanvasGroup>()) SetTarget(*found);
}

void QVCanvasGroupAlpha::ApplyProgress(float t) {
    if (auto* group = target.Get()) group->Alpha = fromValue + (toValue - fromValue) * t;
}

void QVCanvasGroupAlpha::SwapEnds() { std::swap(fromValue, toValue); }

} // namespace Corvend::UITween
