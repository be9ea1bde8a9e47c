/*
 * Fades an image's alpha over the colour it had at set-up.
 */
#pragma once

#include "engine/ui/Image.h"
#include "shell/tween/QVTargetAlphaTween.h"

namespace Corvend::UITween {

class QVImageAlpha final : public QVTargetAlphaTween<engine::Image> {};

} // namespace Corvend::UITween
