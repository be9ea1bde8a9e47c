#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Slider;
class Text;
} // namespace engine

// The win screen's loyalty-meter bar: shows a share as a bar and a percentage,
// then grows it and, on reaching 100 %, reveals the partner's icon.
class UIMisplayProgressBar : public engine::Component {
public:
    engine::Weak<engine::Slider> _progressBar;
    engine::Weak<engine::Text> _txtPercent;
    engine::Weak<engine::GameObject> _unrevealIcon;
    engine::Weak<engine::GameObject> _misplayIcon;
    // The partner's icon picture (a sprite path), used by the "Mistplay Unlocked!" notice.
    std::string MisplayIcon;

    // `to` is at most 1 and `from` at most `to`; after `delay` the bar moves
    // from `from` to `to` over `duration`, then `onComplete` runs. A value that
    // is not finite hides the bar's object and runs `onComplete` at once.
    void ShowProcess(float from, float to, float duration, float delay, std::function<void()> onComplete);

    float Shown() const { return shown; }

private:
    void Set(float value);

    float shown = 0;
};
