#pragma once

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

#include <cmath>
#include <string>

namespace testing_support {

// A runtime on a manual clock, stepped a frame at a time with a fixed delta.
// At the default 60 frames a second, a 2.5 s wait takes exactly 150 frames.
class FrameDriver {
public:
    static constexpr engine::Ticks SixtyFps = 16667;

    explicit FrameDriver(engine::Ticks delta = SixtyFps) : Delta(delta) {}

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Clock.Advance(Delta);
            Runtime.RunFrame();
        }
    }
    // Steps until at least `seconds` of clock time have passed.
    void StepSeconds(double seconds) {
        Step(static_cast<int>(std::ceil(engine::SecondsToTicks(seconds) / static_cast<double>(Delta))));
    }

    // Registers an empty scene, loads it and steps one frame so it is active.
    engine::Scene& LoadEmptyScene(const std::string& name = "Test") {
        Runtime.Scenes().Register(name, [](engine::Scene&) {}, 0);
        Runtime.Scenes().LoadScene(name);
        Step();
        return *Runtime.Scenes().ActiveScene();
    }

    engine::Ticks Delta;
    engine::ManualClock Clock;
    engine::Runtime Runtime{&Clock};
};

} // namespace testing_support
