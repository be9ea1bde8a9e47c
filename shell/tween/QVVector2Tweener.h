/*
 * Fixes the value tweener to two components; SetValues ignores an endpoint of another type.
 */
#pragma once

#include "shell/tween/QVValueTweener.h"

namespace Corvend::UITween {

class QVVector2Tweener final : public QVValueTweener<engine::Vector2> {};

} // namespace Corvend::UITween
