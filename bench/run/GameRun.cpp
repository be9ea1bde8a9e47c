/*
 * Starts the game inside the benchmark process and plays it through simulated pointer input. The
 * constructor prepares the process-wide services, installs the drawing hook and loads the first
 * scene, but runs no frame; the caller does that by stepping. Tap, Drag and StepUntil all go
 * through Step, the one place that advances the clock and records frame times. The destructor
 * unloads the scenes before it stops the background services.
 */
#include "GameRun.h"

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Assets.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/platform/SaveWriter.h"
#include "engine/render/SpriteRasterCache.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/utils/DisableEngineLogger.h"
#include "play/tutorial/GamePlayUI.h"
#include "services/InternetChecker.h"
#include "screens/scenario/ShownText.h"
#include "screens/ScreenScenes.h"
#include "shell/navigation/GameScenes.h"
#include "shell/navigation/NavigationController.h"
#include "shell/navigation/SnapLoading.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace run_bench {

namespace {

const engine::Color ClearColor = engine::Color::FromRgba8(0x1B, 0x24, 0x40);
constexpr engine::Vector2 Screen{1080, 1920};

} // namespace

// The parameter hides the member and has been moved from, so the body must write this->folder; the
// bare name would refer to the emptied argument.
GameRun::GameRun(std::filesystem::path folder, bool fresh) : folder(std::move(folder)) {
    if (fresh) std::filesystem::remove_all(this->folder);
    std::filesystem::create_directories(this->folder);
    // The figures are the game's, not the terminal's.
    DisableEngineLogger::DisableLogging();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Figures that do not hang on the machine's network: the connection probe stays on it.
    setenv(InternetChecker::ProbeAddressVariable, "127.0.0.1", 1);
    // Set before the preferences are opened and the sprite list's path is asked for, so that both
    // belong to this run's folder.
    engine::DataFolder::Set(this->folder);
    // As the app does: saves are written off the frame.
    engine::SaveWriter::Shared().SetMode(engine::SaveWriter::Mode::Background);
    engine::Preferences& preferences = engine::Preferences::Open();
    // A player who has seen the tutorial: Continue leads home.
    preferences.SetInt(Corvend::Tutorial::GamePlayUI::TutorialShownKey, 1);
    preferences.Save();
    app::GameApp::InstallSeams();
    // A fixed seed gives each run the same random sequence, so figures from two runs can be
    // compared.
    engine::Random::Shared().Seed(11);
    engine::Input::Of(runtime).SetScreenSize(Screen);
    // As the app does: the sprites the last launch drew are made while the loading runs.
    engine::SpriteRasterCache::Shared().Start(engine::DataFolder::File(engine::SpriteRasterCache::FileName),
                                              engine::Assets::PathOf("sprites"));
    // The hook captures this object's address, so it is cleared in the destructor, and the class
    // cannot be copied.
    runtime.RenderHook = [this](engine::Runtime& r) { sceneRenderer.Render(r, renderer, ClearColor); };
    ScreenScenes::Register(runtime);
    runtime.Scenes().LoadScene(ScreenScenes::FirstScene());
    GameScenes::CreateNavigation(runtime);
}

GameRun::~GameRun() {
    runtime.Scenes().UnloadAll();
    // Gives the unload one more frame while the hook and the services still work. The save writer
    // shuts down only afterwards, so saves queued in that frame are included.
    Step();
    runtime.RenderHook = nullptr;
    // What waits is written, so the next launch finds it.
    engine::SaveWriter::Shared().Shutdown();
    engine::SpriteRasterCache::Shared().Stop();
}

void GameRun::Step(int count) {
    for (int i = 0; i < count; ++i) {
        // One sixtieth of a second in microseconds. The clock moves before the frame runs, so the
        // frame sees the new time.
        clock.Advance(16667);
        const auto start = std::chrono::steady_clock::now();
        runtime.RunFrame();
        const auto end = std::chrono::steady_clock::now();
        if (recording) frames.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
}

bool GameRun::StepUntil(const std::function<bool()>& done, double seconds) {
    // The condition is tested before each step, so no frame runs if it already holds. The bound is
    // inclusive: 5 seconds allow up to 301 frames, and 0 seconds still allow one.
    for (int i = 0; i <= static_cast<int>(seconds * 60); ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

engine::GameObject* GameRun::ButtonLabelled(const std::string& label) {
    for (engine::Scene* scene : {runtime.Scenes().ActiveScene(), &runtime.Scenes().PersistentScene()}) {
        if (scene == nullptr) continue;
        for (const auto& root : scene->Roots()) {
            if (!root->ActiveInHierarchy()) continue;
            for (engine::Text* text : root->GetComponentsInChildren<engine::Text>()) {
                if (!scenario::ShownText::Visible(*text) || scenario::ShownText::AsDrawn(*text) != label) continue;
                // Climbs from the text's own object to the nearest one with a usable button. A
                // disabled button is passed over, and if none is found the search goes on with the
                // next text.
                for (engine::GameObject* o = &text->GetGameObject(); o != nullptr; o = o->Parent())
                    if (auto* button = o->GetComponent<engine::Button>(); button != nullptr && button->IsActiveAndEnabled())
                        return o;
            }
        }
    }
    return nullptr;
}

engine::Vector2 GameRun::CentreOf(const engine::GameObject& object) {
    const engine::Transform& t = object.GetTransform();
    // The centre of the rect, not the object's position, which depends on the pivot.
    return t.TransformPoint(t.LocalRect().Center());
}

void GameRun::Tap(const engine::GameObject& object) {
    const engine::Vector2 at = CentreOf(object);
    engine::Input& input = engine::Input::Of(runtime);
    input.PointerDown(at, 0);
    // Press and release fall in separate frames, so the game handles each on its own.
    Step();
    input.PointerUp(at, 0);
    Step();
}

void GameRun::Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
    engine::Input& input = engine::Input::Of(runtime);
    input.PointerDown(from, 0);
    Step();
    for (int i = 1; i <= steps; ++i) {
        // Starts at 1 because the press already stands at the first point. With 14 steps the moves
        // go from 1/14 to exactly the end, and the whole drag takes 16 frames.
        input.PointerMove(engine::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)), 0);
        Step();
    }
    input.PointerUp(to, 0);
    Step();
}

double GameRun::FullRedraw(int times) {
    std::vector<double> spent;
    for (int i = 0; i < times; ++i) {
        renderer.Invalidate();
        const auto start = std::chrono::steady_clock::now();
        // Draws without running a frame, so the game does not move on and nothing is added to the
        // recorded frames.
        sceneRenderer.Render(runtime, renderer, ClearColor);
        spent.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(spent.begin(), spent.end());
    return spent.empty() ? 0 : spent[spent.size() / 2];
}

bool GameRun::SceneLoading() { return runtime.Scenes().IsLoading(); }

bool GameRun::At(std::string_view scene) {
    if (runtime.Scenes().ActiveSceneName() != scene || SceneLoading()) return false;
    const NavigationController* navigation = NavigationController::Instance();
    // With no navigator, or none of its cover left, nothing hides the scene and it counts as
    // reached.
    const SnapLoading* cover = navigation != nullptr ? navigation->snapLoading.Get() : nullptr;
    return cover == nullptr || !cover->GetGameObject().ActiveInHierarchy();
}

} // namespace run_bench
