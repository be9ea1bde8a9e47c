#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "resilience/SaveReporter.h"
#include "resilience/SessionDriver.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

// The game as the kill test runs it: headless, in its own data folder, with
// every file replacement reported on a pipe and a scripted session that plays
// until the test kills the process.
int main(int argc, char** argv) {
    app::AppOptions options;
    options.Headless = true;
    int reportFd = -1;
    uint64_t seed = 1;
    int64_t maxFrames = 20000;
    CLI::App cli{"Tilvaro under a kill test", "kill_session"};
    cli.add_option("--data-dir", options.DataDir, "Folder for the player's data")->required();
    cli.add_option("--report-fd", reportFd, "Open descriptor the save reports are written to")->required();
    cli.add_option("--seed", seed, "Seed of the game and of the session's choices");
    cli.add_option("--max-frames", maxFrames, "Frames after which an unkilled session quits");
    std::string script;
    cli.add_option("--script", script, "One purchase instead of the seeded play: late-purchase:<item> or purchase:<item>");
    CLI11_PARSE(cli, argc, argv);
    options.Seed = seed;

    resilience::SaveReporter::Start(reportFd, options.DataDir);
    resilience::SessionDriver::AttachOnFirstRun(seed, maxFrames, script);
    return app::GameApp(options).Run();
}
