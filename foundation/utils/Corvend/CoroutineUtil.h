#pragma once

#include "engine/schedule/Routine.h"

namespace Corvend::Utils {

class CoroutineUtil {
public:
    // A wait in real time, unaffected by the game's time scale; await it from a routine.
    static engine::Routine WaitForRealSeconds(float seconds);
};

} // namespace Corvend::Utils
