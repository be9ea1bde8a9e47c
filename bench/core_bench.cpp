/*
 * Measures two engine costs: a frame in which many components update, and a scheduler that takes,
 * cancels and fires many delayed calls. Both move time by hand, through a ManualClock or a tick
 * count, so the work does not depend on real time.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"
#include "engine/time/Clock.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

class Spinner : public Component {
public:
    float Angle = 0;

protected:
    void Update() override { Angle += GetRuntime().Time().DeltaTime() * 90.f; }
};

// One frame of 5,000 objects with one updating component each.
void BM_UpdateFiveThousandObjects(benchmark::State& state) {
    ManualClock clock;
    Runtime runtime(&clock);
    runtime.Scenes().Register("Bench", [](Scene& scene) {
        for (int i = 0; i < 5000; ++i) scene.CreateObject("Object").AddComponent<Spinner>();
    }, 0);
    runtime.Scenes().LoadScene("Bench");
    clock.Advance(16667);
    // One frame runs before the loop, so first-frame work is not timed.
    runtime.RunFrame();
    for (auto _ : state) {
        clock.Advance(16667);
        runtime.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_UpdateFiveThousandObjects)->Unit(benchmark::kMillisecond);

// 10,000 delayed calls scheduled, half of them cancelled, the rest fired.
void BM_TenThousandDelayedCalls(benchmark::State& state) {
    // The game has one long-lived scheduler, so its tables are warm.
    Scheduler scheduler;
    std::vector<ScheduleHandle> handles;
    handles.reserve(10000);
    int fired = 0;
    Ticks now = 0;
    for (auto _ : state) {
        handles.clear();
        for (int i = 0; i < 10000; ++i) {
            // Delays run from 0 to 0.099 seconds, so the one-second step below makes every call
            // due in the same Tick.
            handles.push_back(scheduler.After(0.001 * (i % 100), [&fired] { ++fired; }));
        }
        // Cancels the even entries, leaving 5,000 calls to fire.
        for (int i = 0; i < 10000; i += 2) handles[i].Cancel();
        now += SecondsToTicks(1);
        scheduler.Tick(now, now);
    }
    // Checks the total over all iterations: three iterations must give 15,000 calls.
    if (fired != 5000 * static_cast<int>(state.iterations())) state.SkipWithError("wrong number of calls fired");
}
BENCHMARK(BM_TenThousandDelayedCalls)->Unit(benchmark::kMillisecond);

} // namespace
