/*
 * The float form of QVValueTweener, used by QVTweenManager for single-axis tweens.
 */
#pragma once

#include "shell/tween/QVValueTweener.h"

namespace Corvend::UITween {

class QVFloatTweener final : public QVValueTweener<float> {};

} // namespace Corvend::UITween
