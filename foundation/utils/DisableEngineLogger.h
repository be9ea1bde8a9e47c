#pragma once

// Silences the engine's log at the earliest start-up stage, so no line of the
// game reaches the device log. Crash breadcrumbs and analytics do not go
// through that log.
class DisableEngineLogger {
public:
    static void DisableLogging();
};
