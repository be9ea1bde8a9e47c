#include "engine/tasks/TaskUtils.h"

namespace engine {

Task<Unit> Delay(Scheduler& scheduler, double seconds, TimeKind kind, CancellationToken token) {
    TaskSource<Unit> source;
    ScheduleHandle timer = scheduler.After(seconds, [source]() mutable { source.TrySetResult({}); }, kind);
    if (token.CanBeCancelled()) {
        token.Register([source, timer]() mutable {
            // Cancellation may come from any thread; the timer lives on the main thread.
            MainThread::Post([timer]() mutable { timer.Cancel(); });
            source.TrySetCancelled();
        });
    }
    return source.GetTask();
}

} // namespace engine
