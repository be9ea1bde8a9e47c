#include "foundation/utils/ScaleBaseOnScreenRatio.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "foundation/utils/ScreenSize.h"

#include <cmath>

void ScaleBaseOnScreenRatio::Start() {
    float denominator = ScreenSize::GetScreenToWorldHeight() * baseScreenRatio.x;
    float s = ScreenSize::GetScreenToWorldWidth() * baseScreenRatio.y / denominator;
    // A zero ratio or screen size would give an infinite or NaN scale.
    if (denominator == 0 || !std::isfinite(s)) {
        engine::Log::Warning("[ScaleBaseOnScreenRatio] Start: no usable screen ratio; scale left as it was");
        return;
    }
    GetTransform().SetLocalScale({s, s, 1});
}
