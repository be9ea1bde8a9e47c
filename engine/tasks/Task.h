#pragma once

#include "engine/core/Log.h"
#include "engine/tasks/MainThread.h"

#include <cassert>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The result type of tasks that only report completion.
struct Unit {};

enum class TaskStatus { Pending, Succeeded, Failed, Cancelled };

template <class T>
class Task;

namespace detail {
template <class T>
struct TaskState {
    TaskStatus Status = TaskStatus::Pending;
    std::optional<T> Value;
    std::string Error;
    // Continuations receive the task rather than capturing it, so a task that
    // never completes does not keep itself alive through its own callbacks.
    std::vector<std::function<void(const Task<T>&)>> Continuations;
};
} // namespace detail

template <class T>
class TaskSource;

// A handle to an asynchronous operation. The state only changes on the main
// thread (completions from workers are posted through MainThread), so reading it
// needs no lock and continuations always run on the main thread.
template <class T = Unit>
class Task {
public:
    using ValueType = T;

    Task() = default;

    bool IsValid() const { return state != nullptr; }
    TaskStatus Status() const { return state ? state->Status : TaskStatus::Cancelled; }
    bool IsCompleted() const { return Status() != TaskStatus::Pending; }
    bool Succeeded() const { return Status() == TaskStatus::Succeeded; }
    bool Failed() const { return Status() == TaskStatus::Failed; }
    bool IsCancelled() const { return Status() == TaskStatus::Cancelled; }

    // Only valid when Succeeded().
    const T& Result() const {
        assert(Succeeded());
        return *state->Value;
    }
    const std::string& Error() const {
        static const std::string none;
        return state ? state->Error : none;
    }

    // Runs `fn` once the task is complete: at once when it already is, else on the
    // main thread in the call that completes it. An exception thrown by `fn` is
    // logged and swallowed.
    void Then(std::function<void(const Task<T>&)> fn) const {
        if (!fn) return;
        if (!state) {
            Invoke(fn, *this);
            return;
        }
        if (IsCompleted()) {
            Invoke(fn, *this);
            return;
        }
        state->Continuations.push_back([fn = std::move(fn)](const Task<T>& task) { Invoke(fn, task); });
    }

    static Task FromResult(T value) {
        Task t(std::make_shared<detail::TaskState<T>>());
        t.state->Status = TaskStatus::Succeeded;
        t.state->Value = std::move(value);
        return t;
    }
    static Task FromError(std::string error) {
        Task t(std::make_shared<detail::TaskState<T>>());
        t.state->Status = TaskStatus::Failed;
        t.state->Error = std::move(error);
        return t;
    }
    static Task FromCancelled() {
        Task t(std::make_shared<detail::TaskState<T>>());
        t.state->Status = TaskStatus::Cancelled;
        return t;
    }

    bool operator==(const Task& other) const { return state == other.state; }

private:
    friend class TaskSource<T>;
    explicit Task(std::shared_ptr<detail::TaskState<T>> s) : state(std::move(s)) {}

    static void Invoke(const std::function<void(const Task<T>&)>& fn, const Task<T>& task) {
        try {
            fn(task);
        } catch (const std::exception& e) {
            Log::Error(std::string("[Task] Continuation: ") + e.what());
        } catch (...) {
            Log::Error("[Task] Continuation: unknown exception");
        }
    }

    std::shared_ptr<detail::TaskState<T>> state;
};

// The writing side of a Task. Any thread may complete it: off the main thread
// the completion is posted and takes effect at the next drain. The first
// completion wins; later ones return false (or are ignored when posted).
template <class T = Unit>
class TaskSource {
public:
    TaskSource() : state(std::make_shared<detail::TaskState<T>>()) {}

    Task<T> GetTask() const { return Task<T>(state); }

    bool TrySetResult(T value) {
        return Complete([value = std::move(value)](detail::TaskState<T>& s) mutable {
            s.Status = TaskStatus::Succeeded;
            s.Value = std::move(value);
        });
    }
    bool TrySetError(std::string error) {
        return Complete([error = std::move(error)](detail::TaskState<T>& s) mutable {
            s.Status = TaskStatus::Failed;
            s.Error = std::move(error);
        });
    }
    bool TrySetCancelled() {
        return Complete([](detail::TaskState<T>& s) { s.Status = TaskStatus::Cancelled; });
    }

private:
    template <class Fn>
    bool Complete(Fn&& apply) {
        if (!MainThread::IsCurrent()) {
            auto s = state;
            MainThread::Post([s, apply = std::forward<Fn>(apply)]() mutable { Finish(s, apply); });
            return true;
        }
        return Finish(state, apply);
    }

    template <class Fn>
    static bool Finish(const std::shared_ptr<detail::TaskState<T>>& s, Fn& apply) {
        if (s->Status != TaskStatus::Pending) return false;
        apply(*s);
        auto continuations = std::move(s->Continuations);
        s->Continuations.clear();
        Task<T> task(s);
        for (auto& c : continuations) c(task);
        return true;
    }

    std::shared_ptr<detail::TaskState<T>> state;
};

// Completes when every task has completed; fails with the error of the first
// failure to complete, else is cancelled when any was cancelled.
template <class T>
Task<Unit> WhenAll(const std::vector<Task<T>>& tasks) {
    TaskSource<Unit> source;
    if (tasks.empty()) {
        source.TrySetResult({});
        return source.GetTask();
    }
    struct Progress {
        size_t Remaining;
        bool Failed = false;
        bool Cancelled = false;
        std::string Error;
    };
    auto progress = std::make_shared<Progress>(Progress{tasks.size()});
    for (const auto& task : tasks) {
        task.Then([source, progress](const Task<T>& done) mutable {
            if (done.Failed() && !progress->Failed) {
                progress->Failed = true;
                progress->Error = done.Error();
            }
            if (done.IsCancelled()) progress->Cancelled = true;
            if (--progress->Remaining > 0) return;
            if (progress->Failed) source.TrySetError(progress->Error);
            else if (progress->Cancelled) source.TrySetCancelled();
            else source.TrySetResult({});
        });
    }
    return source.GetTask();
}

// Completes with the index of the first task that completes.
template <class T>
Task<size_t> WhenAny(const std::vector<Task<T>>& tasks) {
    TaskSource<size_t> source;
    if (tasks.empty()) {
        source.TrySetCancelled();
        return source.GetTask();
    }
    for (size_t i = 0; i < tasks.size(); ++i) {
        tasks[i].Then([source, i](const Task<T>&) mutable { source.TrySetResult(i); });
    }
    return source.GetTask();
}

} // namespace engine
