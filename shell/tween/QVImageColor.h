/*
 * Runs the two-colour tween on an image, through its SetColor.
 */
#pragma once

#include "engine/ui/Image.h"
#include "shell/tween/QVTargetColorTween.h"

namespace Corvend::UITween {

class QVImageColor final : public QVTargetColorTween<engine::Image> {};

} // namespace Corvend::UITween
