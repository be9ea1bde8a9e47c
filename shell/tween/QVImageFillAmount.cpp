/*
 * Tweens an image's fill linearly over eased progress: from 0 to 0.8, a t of 0.25 gives 0.2.
 * Without a live image a step does nothing.
 */
#include "shell/tween/QVImageFillAmount.h"

#include "engine/scene/GameObject.h"

#include <utility>

namespace Corvend::UITween {

void QVImageFillAmount::SetTarget() {
    if (auto* found = GetGameObject().GetComponent<engine::Image>()) SetTarget(*found);
}

void QVImageFillAmount::ApplyProgress(float t) {
    if (auto* image = target.Get()) image->SetFillAmount(fromValue + (toValue - fromValue) * t);
}

void QVImageFillAmount::SwapEnds() { std::swap(fromValue, toValue); }

} // namespace Corvend::UITween
