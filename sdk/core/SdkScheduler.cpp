/*
 * Passes a delayed answer to whichever queue is available, so callers need not know whether a
 * runtime exists.
 */
#include "sdk/core/SdkScheduler.h"

#include "engine/scene/Runtime.h"
#include "engine/tasks/MainThread.h"

namespace sdk {

void SdkScheduler::After(double seconds, std::function<void()> answer) {
    if (engine::Runtime* runtime = engine::Runtime::Current()) {
        runtime->GetScheduler().After(seconds, std::move(answer), engine::TimeKind::Unscaled);
        return;
    }
    // The delay is dropped here: After(2.5, f) then behaves like Soon(f).
    engine::MainThread::Post(std::move(answer));
}

void SdkScheduler::Soon(std::function<void()> answer) { engine::MainThread::Post(std::move(answer)); }

} // namespace sdk
