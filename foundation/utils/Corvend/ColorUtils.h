/*
 * Copies a colour with its alpha replaced, leaving the caller's unchanged.
 */
#pragma once

#include "engine/core/Math.h"

namespace Corvend::Utils {

class ColorUtils {
public:
    static engine::Color WithNewA(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }
};

} // namespace Corvend::Utils
