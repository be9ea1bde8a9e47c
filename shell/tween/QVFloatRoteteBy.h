#pragma once

#include "engine/ui/Image.h"
#include "shell/tween/QVTargetAlphaTween.h"

namespace Corvend::UITween {

// Despite its name it fades a picture, exactly like QVImageAlpha.
class QVFloatRoteteBy final : public QVTargetAlphaTween<engine::Image> {};

} // namespace Corvend::UITween
