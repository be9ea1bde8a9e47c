/*
 * Gives each fuzz process a scratch folder named after its process id and points the game's data
 * folder and preferences at it. The first call of ScratchFolder() builds the folder and sweeps out
 * those of ended processes; later calls return the same path. SetUpProcess() does the binding and
 * registers the removal at exit. Fail() aborts, which skips exit handlers, so a failed run's
 * folder stays until a later run sweeps it.
 */
#include "fuzz/support/FuzzSupport.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace fuzz {
namespace {

constexpr std::string_view ScratchPrefix = "tilvaro-fuzz-";

// A run that crashed never removed its folder; those of ended processes go.
void RemoveFoldersOfEndedRuns(const std::filesystem::path& base) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(ScratchPrefix, 0) != 0) continue;
        const std::string digits = name.substr(ScratchPrefix.size());
        char* end = nullptr;
        const long pid = std::strtol(digits.c_str(), &end, 10);
        // The whole rest of the name must be a positive number: "tilvaro-fuzz-12x" stops at the x
        // and is skipped.
        if (digits.empty() || *end != '\0' || pid <= 0) continue;
        // Signal 0 delivers nothing and only tests for the process. Only ESRCH proves it is gone;
        // a refusal for lack of permission means it still runs.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::filesystem::remove_all(entry.path(), error);
    }
}

std::filesystem::path MakeScratchFolder() {
    // Memory-backed when there is one: the game's saves sync every file they write.
    std::error_code error;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, error)) base = std::filesystem::temp_directory_path();
    RemoveFoldersOfEndedRuns(base);
    std::filesystem::path folder = base / (std::string(ScratchPrefix) + std::to_string(::getpid()));
    // Process ids are reused, and the sweep spares this id because it is running, so old contents
    // are removed here.
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder);
    return folder;
}

void RemoveScratchFolder() {
    std::error_code error;
    std::filesystem::remove_all(ScratchFolder(), error);
}

} // namespace

void Fail(std::string_view what) {
    std::fprintf(stderr, "FUZZ CHECK FAILED: %.*s\n", static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
    std::abort();
}

const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = MakeScratchFolder();
    return folder;
}

void SetUpProcess() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::Log::SetEcho(false);
    engine::DataFolder::Set(ScratchFolder());
    engine::Preferences::Open(ScratchFolder() / "prefs.json");
    // Registered after ScratchFolder() has built its static path, so the handler runs before that
    // path is destroyed.
    std::atexit(RemoveScratchFolder);
}

void ClearScratchFolder() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder(), error)) {
        if (entry.path().filename() == "prefs.json") continue;
        std::filesystem::remove_all(entry.path(), error);
    }
}

} // namespace fuzz
