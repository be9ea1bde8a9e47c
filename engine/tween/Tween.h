#pragma once

#include "engine/tween/TweenSettings.h"

namespace engine {

// A handle to one tween, as Tweens and TweenManager make them. Copies refer to
// the same tween; an empty handle reads as inactive.
class Tween final : public TweenSettings<Tween> {
public:
    Tween() = default;

private:
    friend class TweenManager;
    friend class Sequence;
    using TweenSettings<Tween>::TweenSettings;
};

} // namespace engine
