/*
 * Turns the engine's log off through its own switch.
 */
#include "foundation/utils/DisableEngineLogger.h"

#include "engine/core/Log.h"

void DisableEngineLogger::DisableLogging() { engine::Log::SetEnabled(false); }
