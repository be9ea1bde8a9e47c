/*
 * Checks a URL, builds the xdg-open command line and starts it through the installed launcher or,
 * if none is set, through ProcessLauncher. The launcher is shared by all threads, so it is read
 * and replaced under one mutex.
 */
#include "engine/services/UrlOpener.h"

#include "engine/core/Log.h"
#include "engine/services/HttpUrl.h"
#include "engine/services/ProcessLauncher.h"

#include <mutex>

namespace engine {

namespace {
std::mutex launcherMutex;
UrlOpener::Launcher& CurrentLauncher() {
    static UrlOpener::Launcher launcher;
    return launcher;
}
} // namespace

void UrlOpener::SetLauncher(Launcher launcher) {
    std::lock_guard lock(launcherMutex);
    CurrentLauncher() = std::move(launcher);
}

bool UrlOpener::LaunchWithSystem(const std::vector<std::string>& argv) {
    std::string error;
    if (ProcessLauncher::Start(argv, &error)) return true;
    Log::Error("[UrlOpener] Open: " + error);
    return false;
}

bool UrlOpener::Open(std::string_view url) {
    if (auto refusal = HttpUrl::Refusal(url)) {
        Log::Warning("[UrlOpener] Open: refused " + HttpUrl::ForLog(url) + ": " + *refusal);
        return false;
    }
    Launcher launcher;
    {
        std::lock_guard lock(launcherMutex);
        // Copied so that the launch runs without the lock; a launcher may then call SetLauncher
        // itself without a deadlock.
        launcher = CurrentLauncher();
    }
    std::vector<std::string> argv{"xdg-open", std::string(url)};
    bool started = launcher ? launcher(argv) : LaunchWithSystem(argv);
    if (started) Log::Info("[UrlOpener] Open: " + HttpUrl::ForLog(url));
    return started;
}

} // namespace engine
