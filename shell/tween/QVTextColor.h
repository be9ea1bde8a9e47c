/*
 * Runs the two-colour tween on a text, through its SetColor.
 */
#pragma once

#include "engine/ui/Text.h"
#include "shell/tween/QVTargetColorTween.h"

namespace Corvend::UITween {

class QVTextColor final : public QVTargetColorTween<engine::Text> {};

} // namespace Corvend::UITween
