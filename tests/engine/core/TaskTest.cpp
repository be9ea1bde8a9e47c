/*
 * Exercises tasks from completion to continuation: results set on worker threads, combined tasks,
 * timeouts, cancellation, the worker pool and a coroutine that waits for a task. A completion made
 * on another thread is posted to a main-thread queue and takes effect when that queue is drained,
 * either by a driver step or by DrainUntil. Completions made on the main thread take effect at
 * once, which is why many tests check a result without stepping.
 */
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/MainThread.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskUtils.h"
#include "engine/tasks/WorkerPool.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

using namespace engine;

namespace {

// Drains the main-thread queue until `done` holds, for at most ten seconds.
template <class Pred>
bool DrainUntil(Pred done) {
    // A steady clock keeps the limit right even if the system time is changed during the wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        MainThread::Drain();
        std::this_thread::yield();
    }
    return true;
}

class TaskTest : public ::testing::Test {
protected:
    testing_support::FrameDriver driver;
};

TEST_F(TaskTest, WorkerCompletionTakesEffectOnTheMainThreadAtTheDrain) {
    TaskSource<int> source;
    Task<int> task = source.GetTask();
    bool onMain = false;
    int seen = 0;
    task.Then([&](const Task<int>& t) {
        onMain = MainThread::IsCurrent();
        seen = t.Result();
    });
    // The thread gets its own copy of the source, which still completes the same task; mutable
    // lets the lambda call a changing method on that copy.
    std::thread worker([source]() mutable { source.TrySetResult(42); });
    // Joining first guarantees that the completion has been posted, so the pending count below
    // does not depend on timing.
    worker.join();
    EXPECT_FALSE(task.IsCompleted()); // posted, not yet applied
    EXPECT_EQ(MainThread::PendingCount(), 1u);
    driver.Step();
    EXPECT_TRUE(task.Succeeded());
    EXPECT_TRUE(onMain);
    EXPECT_EQ(seen, 42);
}

TEST_F(TaskTest, FirstCompletionWinsAndLateContinuationsRunAtOnce) {
    TaskSource<std::string> source;
    EXPECT_TRUE(source.TrySetError("no network"));
    EXPECT_FALSE(source.TrySetResult("late"));
    int calls = 0;
    // The task has already failed, so the continuation runs inside this call and no step is
    // needed.
    source.GetTask().Then([&](const Task<std::string>& t) {
        ++calls;
        EXPECT_EQ(t.Error(), "no network");
    });
    EXPECT_EQ(calls, 1);
}

TEST_F(TaskTest, AbandonedPendingTaskFreesItsContinuations) {
    auto marker = std::make_shared<int>(0);
    // Watches the counter without owning it, so it expires once the last continuation holding the
    // marker is freed.
    std::weak_ptr<int> watch = marker;
    {
        TaskSource<int> source;
        Task<int> task = source.GetTask();
        task.Then([marker](const Task<int>&) { ++*marker; });
        auto all = WhenAll(std::vector<Task<int>>{task});
        all.Then([marker](const Task<Unit>&) { ++*marker; });
        // With the local reference gone, the two continuations are the remaining owners.
        marker.reset();
    }
    EXPECT_TRUE(watch.expired());
}

TEST_F(TaskTest, WhenAllAndWhenAny) {
    TaskSource<int> a, b;
    auto all = WhenAll(std::vector<Task<int>>{a.GetTask(), b.GetTask()});
    auto any = WhenAny(std::vector<Task<int>>{a.GetTask(), b.GetTask()});
    b.TrySetResult(2);
    EXPECT_TRUE(any.Succeeded());
    // The result is the index of the task that finished first, so 1 stands for b, not for its
    // value 2.
    EXPECT_EQ(any.Result(), 1u);
    EXPECT_FALSE(all.IsCompleted());
    // A single failure is enough to settle the combined task, with that task's error text.
    a.TrySetError("bad");
    EXPECT_TRUE(all.Failed());
    EXPECT_EQ(all.Error(), "bad");
    // With nothing to wait for, the combined task is complete from the start.
    EXPECT_TRUE(WhenAll(std::vector<Task<int>>{}).Succeeded());
}

TEST_F(TaskTest, TimeoutFailsAPendingTaskAndLeavesAFastOneAlone) {
    TaskSource<int> slow, fast;
    auto slowTimed = WithTimeout(driver.Runtime.GetScheduler(), slow.GetTask(), 0.5);
    auto fastTimed = WithTimeout(driver.Runtime.GetScheduler(), fast.GetTask(), 0.5);
    // Ten frames stay short of the half-second limit, so the fast task still finishes in time.
    driver.Step(10);
    fast.TrySetResult(7);
    EXPECT_TRUE(fastTimed.Succeeded());
    driver.StepSeconds(0.5);
    EXPECT_TRUE(slowTimed.Failed());
    EXPECT_NE(slowTimed.Error().find("timeout"), std::string::npos);
    slow.TrySetResult(1); // too late: ignored
    EXPECT_TRUE(slowTimed.Failed());
}

TEST_F(TaskTest, DelayCompletesOrIsCancelled) {
    CancellationTokenSource cts;
    auto delayed = Delay(driver.Runtime.GetScheduler(), 1.0);
    auto cancelled = Delay(driver.Runtime.GetScheduler(), 1.0, TimeKind::Unscaled, cts.Token());
    int callbacks = 0;
    cts.Token().Register([&] { ++callbacks; });
    cts.Cancel();
    // The second cancel has to be a no-op, or the callback count would reach 2.
    cts.Cancel();
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(cancelled.IsCancelled());
    driver.StepSeconds(1.0);
    EXPECT_TRUE(delayed.Succeeded());
    // A token cancelled already runs a new callback at once.
    cts.Token().Register([&] { ++callbacks; });
    EXPECT_EQ(callbacks, 2);
}

TEST_F(TaskTest, WorkerPoolRunsOffTheMainThreadAndReportsExceptions) {
    WorkerPool pool(2);
    // Atomic because a worker writes it and the main thread reads it.
    std::atomic<bool> offMain{false};
    auto ok = pool.Run<int>([&] {
        offMain = !MainThread::IsCurrent();
        return 5;
    });
    auto bad = pool.Run<int>([]() -> int { throw std::runtime_error("disk full"); });
    // Results may be read only after both completions have been drained, so a timeout ends the
    // test here.
    ASSERT_TRUE(DrainUntil([&] { return ok.IsCompleted() && bad.IsCompleted(); }));
    EXPECT_TRUE(offMain);
    EXPECT_EQ(ok.Result(), 5);
    // The exception is caught on the worker and its message becomes the task's error.
    EXPECT_EQ(bad.Error(), "disk full");
}

class Host : public Component {};

// The task is taken by value so that the coroutine keeps its own copy while suspended; the target
// of out must outlive the routine.
Routine AwaitTask(Task<int> task, int* out) {
    co_await WaitForTask(task);
    *out = task.Result();
}

TEST_F(TaskTest, RoutineAwaitsATask) {
    driver.LoadEmptyScene("T");
    auto& host = driver.Runtime.Scenes().ActiveScene()->CreateObject("H").AddComponent<Host>();
    TaskSource<int> source;
    int out = 0;
    host.StartRoutine(AwaitTask(source.GetTask(), &out));
    driver.Step(3);
    EXPECT_EQ(out, 0);
    source.TrySetResult(9);
    // The routine resumes during a frame, not inside TrySetResult.
    driver.Step();
    EXPECT_EQ(out, 9);
}

TEST(AtomicFlags, WorkerSetFlagIsSeenByThePollingThread) {
    std::atomic<bool> ready{false};
    int payload = 0;
    std::thread worker([&] {
        // A plain int is enough: the release store after this write, paired with the acquire load
        // that sees true, makes 17 visible to the reader.
        payload = 17;
        ready.store(true, std::memory_order_release);
    });
    while (!ready.load(std::memory_order_acquire)) std::this_thread::yield();
    EXPECT_EQ(payload, 17);
    worker.join();
}

} // namespace
