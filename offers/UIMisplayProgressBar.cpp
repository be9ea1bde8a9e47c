/*
 * One tween drives the bar: ShowProcess caps the range, paints the start value and then animates
 * `shown` through Set, which keeps the slider and the label on the same share.
 */
#include "offers/UIMisplayProgressBar.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

void UIMisplayProgressBar::Set(float value) {
    shown = value;
    if (auto* slider = _progressBar.Get()) slider->SetValueWithoutNotify(value);
    // The cast cuts the fraction off, so 0.375 reads "37%".
    if (auto* text = _txtPercent.Get()) text->SetText(std::to_string(static_cast<int>(value * 100)) + "%");
}

void UIMisplayProgressBar::ShowProcess(float from, float to, float duration, float delay, std::function<void()> onComplete) {
    // A share that is no number (a meter without levels) has nothing to show: the
    // bar goes away and the caller is not left waiting.
    if (!std::isfinite(from) || !std::isfinite(to)) {
        engine::Tweens::KillTweensOf(*this);
        GetGameObject().SetActive(false);
        if (onComplete) onComplete();
        return;
    }
    to = std::min(to, 1.f);
    // `to` is capped first, so 1.2 to 1.5 becomes 1 to 1.
    from = std::min(from, to);
    Set(from);
    if (auto* icon = _unrevealIcon.Get()) icon->SetActive(true);
    // An earlier run must stop first, or two tweens would write `shown` in turn.
    engine::Tweens::KillTweensOf(*this);
    engine::Weak<UIMisplayProgressBar> self = this;
    engine::Tweens::To(
        *this, [self] { return self ? self->shown : 0.f; },
        [self](float value) {
            if (auto* bar = self.Get()) bar->Set(value);
        },
        to, duration)
        .SetEase(engine::Ease::Linear)
        .SetDelay(delay)
        .OnComplete([self, to, onComplete] {
            auto* bar = self.Get();
            // A bar that is gone also drops the caller's onComplete.
            if (bar == nullptr) return;
            bar->Set(to);
            if (to >= 1)
                if (auto* icon = bar->_misplayIcon.Get()) icon->SetActive(true);
            if (onComplete) onComplete();
        });
}
