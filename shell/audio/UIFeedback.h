#pragma once

#include "foundation/core/Corvend/Singleton.h"

namespace Corvend {

// Press feedback: the click sound and a light vibration.
class UIFeedback : public Singleton<UIFeedback> {
public:
    void PlayButtonPressEffect();
    void PlayBlockShapePickEffect();
    void PlayBlockShapePlaceEffect();
    void PlayBlockShapeResetEffect();
    void PlayHapticLight();
    void PlayHapticMedium();
    void PlayHapticHeavy();
};

} // namespace Corvend
