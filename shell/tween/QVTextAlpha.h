/*
 * Fades a text's alpha over the colour it had at set-up.
 */
#pragma once

#include "engine/ui/Text.h"
#include "shell/tween/QVTargetAlphaTween.h"

namespace Corvend::UITween {

class QVTextAlpha final : public QVTargetAlphaTween<engine::Text> {};

} // namespace Corvend::UITween
