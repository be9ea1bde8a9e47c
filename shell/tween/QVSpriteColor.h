/*
 * Runs the two-colour tween on a world sprite, writing its Color field.
 */
#pragma once

#include "engine/render/SpriteRenderer.h"
#include "shell/tween/QVTargetColorTween.h"

namespace Corvend::UITween {

class QVSpriteColor final : public QVTargetColorTween<engine::SpriteRenderer> {};

} // namespace Corvend::UITween
