#include "app/GameApp.h"

#include "app/WindowIcon.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Assets.h"
#include "engine/net/WebClient.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/platform/SaveWriter.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlContext.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRasterCache.h"
#include "engine/render/WindowRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/tasks/MainThread.h"
#include "engine/tasks/WorkerPool.h"
#include "engine/time/Clock.h"
#include "foundation/utils/DisableEngineLogger.h"
#include "liveops/LiveOpsSeams.h"
#include "offers/OffersSeams.h"
#include "play/progress/GameProgressTracker.h"
#include "sdk/core/JournalWriter.h"
#include "services/ServicesSeams.h"
#include "shell/audio/ProfileShellHooks.h"
#include "screens/ScreenScenes.h"
#include "shell/navigation/GameScenes.h"
#include "shop/ShopSeams.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace app {

namespace {

const engine::Color ClearColor = engine::Color::FromRgba8(0x1B, 0x24, 0x40);
constexpr engine::Ticks HeadlessFrame = 16667; // 60 frames a second

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

void NoWindow(const std::string& reason) {
    std::fprintf(stderr, "tilvaro: cannot open a window (%s); run with --headless to play without one\n",
                 reason.c_str());
}

engine::Vector2 WindowSize(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Feeds the mouse (a held button is a touch), touch fingers and the back key to the engine's input.
void FeedPointer(const SDL_Event& event, engine::Input& input, SDL_Window* window) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) return;
        {
            engine::Vector2 at = input.WindowToScreen({static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                                                      WindowSize(window));
            if (event.type == SDL_MOUSEBUTTONDOWN) input.PointerDown(at, engine::Input::MousePointerId);
            else input.PointerUp(at, engine::Input::MousePointerId);
        }
        return;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        input.PointerMove(input.WindowToScreen({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
                                               WindowSize(window)),
                          engine::Input::MousePointerId);
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        engine::Vector2 at = input.NormalizedToScreen({event.tfinger.x, event.tfinger.y});
        int id = static_cast<int>(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) input.PointerDown(at, id);
        else if (event.type == SDL_FINGERMOTION) input.PointerMove(at, id);
        else input.PointerUp(at, id);
        return;
    }
    case SDL_KEYDOWN:
        // Escape (or a device's own back key) is the phone's back button.
        if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
            input.PressBack();
        return;
    case SDL_MOUSEWHEEL: {
        float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        input.Scroll({sign * event.wheel.x, sign * event.wheel.y});
        return;
    }
    default: return;
    }
}

// Handles the window's events; returns false when the player closed the window.
bool PumpEvents(engine::Runtime& runtime, engine::WindowRenderer& window) {
    engine::Input& input = engine::Input::Of(runtime);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) return false;
        if (event.type != SDL_WINDOWEVENT) {
            FeedPointer(event, input, window.Window());
            continue;
        }
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: runtime.SendApplicationFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input.CancelAll();
            runtime.SendApplicationFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            runtime.SendApplicationPause(true);
            // A paused game may be ended without another word: what it saved goes to disk now.
            engine::SaveWriter::Shared().Flush(std::chrono::seconds(2));
            break;
        case SDL_WINDOWEVENT_RESTORED: runtime.SendApplicationPause(false); break;
        case SDL_WINDOWEVENT_EXPOSED: window.Expose(); break;
        default: break;
        }
    }
    return true;
}

// Ends, whichever way Run returns and after the scenes are gone, every thread
// the game started, before the objects those threads use are destroyed:
// transfers are aborted, workers joined, waiting saves written, journals flushed.
class OrderlyShutdown {
public:
    OrderlyShutdown() = default;
    OrderlyShutdown(const OrderlyShutdown&) = delete;
    OrderlyShutdown& operator=(const OrderlyShutdown&) = delete;
    ~OrderlyShutdown() {
        engine::WebClient::Instance().Shutdown();
        engine::WorkerPool::Shared().Shutdown();
        engine::SaveWriter::Shared().Shutdown();
        if (!sdk::JournalWriter::Flush()) std::fprintf(stderr, "tilvaro: some journal lines could not be written\n");
    }
};

} // namespace

void GameApp::InstallSeams() {
    ServicesSeams::Install();
    Corvend::ProfileShellHooks::Install();
    // Running games are read and written in their text form from the first load of the record on.
    GameProgressTracker::InstallCodec();
    ShopSeams::Install();
    LiveOpsSeams::Install();
    OffersSeams::Install();
}

int GameApp::Run() {
    if (!options.Headless && !HasDisplay()) {
        NoWindow("no display found");
        return 2;
    }
#if !TILVARO_DEVELOPER
    // A shipped build writes none of the game's log lines to the console; developer builds keep them.
    DisableEngineLogger::DisableLogging();
#endif
    if (!options.DataDir.empty()) engine::DataFolder::Set(options.DataDir);
    // Before anything of the folder is read or written: a second copy leaves it alone.
    engine::DataFolderLock::Result folderLock = engine::DataFolderLock::Acquire(engine::DataFolder::Path());
    if (folderLock.State == engine::DataFolderLock::Outcome::InUse) {
        std::fprintf(stderr, "tilvaro: the game is already running with the data folder %s; only one copy can use it\n",
                     engine::DataFolder::Path().c_str());
        return 3;
    }
    if (folderLock.State == engine::DataFolderLock::Outcome::Failed) {
        std::fprintf(stderr, "tilvaro: cannot lock the data folder (%s)\n", folderLock.Problem.c_str());
        return 3;
    }
    // Saves are written off the frame from here on; the shutdown writes what waits.
    engine::SaveWriter::Shared().SetMode(engine::SaveWriter::Mode::Background);
    OrderlyShutdown shutdown;
    engine::Preferences::Open();
    InstallSeams();
    if (options.Seed) engine::Random::Shared().Seed(*options.Seed);

    // Headless runs are silent: the dummy driver counts as no audio device.
    if (options.Headless) setenv("SDL_AUDIODRIVER", "dummy", 1);

    engine::SdlContext sdl;
    if (!sdl.Ok()) {
        std::fprintf(stderr, "tilvaro: %s\n", sdl.Error().c_str());
        return 1;
    }

    std::unique_ptr<engine::SdlRenderer> renderer;
    if (options.Headless) {
        renderer = std::make_unique<engine::SoftwareRenderer>(options.Width, options.Height);
    } else {
        std::string error;
        auto window = engine::WindowRenderer::Open("Tilvaro", options.Width, options.Height, error);
        if (!window) {
            NoWindow(error);
            return 2;
        }
        WindowIcon::Apply(window->Window());
        renderer = std::move(window);
    }

    // Headless runs are deterministic: a manual clock that moves one 60th of a second a frame.
    engine::ManualClock headlessClock;
    engine::Runtime runtime(options.Headless ? &headlessClock : nullptr);
    engine::SceneRenderer sceneRenderer;
    runtime.RenderHook = [&](engine::Runtime& r) { sceneRenderer.Render(r, *renderer, ClearColor); };

    // The sprites of the last launches are rasterised again while the splash and the loading run.
    engine::SpriteRasterCache& sprites = engine::SpriteRasterCache::Shared();
    sprites.Start(engine::DataFolder::File(engine::SpriteRasterCache::FileName), engine::Assets::PathOf("sprites"));
    ScreenScenes::Register(runtime);
    runtime.Scenes().LoadScene(ScreenScenes::FirstScene());
    GameScenes::CreateNavigation(runtime);

    int64_t frame = 0;
    while (!runtime.IsQuitRequested()) {
        if (options.Frames > 0 && frame >= options.Frames) break;
        uint64_t frameStart = SDL_GetTicks64();
        if (options.Headless) headlessClock.Advance(HeadlessFrame);
        else if (!PumpEvents(runtime, static_cast<engine::WindowRenderer&>(*renderer))) break;
        engine::PixelSize output = renderer->OutputSize();
        engine::Input::Of(runtime).SetScreenSize({static_cast<float>(output.Width), static_cast<float>(output.Height)});
        runtime.RunFrame();
        ++frame;
        if (!options.Headless) {
            int fps = runtime.Time().TargetFrameRate();
            uint64_t budget = fps > 0 ? 1000u / static_cast<uint64_t>(fps) : 0;
            uint64_t spent = SDL_GetTicks64() - frameStart;
            if (spent < budget) SDL_Delay(static_cast<uint32_t>(budget - spent));
        }
    }

    int status = 0;
    if (!options.Screenshot.empty()) {
        if (frame == 0) {
            std::fprintf(stderr, "tilvaro: no frame was drawn, so there is no screenshot\n");
            status = 1;
        } else if (!renderer->SavePng(options.Screenshot)) {
            std::fprintf(stderr, "tilvaro: cannot write the screenshot to %s\n", options.Screenshot.c_str());
            status = 1;
        }
    }
    runtime.RenderHook = nullptr;
    sprites.Stop();
    // The last frames' saves are on disk and their callbacks have run while the scenes still live.
    engine::SaveWriter::Shared().Flush();
    engine::MainThread::Drain();
    engine::AudioSystem::Shared().Close();
    return status;
}

} // namespace app
