/*
 * Answers the dependency check with a preset status, either directly, from a new thread or when
 * the test chooses.
 */
#include "sdk/auth/FakeFirebaseApp.h"

#include <thread>

namespace sdk {

void FakeFirebaseApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    Calls.Record("CheckAndFixDependenciesAsync");
    if (!continuation) return;
    if (Hold) {
        // Hold takes precedence over OnWorkerThread, and a second held call replaces the first.
        Held = std::move(continuation);
        return;
    }
    if (OnWorkerThread) {
        std::thread([continuation, status = Status] { continuation(status); }).detach();
        return;
    }
    continuation(Status);
}

} // namespace sdk
