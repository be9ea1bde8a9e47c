/*
 * Covers delayed, repeating and named calls, first through a running frame driver and then on a
 * bare Scheduler ticked by hand. The fixture loads an empty scene and puts a Host component on an
 * object, because named calls are made through a component and end with it. Captured counters show
 * how often a callback ran.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

class Host : public Component {};

class SchedulerTest : public ::testing::Test {
protected:
    SchedulerTest() {
        // A scene has to be active before the next line dereferences it.
        driver.LoadEmptyScene("Test");
        object = &driver.Runtime.Scenes().ActiveScene()->CreateObject("Host");
        host = &object->AddComponent<Host>();
    }
    Scheduler& Sched() { return driver.Runtime.GetScheduler(); }
    testing_support::FrameDriver driver;
    GameObject* object = nullptr;
    Host* host = nullptr;
};

TEST_F(SchedulerTest, ScaledAndUnscaledDelays) {
    int scaled = 0, unscaled = 0;
    Sched().After(0.5, [&] { ++scaled; });
    Sched().After(0.5, [&] { ++unscaled; }, TimeKind::Unscaled);
    // Scaled time stands still from here, so thirty frames bring just the unscaled call to its due
    // time.
    driver.Runtime.Time().SetTimeScale(0);
    driver.Step(30);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    driver.Runtime.Time().SetTimeScale(1);
    driver.Step(30);
    EXPECT_EQ(scaled, 1);
}

TEST_F(SchedulerTest, NamedInvokesCancelByName) {
    int a = 0, b = 0;
    host->Invoke("Hide", 1.0, [&] { ++a; });
    host->Invoke("Hide", 2.0, [&] { ++a; });
    host->Invoke("Show", 1.0, [&] { ++b; });
    EXPECT_TRUE(host->IsInvoking("Hide"));
    // One cancel removes both pending calls named "Hide" and leaves "Show" alone.
    host->CancelInvoke("Hide");
    EXPECT_FALSE(host->IsInvoking("Hide"));
    driver.StepSeconds(3);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    // A one-shot call stops counting as invoking once it has run.
    EXPECT_FALSE(host->IsInvoking("Show"));
}

TEST_F(SchedulerTest, CallsDieWithTheirOwnerButNotWhenItIsDisabled) {
    int fired = 0;
    host->Invoke("Ping", 0.1, [&] { ++fired; });
    host->SetEnabled(false);
    driver.StepSeconds(0.2);
    EXPECT_EQ(fired, 1);
    host->InvokeRepeating("Tick", 0, 0.1, [&] { ++fired; });
    auto token = std::make_shared<int>(0);
    // The token ties the call to an owner: once its last reference is gone, the call is dropped.
    // Adding 100 makes a wrongly fired call obvious in the sum.
    Sched().After(0.5, [&] { fired += 100; }, TimeKind::Scaled, token);
    token.reset();
    driver.Runtime.Destroy(*object);
    driver.StepSeconds(1);
    EXPECT_LE(fired, 2); // at most the first repeat before the destroy took effect
}

TEST_F(SchedulerTest, RepeatingCallCanCancelItselfAndZeroDelayWaitsForNextFrame) {
    int ticks = 0;
    // Declared before the call is scheduled so that the callback can capture it by reference and
    // cancel through it.
    ScheduleHandle handle;
    handle = Sched().Every(0, 0, [&] {
        if (++ticks == 3) handle.Cancel();
    });
    driver.Step(10);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(handle.IsActive());

    int nested = 0;
    // The inner call is scheduled while the first frame's calls run, and must wait for the second
    // frame instead of running in the same pass.
    Sched().After(0, [&] { Sched().After(0, [&] { ++nested; }); });
    driver.Step();
    EXPECT_EQ(nested, 0);
    driver.Step();
    EXPECT_EQ(nested, 1);
}

TEST_F(SchedulerTest, EachFrameRunsUntilCancelled) {
    int frames = 0;
    ScheduleHandle h = Sched().EachFrame([&] { ++frames; });
    driver.Step(4);
    h.Cancel();
    driver.Step(4);
    EXPECT_EQ(frames, 4);
}

TEST(SchedulerLifetime, HandleOutlivingItsSchedulerIsHarmless) {
    ScheduleHandle handle;
    {
        Scheduler scheduler;
        // The handle is copied out of the block, so the checks below run after the scheduler has
        // been destroyed.
        handle = scheduler.After(1, [] {});
        EXPECT_TRUE(handle.IsActive());
    }
    EXPECT_FALSE(handle.IsActive());
    handle.Cancel();
}

TEST(SchedulerOrder, EqualDueTimesFireInScheduleOrder) {
    Scheduler scheduler;
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) scheduler.After(1.0, [&order, i] { order.push_back(i); });
    scheduler.After(0.5, [&order] { order.push_back(-1); });
    // One tick passes both due times, so the 0.5 second call, marked -1, must come first although
    // it was added last.
    scheduler.Tick(SecondsToTicks(2), SecondsToTicks(2));
    EXPECT_EQ(order, (std::vector<int>{-1, 0, 1, 2, 3, 4}));
    EXPECT_EQ(scheduler.ActiveCount(), 0u);
}

} // namespace
