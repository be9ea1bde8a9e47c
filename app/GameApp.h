#pragma once

#include "app/AppOptions.h"

namespace app {

// Starts the engine in a window or headless, runs frames until the window is
// closed (or the asked number of frames has run) and shuts down cleanly.
class GameApp {
public:
    explicit GameApp(AppOptions options) : options(std::move(options)) {}
    // Returns the process exit status.
    int Run();
    // Plugs the higher folders into the foundation's hooks, as the game does before anything reads them.
    static void InstallSeams();

private:
    AppOptions options;
};

} // namespace app
