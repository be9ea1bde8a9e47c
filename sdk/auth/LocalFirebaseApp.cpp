/*
 * Reports the dependencies as available from a pool thread, so callers meet the same threading as
 * with Firebase itself.
 */
#include "sdk/auth/LocalFirebaseApp.h"

#include "engine/tasks/WorkerPool.h"

namespace sdk {

void LocalFirebaseApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    if (!continuation) return;
    engine::WorkerPool::Shared().Enqueue([continuation] { continuation(DependencyStatus::Available); });
}

} // namespace sdk
