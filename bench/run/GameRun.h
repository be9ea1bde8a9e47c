#pragma once

#include "engine/core/Math.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlContext.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Clock.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace run_bench {

// The whole game as the app runs it headless at 1080 x 1920: its seams
// installed, its scenes registered, every frame drawn into a software
// renderer, on a manual clock of 60 frames a second over a data folder of its
// own. Each frame's wall time (update and drawing) is kept while recording.
class GameRun {
public:
    // Over the data folder `folder`; `fresh` empties it first, as a first launch finds it.
    GameRun(std::filesystem::path folder, bool fresh);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    engine::Runtime& Runtime() { return runtime; }
    void Step(int frames = 1);
    // Steps until `done` holds, at most `seconds` of game time; false when it never did.
    bool StepUntil(const std::function<bool()>& done, double seconds);

    // The shown button whose label reads `label` as drawn.
    engine::GameObject* ButtonLabelled(const std::string& label);
    void Tap(const engine::GameObject& object);
    // Presses at `from`, moves in `steps` frames to `to` and lets go there (screen pixels, y-up).
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps);
    static engine::Vector2 CentreOf(const engine::GameObject& object);

    bool SceneLoading();
    // The scene is active, no load runs and the navigator's cover is gone.
    bool At(std::string_view scene);

    void Record(bool on) { recording = on; }
    // Milliseconds of drawing the current screen whole, the median of `times` draws.
    double FullRedraw(int times);
    // Milliseconds of each frame stepped while recording.
    std::vector<double>& Frames() { return frames; }

private:
    std::filesystem::path folder;
    engine::SdlContext sdl;
    engine::ManualClock clock;
    engine::Runtime runtime{&clock};
    engine::SoftwareRenderer renderer{1080, 1920};
    engine::SceneRenderer sceneRenderer;
    bool recording = false;
    std::vector<double> frames;
};

} // namespace run_bench
