/*
 * Hands each breadcrumb to the installed writer, or else to the log.
 */
#include "foundation/core/CrashBreadcrumbs.h"

#include "engine/core/Log.h"

void CrashBreadcrumbs::Write(const std::string& message) {
    if (Writer) {
        Writer(message);
        return;
    }
    engine::Log::Info("[Breadcrumb] " + message);
}
