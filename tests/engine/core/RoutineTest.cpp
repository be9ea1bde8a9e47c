/*
 * Checks coroutine routines that belong to a component: when each kind of wait resumes, how
 * nesting works, and what ends a routine. StartRoutine runs the body up to its first wait, and
 * stepping the driver resumes it later. Results leave the routines through pointers to the tests'
 * locals, and counters raised by destructors inside the coroutine frames show that a stopped
 * routine was really torn down. The runner's counts, total and per owner, are checked against
 * those teardowns.
 */
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Routine.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;

namespace {

// Adds nothing to Component; it only gives routines an owner.
class Host : public Component {};

// Counts how many routine frames were torn down, to prove stopping runs destructors.
struct Guard {
    // Not owned: it points at a test's local, which has to outlive the routine.
    int* counter;
    explicit Guard(int* c) : counter(c) {}
    ~Guard() { ++*counter; }
};

class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() {
        driver.LoadEmptyScene("Test");
        object = &driver.Runtime.Scenes().ActiveScene()->CreateObject("Host");
        host = &object->AddComponent<Host>();
    }
    int64_t Frame() { return driver.Runtime.Time().FrameCount(); }

    testing_support::FrameDriver driver;
    GameObject* object = nullptr;
    Host* host = nullptr;
};

// The value shows how far the body got: 1 before the wait and 2 after it.
Routine Mark(int* step, double seconds) {
    *step = 1;
    co_await WaitForSeconds(seconds);
    *step = 2;
}

TEST_F(RoutineTest, FirstStepRunsInsideStartAndWaitEndsOnTheExactFrame) {
    int step = 0;
    int64_t startFrame = Frame();
    host->StartRoutine(Mark(&step, 2.5));
    EXPECT_EQ(step, 1);
    // At 60 frames a second 2.5 seconds are 150 frames, so the wait must still hold after 149 and
    // end on the next.
    driver.Step(149);
    EXPECT_EQ(step, 1);
    driver.Step();
    EXPECT_EQ(step, 2);
    EXPECT_EQ(Frame() - startFrame, 150);
}

// Each entry in out marks one wait that has ended, so the size of out tells which wait the routine
// is on.
Routine Waits(std::vector<std::string>* out, bool* flag) {
    co_await NextFrame();
    out->push_back("next");
    co_await WaitUntil([flag] { return *flag; });
    out->push_back("until");
    co_await EndOfFrame();
    out->push_back("end");
    co_await WaitForSecondsRealtime(1.0);
    out->push_back("real");
}

TEST_F(RoutineTest, WaitKindsResumeWhereTheyShould) {
    std::vector<std::string> out;
    bool flag = false;
    bool rendered = false;
    driver.Runtime.RenderHook = [&](Runtime&) { rendered = true; };
    host->StartRoutine(Waits(&out, &flag));
    EXPECT_TRUE(out.empty());
    driver.Step();
    EXPECT_EQ(out, (std::vector<std::string>{"next"}));
    driver.Step(5);
    EXPECT_EQ(out.size(), 1u);
    flag = true;
    rendered = false;
    // Checked while rendering: "until" is already in but "end" is not, so EndOfFrame resumes after
    // the render hook of the same frame.
    driver.Runtime.RenderHook = [&](Runtime&) { rendered = true; EXPECT_EQ(out.size(), 2u); };
    driver.Step();
    driver.Runtime.RenderHook = nullptr;
    EXPECT_TRUE(rendered);
    EXPECT_EQ(out, (std::vector<std::string>{"next", "until", "end"}));
    // Real-time waits ignore the time scale.
    driver.Runtime.Time().SetTimeScale(0);
    // One second is 60 frames: 59 are too few, and the two that follow leave one frame of slack.
    driver.Step(59);
    EXPECT_EQ(out.size(), 3u);
    driver.Step(2);
    EXPECT_EQ(out.back(), "real");
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScale) {
    int step = 0;
    driver.Runtime.Time().SetTimeScale(0.5f);
    host->StartRoutine(Mark(&step, 1.0));
    // At half speed one scaled second takes about 120 frames, so 100 are too few and 121 are
    // enough.
    driver.Step(100);
    EXPECT_EQ(step, 1);
    driver.Step(21);
    EXPECT_EQ(step, 2);
}

Routine Child(std::vector<int>* out) {
    out->push_back(2);
    co_await NextFrame();
    out->push_back(3);
}
Routine Parent(std::vector<int>* out) {
    out->push_back(1);
    co_await Child(out);
    out->push_back(4);
}

TEST_F(RoutineTest, AwaitedSubRoutineRunsToCompletionFirst) {
    std::vector<int> out;
    host->StartRoutine(Parent(&out));
    // The first step runs through the parent into the child and stops at the child's wait. One
    // frame later the child ends and the parent goes on in that same frame, giving 3 and 4
    // together.
    EXPECT_EQ(out, (std::vector<int>{1, 2}));
    driver.Step();
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(driver.Runtime.Routines().Count(), 0u);
}

// The guard lives in the coroutine frame. The loop never ends by itself, so the counter rises only
// when the frame is destroyed from outside.
Routine Forever(int* torn) {
    Guard guard(torn);
    for (;;) co_await NextFrame();
}

TEST_F(RoutineTest, RoutinesEndWhenStoppedOrWhenTheirOwnerGoes) {
    int torn = 0;
    auto byHandle = host->StartRoutine(Forever(&torn));
    host->StartRoutine("named", Forever(&torn));
    driver.Step();
    host->StopRoutine(byHandle);
    EXPECT_FALSE(host->IsRoutineRunning(byHandle));
    host->StopRoutine("named");
    driver.Step();
    EXPECT_EQ(torn, 2);

    // Disabling the component keeps them; deactivating the object or destroying it ends them.
    host->StartRoutine(Forever(&torn));
    host->SetEnabled(false);
    driver.Step();
    EXPECT_EQ(driver.Runtime.Routines().CountFor(host), 1u);
    object->SetActive(false);
    // Checked without a Step: deactivation tears the routine down inside SetActive.
    EXPECT_EQ(torn, 3);
    object->SetActive(true);
    host->SetEnabled(true);
    host->StartRoutine(Forever(&torn));
    // Destroying the object, unlike deactivating it, needs the following Step before the counter
    // moves.
    driver.Runtime.Destroy(*object);
    driver.Step();
    EXPECT_EQ(torn, 4);
    EXPECT_EQ(driver.Runtime.Routines().Count(), 0u);
}

// When its frame is torn down it stops a routine of the same owner and starts one of another.
struct Meddler {
    Host* host;
    RoutineHandle* sibling;
    Host* other;
    int* torn;
    // Runs while the runner is itself stopping this owner's routines, so it changes the set of
    // routines in the middle of that work. The sibling may or may not have been stopped already.
    ~Meddler() {
        host->StopRoutine(*sibling);
        other->StartRoutine(Forever(torn));
    }
};

Routine Meddles(Host* host, RoutineHandle* sibling, Host* other, int* torn) {
    Meddler meddler{host, sibling, other, torn};
    for (;;) co_await NextFrame();
}

TEST_F(RoutineTest, StoppingOneOwnersRoutinesLeavesTheOthersAndTheCountsFollow) {
    std::vector<Host*> hosts;
    // All owners sit on the same object, so the counts below separate routines by component and
    // not by object.
    for (int i = 0; i < 50; ++i) hosts.push_back(&object->AddComponent<Host>());
    int torn = 0;
    for (Host* h : hosts)
        for (int i = 0; i < 3; ++i) h->StartRoutine(Forever(&torn));
    RoutineRunner& routines = driver.Runtime.Routines();
    EXPECT_EQ(routines.Count(), 150u);
    routines.StopAll(hosts[7]);
    // Each of the 50 owners has 3 routines; stopping one owner tears down exactly its 3 and leaves
    // 147 after the next frame.
    EXPECT_EQ(torn, 3);
    EXPECT_EQ(routines.CountFor(hosts[7]), 0u);
    EXPECT_EQ(routines.CountFor(hosts[8]), 3u);
    driver.Step();
    EXPECT_EQ(routines.Count(), 147u);

    // Stopping may stop and start routines as their frames are torn down.
    RoutineHandle sibling = hosts[9]->StartRoutine(Forever(&torn));
    hosts[9]->StartRoutine(Meddles(hosts[9], &sibling, hosts[10], &torn));
    routines.StopAll(hosts[9]);
    EXPECT_EQ(routines.CountFor(hosts[9]), 0u);
    // Its own 3 routines plus the one started by the destructor.
    EXPECT_EQ(routines.CountFor(hosts[10]), 4u);
    driver.Step();
    // The 3 from the first stop, then this owner's 3 and the sibling. The routine holding the
    // Meddler has no Guard and adds nothing.
    EXPECT_EQ(torn, 3 + 4);
    EXPECT_EQ(routines.Count(), 147u - 3 + 1);
}

Routine StopsItself(Host* host, RoutineHandle* self, int* torn, int* after) {
    Guard guard(torn);
    co_await NextFrame();
    host->StopRoutine(*self);
    ++*after; // the current step still finishes
    co_await NextFrame();
    ++*after;
}

TEST_F(RoutineTest, ARoutineCanStopItselfDuringItsStep) {
    int torn = 0, after = 0;
    RoutineHandle handle;
    // The routine gets the address of handle because the handle is assigned only after the first
    // step has run. It reads it after its first wait, when the value is in place.
    handle = host->StartRoutine(StopsItself(host, &handle, &torn, &after));
    driver.Step(3);
    // The second increment stands behind another wait, which a stopped routine does not come back
    // from.
    EXPECT_EQ(after, 1);
    EXPECT_EQ(torn, 1);
}

Routine Throws() {
    // The wait moves the throw out of StartRoutine and into a frame driven by the runtime.
    co_await NextFrame();
    throw std::runtime_error("routine failed");
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineWithALogLine) {
    LogCapture capture;
    host->StartRoutine(Throws());
    driver.Step(2);
    EXPECT_TRUE(capture.Contains("routine failed"));
    EXPECT_EQ(driver.Runtime.Routines().Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    LogCapture capture;
    int step = 0;
    object->SetActive(false);
    EXPECT_FALSE(host->StartRoutine(Mark(&step, 1)).IsValid());
    // Still 0, so not even the part before the first wait ran.
    EXPECT_EQ(step, 0);
    EXPECT_TRUE(capture.Contains("inactive"));
}

} // namespace
