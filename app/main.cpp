/*
 * Turns the command line into AppOptions, runs the game with them and returns its exit status.
 */
#include "app/AppOptions.h"
#include "app/GameApp.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    app::AppOptions options;
    CLI::App cli{"Tilvaro: a 9x9 block-puzzle game", "tilvaro"};
    cli.add_option("--data-dir", options.DataDir, "Folder for the player's data (default: XDG data home/tilvaro)")
        ->option_text("DIR");
    cli.add_flag("--headless", options.Headless, "Run without a window or sound, on a fixed 60 fps clock");
    cli.add_option("--frames", options.Frames, "Run N frames, then exit")->option_text("N")->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", options.Screenshot, "Write the last frame to FILE as PNG")->option_text("FILE");
    uint64_t seed = 0;
    auto* seedOption = cli.add_option("--seed", seed, "Seed the random source for a repeatable run")->option_text("N");
    // Returns from main here on --help or a bad argument, so the game is not started.
    CLI11_PARSE(cli, argc, argv);
    // The count tells a given --seed 0 from no seed at all, which leaves Seed empty.
    if (seedOption->count() > 0) options.Seed = seed;
    return app::GameApp(options).Run();
}
