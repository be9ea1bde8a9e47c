/*
 * Fades a world sprite's alpha over the colour it had at set-up.
 */
#pragma once

#include "engine/render/SpriteRenderer.h"
#include "shell/tween/QVTargetAlphaTween.h"

namespace Corvend::UITween {

class QVSpriteAlpha final : public QVTargetAlphaTween<engine::SpriteRenderer> {};

} // namespace Corvend::UITween
