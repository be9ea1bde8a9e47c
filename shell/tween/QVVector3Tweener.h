/*
 * Fixes the value tweener to three components, mixed as plain numbers: an angle going from 350 to
 * 10 passes 180 halfway.
 */
#pragma once

#include "shell/tween/QVValueTweener.h"

namespace Corvend::UITween {

class QVVector3Tweener final : public QVValueTweener<engine::Vector3> {};

} // namespace Corvend::UITween
