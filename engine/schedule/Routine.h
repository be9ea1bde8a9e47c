#pragma once

#include "engine/time/Clock.h"

#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

namespace detail {
enum class WaitKind { None, NextFrame, ScaledUntil, UnscaledUntil, Condition, EndOfFrame };

// What the running chain of a routine waits for. Shared by a routine and the
// sub-routines it awaits; the innermost suspended one is resumed.
struct RoutineWait {
    WaitKind Kind = WaitKind::None;
    Ticks Until = 0;
    int64_t Frame = 0; // frame in which the wait began
    std::function<bool()> Condition;
    std::coroutine_handle<> Leaf;
    bool Done = false;
    bool Failed = false;
};
} // namespace detail

// A step-wise routine written as a C++20 coroutine:
//
//     Routine Blink() {
//         co_await WaitForSeconds(0.5f);
//         co_await NextFrame();
//     }
//
// Started with Component::StartRoutine; its first step runs inside that call.
// Awaiting another Routine runs it to completion as a sub-routine.
class Routine {
public:
    struct promise_type {
        detail::RoutineWait* Wait = nullptr;
        std::coroutine_handle<> Continuation;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.Continuation && p.Wait && !p.Wait->Failed) return p.Continuation;
                if (p.Wait && !p.Continuation) p.Wait->Done = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(handle); }
    Handle Release() { return std::exchange(handle, {}); }

    // Awaiting a routine runs it as a sub-routine of the awaiting one.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        handle.promise().Continuation = parent;
        handle.promise().Wait = parent.promise().Wait;
        return handle;
    }
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

namespace detail {
// Frame and time readings for the wait awaiters; set by the runtime each frame.
struct RoutineClock {
    static int64_t Frame;
    static Ticks Scaled;
    static Ticks Unscaled;
};

struct WaitAwaiter {
    WaitKind Kind;
    Ticks Duration = 0;
    std::function<bool()> Condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        RoutineWait* w = h.promise().Wait;
        w->Kind = Kind;
        w->Frame = RoutineClock::Frame;
        w->Leaf = h;
        w->Condition = std::move(Condition);
        if (Kind == WaitKind::ScaledUntil) w->Until = RoutineClock::Scaled + Duration;
        if (Kind == WaitKind::UnscaledUntil) w->Until = RoutineClock::Unscaled + Duration;
    }
    void await_resume() const noexcept {}
};
} // namespace detail

// Resumes in the routine phase of the next frame.
inline detail::WaitAwaiter NextFrame() { return {detail::WaitKind::NextFrame, 0, {}}; }
// Resumes after the frame has been rendered.
inline detail::WaitAwaiter EndOfFrame() { return {detail::WaitKind::EndOfFrame, 0, {}}; }
// Resumes in the first later frame whose scaled time has advanced by `seconds`.
inline detail::WaitAwaiter WaitForSeconds(double seconds) {
    return {detail::WaitKind::ScaledUntil, SecondsToTicks(seconds), {}};
}
// Same in unscaled (real) time.
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
    return {detail::WaitKind::UnscaledUntil, SecondsToTicks(seconds), {}};
}
// Resumes in the first later frame in which `condition` holds; it is checked once per frame.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {detail::WaitKind::Condition, 0, std::move(condition)};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return {detail::WaitKind::Condition, 0, [c = std::move(condition)] { return !c(); }};
}

} // namespace engine
