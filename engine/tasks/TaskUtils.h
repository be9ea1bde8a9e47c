#pragma once

#include "engine/schedule/Routine.h"
#include "engine/schedule/Scheduler.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

#include <sstream>

namespace engine {

// Completes after `seconds` (unscaled by default), or as Cancelled when the token fires first.
Task<Unit> Delay(Scheduler& scheduler, double seconds, TimeKind kind = TimeKind::Unscaled,
                 CancellationToken token = {});

// Completes as `task` does, or fails with "timeout after N s" when it has not completed in time.
template <class T>
Task<T> WithTimeout(Scheduler& scheduler, const Task<T>& task, double seconds) {
    if (task.IsCompleted()) return task;
    TaskSource<T> source;
    ScheduleHandle timer = scheduler.After(
        seconds,
        [source, seconds]() mutable {
            std::ostringstream text;
            text << "timeout after " << seconds << " s";
            source.TrySetError(text.str());
        },
        TimeKind::Unscaled);
    task.Then([source, timer](const Task<T>& done) mutable {
        ScheduleHandle t = timer;
        t.Cancel();
        if (done.Succeeded()) source.TrySetResult(done.Result());
        else if (done.Failed()) source.TrySetError(done.Error());
        else source.TrySetCancelled();
    });
    return source.GetTask();
}

// Inside a Routine: `co_await WaitForTask(task);` resumes in the first frame after the task completed.
template <class T>
detail::WaitAwaiter WaitForTask(const Task<T>& task) {
    return WaitUntil([task] { return task.IsCompleted(); });
}

} // namespace engine
