/*
 * Logs a handler's exception together with its object's name, so that dispatch can go on.
 */
#include "engine/input/ExecuteEvents.h"

#include "engine/core/Log.h"

#include <string>

namespace engine {

void ExecuteEvents::Report(const Component& component, const char* what) {
    Log::Error(std::string("[EventSystem] Handler on ") + component.GetGameObject().Name() + ": " + what);
}

} // namespace engine
